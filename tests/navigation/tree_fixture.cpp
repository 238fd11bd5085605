/*
 * Builds the TreeFixture from three parts: a company database opened through a traced driver
 * connection, an installation folder whose connection settings name that database and the given
 * kind, and a user file for the logged-in account. Order matters: the connection and installation
 * come first, then the tables are created and filled, and only then is the trace position
 * recorded. That way statements() returns only what the code under test prepares afterwards.
 * dumpTree renders a whole tree as indented text for comparison, and replaced edits one fragment
 * of an expected text, failing the test when the fragment is missing.
 */
#include "navigation/tree_fixture.h"

#include <gtest/gtest.h>

#include "company/connection_settings.h"
#include "config/installation_files.h"
#include "config/process_state.h"
#include "db/datetime.h"
#include "navigation/tree_items.h"
#include "support/driver_trace.h"

namespace atrium::test {
namespace {

// The company tables, and the business tables that the fixture's objects and forms name.
void createTables(TestDatabase& db) {
    // Adds the tables that system_dx [数据表] and setup_biaodan [库] name, so reading rows from an
    // object's or form's table succeeds.
    createCompanySchema(db.connection);
    for (const char* table : {"kehu", "gongyingshang", "jiu"})
        db.run(std::string("create table ") + table + " ([ID] integer primary key, [名称] text)");
    for (const char* table : {"xsd", "cgdd", "yincang"})
        db.run(std::string("create table ") + table +
               " ([ID] integer primary key, [单据日期] text, [日期] text)");
}

// One statement inserting `count` rows with the same value.
std::string rowsOf(const std::string& table, const std::string& column, const std::string& value,
                   int count) {
    // The value goes in as written, so a text value must carry its own quotes. For example,
    // rowsOf("kehu", "[名称]", "'c'", 3) gives "insert into kehu ([名称]) values ('c'),('c'),('c')".
    std::string sql = "insert into " + table + " (" + column + ") values ";
    for (int i = 0; i < count; ++i) sql += (i ? ",(" : "(") + value + ")";
    return sql;
}

void fillTables(TestDatabase& db) {
    db.run(
        "insert into system_password ([登陆名],[角色策略]) values ('zhang','销售员'),"
        "('obrien','O''Brien')");
    // Rows are inserted out of [顺序] order and include a tag "2.9", a status 'N' and a lowercase
    // 'y'. Any order must therefore come from the queries' order by, and only rows whose 状态 is
    // exactly 'Y' pass their filter.
    db.run(
        "insert into system_soft ([模块名称],[主模块名称],[主模块编号],[顺序],[标],[模块身份证],"
        "[模块编号],[状态]) values "
        "('采购入库','采购管理',1,2,'2',102,'M102','Y'),"
        "('采购订单','采购管理',1,1,'2',101,'M101','Y'),"
        "('采购分析','采购管理',1,3,'4',103,'M103','Y'),"
        "('销售分析','分析管理',2,1,'2',201,'M201','Y'),"
        "('销售退货','销售管理',3,3,'2.9',304,'M304','Y'),"
        "('销售单','销售管理',3,1,'3',301,'M301','Y'),"
        "('销售报价','销售管理',3,2,'2',302,'M302','Y'),"
        "('停用模块','销售管理',3,4,'2',303,'M303','N'),"
        "('小写状态','销售管理',3,5,'2',305,'M305','y'),"
        "('数据备份','数据管理',4,1,'2',401,'M401','Y'),"
        "('系统参数','系统设置',5,1,'1',501,'M501','Y')");
    // M301 is granted to 销售员 twice, so a role join returns 销售单 twice. O''Brien is the SQL form of
    // a role text holding a quote.
    db.run(
        "insert into system_soft_limit ([模块编号],[角色策略]) values "
        "('M201','销售员'),('M301','销售员'),('M301','销售员'),('M302','销售员'),"
        "('M303','销售员'),('M501','销售员'),('M101','O''Brien'),('M401','O''Brien')");

    db.run(
        "insert into system_dx ([对象名称],[数据表],[模块身份证],[状态],[序号]) values "
        "('供应商','gongyingshang',602,'Y',2),('客户','kehu',601,'Y',1),"
        "('旧对象','jiu',603,'N',3)");
    db.run("insert into guize_cl ([权限策略],[对象类型]) values ('销售员','客户')");
    // These row counts are what the object items show in parentheses.
    db.run(rowsOf("kehu", "[名称]", "'c'", 120));
    db.run(rowsOf("gongyingshang", "[名称]", "'s'", 3));

    db.run(
        "insert into setup_biaodan ([表单名称],[库],[日期字段],[模块身份证],[显示状态],[序号]) "
        "values ('销售单','xsd','单据日期',701,'Y',1),('采购订单','cgdd','单据日期',702,'Y',2),"
        "('隐藏单','yincang','日期',703,'N',3)");
    db.run(
        "insert into guize_cl_yw ([角色],[业务名称]) values ('销售员','销售单'),"
        "('O''Brien','采购订单')");
    // Today's date comes from TreeFixture::today(), so documents dated today can be told apart
    // from those dated another day.
    const std::string today = TreeFixture::today();
    db.run(rowsOf("xsd", "[单据日期]", "'" + today + "'", 3));
    db.run("insert into xsd ([单据日期]) values ('2009-1-5'),('2009-1-6')");
    db.run("insert into cgdd ([单据日期]) values ('2009-1-5')");

    db.run(
        "insert into system_bb ([报表编号],[报表类型],[报表标题],[模块身份证]) values "
        "('B1','销售报表','销售日报',901),('B2','库存报表','库存表',902),"
        "('B3','销售报表','销售月报',903)");
    db.run(
        "insert into system_jcbb ([模块身份证],[报表标题],[顺序]) values "
        "(801,'月末结存',2),(802,'日结存',1)");
}

// Writes the item, then its children depth-first, indenting two spaces per level. For example, an
// unexpanded child with text 客户(120), icon 2 and value 601 becomes "  客户(120) 2 601".
void dumpItem(const QTreeWidgetItem* item, int depth, std::string& out) {
    out += std::string(2 * depth, ' ') + item->text(0).toStdString() + " " +
           std::to_string(iconIndex(item)) + " " + std::to_string(itemValue(item)) +
           (item->isExpanded() ? " +" : "") + "\n";
    for (int i = 0; i < item->childCount(); ++i) dumpItem(item->child(i), depth + 1, out);
}

}  // namespace

TreeFixture::TreeFixture(const std::string& databaseKind) {
    // The traced connection string makes the driver log each statement it prepares to traceFile().
    // A failed open reports lastError, but construction goes on.
    EXPECT_TRUE(db.connection.open(tracedConnectionString(db.file(), traceFile())))
        << db.connection.lastError();
    processState().installationDir = install.path();
    ConnectionSettings settings;
    settings.database = db.file().string();
    settings.kindText = databaseKind;
    // The connection settings written to the installation folder hold the database file path and
    // the kind passed in.
    EXPECT_TRUE(writeConnectionSettings(install.path(), settings));
    logIn("manager");
    createTables(db);
    fillTables(db);
    // Read last, so the schema and fill statements fall before the mark and stay out of
    // statements().
    traceStart_ = traceEnd(traceFile());
}

std::vector<std::string> TreeFixture::statements() const {
    return tracedStatements(traceFile(), traceStart_);
}

void TreeFixture::logIn(const std::string& account) {
    // The account goes in the third of the five sealed text fields, and the other four stay empty.
    this->account = account;
    using V = SealedValue;
    EXPECT_TRUE(writeInstallationFile(
        install.path(), userInfoSpec(),
        {V::text(""), V::text(""), V::text(account), V::text(""), V::text("")}));
}

std::string TreeFixture::today() {
    // Zero days after localNow, in the text form the fixture also stores in [单据日期].
    return dateAfterDays(localNow(), 0);
}

std::string dumpTree(const QTreeWidget& tree) {
    std::string out;
    for (int i = 0; i < tree.topLevelItemCount(); ++i) dumpItem(tree.topLevelItem(i), 0, out);
    return out;
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    // Only the first occurrence is replaced. When `from` is absent, EXPECT_NE fails and the text
    // comes back unchanged.
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

}  // namespace atrium::test
