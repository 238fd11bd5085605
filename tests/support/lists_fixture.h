#pragma once
// A small company database and installation folder for the module and report list tests.
//
// Accounts and roles: manager (built-in, 管理员), zhang (销售员), obrien (O'Brien, a role text
// holding a quote), nobody (no system_password row: the empty role).
//
// Modules (system_soft)   id   number  状态     granted to
//   采购订单               101  M101    Y        O'Brien
//   销售单                 301  M301    Y        销售员
//   销售报价               302  M302    Y        销售员
//   停用模块               303  M303    N        销售员
//   数据备份               401  M401    Y        仓管员 (twice)
//   销售单                 306  M306    Y        销售员 (a second module of the same name)
//
// Reports (system_bb)     number  id   granted to
//   销售日报               B1      901  销售员
//   库存表                 B2      902  O'Brien
//   销售月报               B3      903  销售员
//   销售周报               B4      901  (shares its module id with 销售日报)
//
// The database file is compared byte-wise in GBK, so titles and names sort as GBK does:
// 库存表 < 销售日报 < 销售月报 < 销售周报, and 采购订单 < 数据备份 < 销售报价 < 销售单.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "company/module_file.h"
#include "support/temp_dir.h"
#include "support/test_database.h"

namespace atrium::test {

struct ListsFixture {
    TempDir install;
    TestDatabase db;

    // `databaseString`: value 3 of lib/Connect.dat (kind 4, a whole connection string); by
    // default the fixture's database with the driver's statement trace.
    explicit ListsFixture(const std::string& databaseString = {});

    // The connection string of the fixture's database, tracing what the driver prepares.
    std::string connectionString() const;

    // The statements the SQLite driver prepared, on any connection to the fixture's database,
    // since the fixture was set up or the last clearStatements(), in order, as UTF-8. The
    // driver's own trace is used because the driver manager's trace leaves out statements longer
    // than 128 bytes, and the role-filtered queries are longer.
    std::vector<std::string> statements() const;
    void clearStatements();

    // The logged-in user, whose user file the installation holds.
    std::string account = "manager";
    // Makes `account` the logged-in user.
    void logIn(const std::string& account);

    // The logged-in user's module file, and writing it (created when missing).
    std::filesystem::path moduleFile() const;
    void writeModules(const std::vector<ModuleFileRecord>& records);
    std::vector<ModuleFileRecord> readModules() const;

  private:
    std::filesystem::path traceFile() const { return install / "driver-trace.log"; }
    std::uintmax_t traceStart_ = 0;
};

// Records message boxes to a file instead of showing them, while it lives.
class MessageLog {
  public:
    MessageLog();
    ~MessageLog();
    // The boxes shown so far, one "flags<TAB>title<TAB>text" line each.
    std::string text() const;

  private:
    TempDir dir_;
};

}  // namespace atrium::test
