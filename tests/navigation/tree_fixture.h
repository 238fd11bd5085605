#pragma once
// A small company database and installation folder for the tree tests.
//
// Accounts and roles: manager (built-in, 管理员), zhang (销售员), obrien (O'Brien, a role text
// holding a quote), nobody (no system_password row: the empty role).
//
// Modules (system_soft):  main module (主模块编号)   module            tag  id   number  状态
//   采购管理 (1)   采购订单 2 101 M101 Y, 采购入库 2 102 M102 Y, 采购分析 4 103 M103 Y
//   分析管理 (2)   销售分析 2 201 M201 Y
//   销售管理 (3)   销售单 3 301 M301 Y, 销售报价 2 302 M302 Y, 销售退货 "2.9" 304 M304 Y,
//                  停用模块 2 303 M303 N, 小写状态 2 305 M305 y
//   数据管理 (4)   数据备份 2 401 M401 Y
//   系统设置 (5)   系统参数 1 501 M501 Y
// Grants: 销售员 M201, M301 (twice), M302, M303, M501; O'Brien M101, M401.
//
// Objects: 客户 (kehu, 120 rows, 601), 供应商 (gongyingshang, 3 rows, 602), 旧对象 (not shown);
// 销售员 is granted 客户. Forms: 销售单 (xsd: 3 documents today, 2 on another day, 701),
// 采购订单 (cgdd: 1 document on another day, 702), 隐藏单 (not shown); 销售员 is granted 销售单,
// O'Brien 采购订单. Report types 销售报表, 库存报表; closing reports 日结存 (802), 月末结存 (801).
#include <QTreeWidget>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "support/test_database.h"

namespace atrium::test {

struct TreeFixture {
    TempDir install;
    TestDatabase db;

    // Database kind written to lib/Connect.dat.
    explicit TreeFixture(const std::string& databaseKind = "4");

    // The statements the SQLite driver prepared since the fixture was set up, in order, as
    // UTF-8. The driver's own trace is used because the driver manager's trace cuts statements
    // after 128 bytes, and the role-filtered queries are longer.
    std::vector<std::string> statements() const;

    // The logged-in user, whose user file the installation holds.
    std::string account = "manager";
    // Makes `account` the logged-in user.
    void logIn(const std::string& account);
    // Today's date as the documents store it.
    static std::string today();

  private:
    std::filesystem::path traceFile() const { return install / "driver-trace.log"; }
    std::uintmax_t traceStart_ = 0;
};

// The tree as text, one item a line: two spaces of indent per level, then
// "text icon value", and " +" for an expanded item.
std::string dumpTree(const QTreeWidget& tree);

// The text with the first occurrence of `from` replaced by `to` (a test failure when absent).
std::string replaced(std::string text, const std::string& from, const std::string& to);

}  // namespace atrium::test
