#pragma once
// A company database made from the demo's schema, in an installation folder that holds the
// sample plug-ins, with a logged-in user. The statements the SQLite driver receives are traced.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "db/db_connection.h"
#include "launch/plugin_installation.h"

namespace atrium::test {

// A row of system_button_work; images are hexadecimal texts.
struct WorkbenchRow {
    std::string title = "采购管理";
    std::string id = "101";
    std::string visible = "Y";
    std::string flowTable = "system_button_modea";
    std::string flowCount = "0", flowFirst = "0", flowLast = "0";
    std::string page = "2";
    std::string left = "10", top = "20", width = "110", height = "90";
    std::string arrowTable = "system_button_jt";
    std::string arrowCount = "0", arrowFirst = "0", arrowLast = "0";
    std::string normal, hot, disabled;
    std::string tooltip = "提示";
};

// A row of a flow table.
struct FlowRow {
    std::string id;
    std::string page = "2";
    std::string left = "5", top = "6", width = "95", height = "80";
    std::string title;
    std::string module;
    std::string moduleId = "0";
    std::string visible = "Y";
    std::string normal, hot, disabled;
    std::string tooltip;
};

struct WorkbenchFixture {
    PluginInstallation install;
    DbConnection db;

    WorkbenchFixture();
    const std::filesystem::path& dir() const { return install.dir(); }

    void run(const std::string& sql);
    void addWorkbench(const WorkbenchRow& row);
    void addFlowButton(const FlowRow& row, const std::string& table = "system_button_modea");
    void addArrow(const std::string& id, const std::string& page, const std::string& left,
                  const std::string& top, const std::string& direction);
    // The logged-in user, whose user file the installation holds.
    std::string account = "manager";
    // Makes `account` the logged-in user, with `role` in system_password unless it is empty.
    void logIn(const std::string& account, const std::string& role = {});
    void grant(const std::string& role, const std::string& module);

    // Statements the driver prepared from now on.
    void markStatements();
    std::vector<std::string> statements() const;

  private:
    std::filesystem::path traceFile() const { return dir() / "driver-trace.log"; }
    std::uintmax_t traceStart_ = 0;
};

// The hexadecimal text (upper case) of bytes.
std::string hexOf(const std::string& bytes);

// The bytes of a small image file of one colour in the given format ("PNG", "JPG", "BMP", "GIF").
std::string imageFile(const char* format, unsigned rgb, int side = 8);

}  // namespace atrium::test
