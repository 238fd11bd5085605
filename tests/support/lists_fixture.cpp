/*
 * Sets up the list tests' installation folder and SQLite company database. The constructor opens
 * the traced database, points the process state at the temporary installation, writes the
 * connection settings and the user file, builds the schema and fills it. It then marks the trace
 * end, so statements() reports only what a test runs afterwards. The module file helpers read and
 * write the logged-in account's table file, and MessageLog sends message boxes to a file while it
 * lives.
 */
#include "support/lists_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "company/connection_settings.h"
#include "config/installation_files.h"
#include "config/process_state.h"
#include "dialogs/message_box.h"
#include "platform/table_file.h"
#include "support/driver_trace.h"

namespace atrium::test {
namespace {

void fillTables(TestDatabase& db) {
    db.run(
        "insert into system_password ([登陆名],[角色策略]) values ('zhang','销售员'),"
        "('obrien','O''Brien')");
    db.run(
        "insert into system_soft ([模块名称],[模块身份证],[模块编号],[状态]) values "
        "('采购订单',101,'M101','Y'),('销售单',301,'M301','Y'),('销售报价',302,'M302','Y'),"
        "('停用模块',303,'M303','N'),('数据备份',401,'M401','Y'),('销售单',306,'M306','Y')");
    db.run(
        "insert into system_soft_limit ([模块编号],[模块名称],[角色策略]) values "
        "('M101','采购订单','O''Brien'),('M301','销售单','销售员'),('M302','销售报价','销售员'),"
        "('M303','停用模块','销售员'),('M401','数据备份','仓管员'),('M401','数据备份','仓管员'),"
        "('M306','销售单','销售员')");
    db.run(
        "insert into system_bb ([报表编号],[报表标题],[模块身份证]) values "
        "('B1','销售日报',901),('B2','库存表',902),('B3','销售月报',903),('B4','销售周报',901)");
    db.run(
        "insert into system_limit_bb ([报表编号],[角色策略]) values ('B1','销售员'),"
        "('B3','销售员'),('B2','O''Brien')");
}

std::vector<TableField> moduleFileFields() {
    // Two text fields of width 512, module name first and module id second; readModules expects a
    // file with exactly these.
    return {{"模块名称", TableFieldKind::Text, 512}, {"模块身份证", TableFieldKind::Text, 512}};
}

}  // namespace

ListsFixture::ListsFixture(const std::string& databaseString) {
    EXPECT_TRUE(db.connection.open(connectionString())) << db.connection.lastError();
    processState().installationDir = install.path();
    std::filesystem::create_directories(install / "Recent");
    ConnectionSettings settings;
    settings.database = databaseString.empty() ? connectionString() : databaseString;
    settings.kindText = "4";
    EXPECT_TRUE(writeConnectionSettings(install.path(), settings));
    logIn("manager");
    createCompanySchema(db.connection);
    fillTables(db);
    // Setup's own schema and insert statements fall before this mark, so statements() leaves them
    // out.
    clearStatements();
}

std::string ListsFixture::connectionString() const {
    return tracedConnectionString(db.file(), traceFile());
}

std::vector<std::string> ListsFixture::statements() const {
    return tracedStatements(traceFile(), traceStart_);
}

void ListsFixture::clearStatements() {
    // The first statements() call after this reads from here; while no trace file exists the
    // offset is 0, so every later statement counts.
    traceStart_ = traceEnd(traceFile());
}

void ListsFixture::logIn(const std::string& account) {
    this->account = account;
    using V = SealedValue;
    // The user file gets five text values, with the account third and the others empty.
    EXPECT_TRUE(writeInstallationFile(
        install.path(), userInfoSpec(),
        {V::text(""), V::text(""), V::text(account), V::text(""), V::text("")}));
}

std::filesystem::path ListsFixture::moduleFile() const {
    return moduleFilePath(install.path(), account);
}

void ListsFixture::writeModules(const std::vector<ModuleFileRecord>& records) {
    TableFile file;
    // A file that cannot be opened is created with the module fields and reopened; the records are
    // written only after removeAll, so they replace any earlier contents.
    if (!file.open(moduleFile())) {
        ASSERT_TRUE(TableFile::create(moduleFile(), moduleFileFields()));
        ASSERT_TRUE(file.open(moduleFile()));
    }
    ASSERT_TRUE(file.removeAll());
    for (const ModuleFileRecord& r : records) ASSERT_TRUE(file.append({r.name, r.id}));
}

std::vector<ModuleFileRecord> ListsFixture::readModules() const {
    TableFile file;
    EXPECT_TRUE(file.open(moduleFile())) << moduleFile();
    EXPECT_EQ(file.fields(), moduleFileFields());
    std::vector<ModuleFileRecord> records;
    for (bool more = file.first(); more; more = file.next())
        records.push_back({file.read(1).value_or("?"), file.read(2).value_or("?")});
    return records;
}

MessageLog::MessageLog() {
    setMessageLog((dir_ / "messages.log").string());
}

MessageLog::~MessageLog() {
    setMessageLog({});
}

std::string MessageLog::text() const {
    // When no box has been recorded there is no file yet, and the text is empty.
    return std::filesystem::exists(dir_ / "messages.log") ? readFile(dir_ / "messages.log") : "";
}

}  // namespace atrium::test
