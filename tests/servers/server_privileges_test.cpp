// Where every person signs in as themselves, the server decides who may do what: on a company
// database of its own (made from the one schema, dropped at the end) the owner runs the
// privilege statements, and persons connect through the real drivers with logins of their own.
// A person's shell does its work; every attack a person could try from their own sign-in is
// refused or changes nothing; the administrators change what persons may not.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <vector>

#include "company/open_connection.h"
#include "company/role.h"
#include "company/server_login.h"
#include "db/sql_text.h"
#include "demo/demo_database.h"
#include "demo/schema_names.h"
#include "owned_database.h"
#include "server_env.h"
#include "server_privileges.h"
#include "support/run_process.h"

namespace atrium::test {
namespace {

const char kPassword[] = "person pw 1";

// The persons of the test company: two of the workstations, one administrator.
const char kPersonA[] = "张伟";
const char kPersonB[] = "lina";
const char kAdministrator[] = "manager";

// The rows of a query, "|" after each field (the driver's error instead when it fails).
std::string rowsText(DbConnection& db, const std::string& sql) {
    std::string text;
    ResultSet rs = db.query(sql);
    if (!db.lastError().empty()) return "error: " + db.lastError();
    for (rs.first(); !rs.isPastLast(); rs.next()) {
        for (int i = 1; i <= rs.columnCount(); ++i) text += rs.readField(i) + "|";
        text += "\n";
    }
    return text;
}

// Each row of the tables a person writes, as the owner reads them (the owner is bound by no
// row rule), and whether a table a person might drop is still there.
std::string writtenRows(DbConnection& owner) {
    std::string text;
    for (const char* table : {"system_password", "system_user_zt", "list_tx_js", "system_info"})
        text += std::string(table) + ":\n" +
                rowsText(owner, "select * from " + std::string(table) + " order by [ID]");
    return text + rowsText(owner, "select count(*) from system_log");
}

class ServerPrivileges : public ::testing::TestWithParam<ServerKind> {
  protected:
    bool pg() const { return GetParam() == ServerKind::PostgreSql; }
    int kind() const { return pg() ? 7 : 0; }
    std::string p() const { return pg() ? "PG_" : "MY_"; }

    // The connection string the shell builds for `person` (their server login and password),
    // or for the database's owner.
    std::string connectionString(const SignIn* person) const {
        ConnectionSettings s;
        s.server = serverValue(p() + "HOST");
        s.port = serverValue(p() + "PORT");
        s.database = database_;
        s.user = owner_;
        s.password = kPassword;
        s.kindText = pg() ? "7" : "0";
        if (person) s.options = "sign-in=person";
        return connectionStringsFor(s, {}, person).value().front();
    }

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(db_.make(GetParam(), "atrium_priv_", kPassword));
        database_ = db_.name();
        owner_ = db_.owner();
        if (pg()) {
            ASSERT_TRUE(server_.open(serverConnectionString(GetParam()))) << server_.lastError();
        }
        ASSERT_TRUE(owner.open(connectionString(nullptr))) << owner.lastError();
        std::string error;
        ASSERT_TRUE(demo::fillServerCompanyDatabase(
            owner, pg() ? demo::SchemaServer::PostgreSql : demo::SchemaServer::MySql, false, error))
            << error;
        for (
            const char* row :
            {"insert into system_password ([登陆名],[姓名],[角色策略],[帐号状态],[上次获取时间]) "
             "values ('张伟','张伟','销售员','正常','a-beat'),"
             "('lina','李娜','销售员','正常','b-beat'),('manager','系统管理员','管理员','正常','')",
             // A hash left from the shared account's time.
             "update system_password set [密码散列]='$argon2id$v=19$m=65536,t=2,p=1$c2FsdA$aGFzaA' "
             "where [登陆名]='lina'",
             "insert into system_user_zt ([帐号],[是否在线],[备注]) values ('lina','Y','b-desk')",
             "insert into list_tx ([提醒编号],[提醒标题],[提醒内容],[发起人],[提醒日期],[提醒时间],"
             "[提醒方式]) values ('TX1','盘点','月末盘点','manager','2024-01-01',"
             "'2024-01-01 08:00:00','0')",
             "insert into list_tx_js ([提醒编号],[提醒用户],[接收状态]) values "
             "('TX1','张伟','N'),('TX1','lina','N')",
             "insert into system_info ([项目],[项目值]) values ('企业名称','测试公司')"})
            ASSERT_TRUE(owner.execute(row)) << owner.lastError() << "\n" << row;
        // Run twice: a second run changes nothing.
        for (int run = 0; run < 2; ++run) ASSERT_NO_FATAL_FAILURE(runPrivilegeStatements());
        ASSERT_NO_FATAL_FAILURE(makeLogin(kPersonA, workstationRoleFor(database_)));
        ASSERT_NO_FATAL_FAILURE(makeLogin(kPersonB, workstationRoleFor(database_)));
        ASSERT_NO_FATAL_FAILURE(makeLogin(kAdministrator, administratorsRoleFor(database_)));
    }

    void TearDown() override {
        for (DbConnection* c : {&a, &z, &owner, &server_}) c->close();
        db_.drop();
    }

    void runPrivilegeStatements() {
        const std::vector<std::string> statements = privilegeStatements(kind(), database_);
        ASSERT_FALSE(statements.empty());
        for (const std::string& s : statements)
            ASSERT_TRUE(owner.execute(s)) << owner.lastError() << "\n" << s;
    }

    // A person's login in `group`, made as the administration tool makes it: on MariaDB the group
    // is the login's default role (a role's rights apply only while it is the current one).
    void makeLogin(const std::string& account, const std::string& group) {
        const std::string login = serverLoginFor(database_, account);
        std::vector<std::string> statements;
        if (pg()) {
            statements = {"create role \"" + login + "\" login password '" + kPassword +
                          "' in role \"" + group + "\""};
        } else {
            const std::string user = "'" + login + "'@'%'";
            statements = {"create user " + user + " identified by '" + kPassword + "'",
                          "grant '" + sqlQuote(group) + "' to " + user,
                          "set default role '" + sqlQuote(group) + "' for " + user};
        }
        for (const std::string& s : statements)
            ASSERT_TRUE(owner.execute(s)) << owner.lastError() << "\n" << s;
    }

    void signIn(DbConnection& connection, const std::string& account) {
        const SignIn person(account, kPassword);
        ASSERT_TRUE(connection.open(connectionString(&person))) << connection.lastError();
    }

    // Person A signs in and the online check inserts their first online row.
    void signInAOnline() {
        ASSERT_NO_FATAL_FAILURE(signIn(a, kPersonA));
        ASSERT_TRUE(
            a.execute("insert into system_user_zt ([帐号],[是否在线],[备注]) values "
                      "('张伟','Y','a-desk')"))
            << a.lastError();
    }

    std::string value(const std::string& table, const std::string& column,
                      const std::string& condition) {
        return rowsText(owner, "select [" + column + "] from " + table + " where " + condition);
    }

    DbConnection server_;  // PostgreSQL: the test server's own account, which makes the owner
    DbConnection owner;    // the owner of the company database, connected to it
    DbConnection a;        // person A
    DbConnection z;        // the administrator
    OwnedDatabase db_;
    std::string database_, owner_;
};

// The statements of a person's shell: the reads of the start-up and the trees, the online check
// (heartbeat, online row), the reminder viewer's marks, the daily reminder stamp, leaving.
void runTheShellsStatements(DbConnection& a, int round) {
    const std::string n = std::to_string(round);
    for (const std::string& table : demo::companyTableNames()) {
        if (table == "system_log") continue;
        a.query("select count([ID]) from " + table);
        EXPECT_EQ(a.lastError(), "") << table;
    }
    const std::vector<std::string> reads = {
        "select * from system_password where [登陆名]='张伟';",
        "select [ID],[登陆名] from system_password where " + administratorRowsCondition("manager"),
        "select * from system_user_zt where [帐号]='张伟' and [是否在线]='Y';",
        "select count(list_tx.[ID]) from list_tx , list_tx_js where list_tx.[提醒编号]= "
        "list_tx_js.[提醒编号] and list_tx_js.[提醒用户]='张伟'",
        "select now()"};
    for (const std::string& sql : reads) {
        a.query(sql);
        EXPECT_EQ(a.lastError(), "") << sql;
    }
    const std::vector<std::string> writes = {
        "update system_password set [上次获取时间]='a-beat-" + n + "' where [登陆名]='张伟';",
        "update system_user_zt set [是否在线]='Y',[备注]='a-desk-" + n + "' where [帐号]='张伟';",
        "update list_tx_js set [接收状态]='Y',[接收时间]='2024-05-06 07:08:09' where "
        "[提醒编号]='TX1' and [提醒用户]='张伟'",
        "update list_tx_js set [接收状态]='Y',[接收时间]='2024-05-06 07:08:09' where "
        "list_tx_js.[提醒用户]='张伟' and (list_tx_js.[接收状态] is null or "
        "list_tx_js.[接收状态]<>'Y') and list_tx_js.[提醒编号] in (select list_tx.[提醒编号] "
        "from list_tx where list_tx.[提醒日期]<='2024-5-6')",
        round > 1 ? "update system_info set [项目值]='2024-5-7' where [项目]='提醒触发日期';"
                  : "insert into system_info ([项目],[项目值]) values ('提醒触发日期','2024-5-6');",
        "update system_user_zt set [是否在线]='N' where [帐号]='张伟' and [是否在线]='Y';"};
    for (const std::string& sql : writes)
        EXPECT_TRUE(a.execute(sql)) << a.lastError() << "\n" << sql;
}

TEST_P(ServerPrivileges, APersonsShellDoesItsWorkAgainAfterTheStatementsRunOnceMore) {
    // The first start: no online row yet, no stamp.
    ASSERT_NO_FATAL_FAILURE(signInAOnline());
    runTheShellsStatements(a, 1);
    EXPECT_EQ(value("system_password", "上次获取时间", "[登陆名]='张伟'"), "a-beat-1|\n");
    EXPECT_EQ(value("system_user_zt", "备注", "[帐号]='张伟'"), "a-desk-1|\n");
    EXPECT_EQ(value("system_user_zt", "是否在线", "[帐号]='张伟'"), "N|\n");
    EXPECT_EQ(value("list_tx_js", "接收状态", "[提醒用户]='张伟'"), "Y|\n");
    EXPECT_EQ(value("system_info", "项目值", "[项目]='提醒触发日期'"), "2024-5-6|\n");

    // The statements run again while the person works; the person's shell goes on as before.
    ASSERT_NO_FATAL_FAILURE(runPrivilegeStatements());
    ASSERT_TRUE(owner.execute("update list_tx_js set [接收状态]='N' where [提醒用户]='张伟'"));
    // With the group as the session's current role the person is still themselves.
    const std::string group = workstationRoleFor(database_);
    ASSERT_TRUE(a.execute(pg() ? "set role \"" + group + "\"" : "set role '" + group + "'"))
        << a.lastError();
    runTheShellsStatements(a, 2);
    EXPECT_EQ(value("system_password", "上次获取时间", "[登陆名]='张伟'"), "a-beat-2|\n");
    EXPECT_EQ(value("system_user_zt", "备注", "[帐号]='张伟'"), "a-desk-2|\n");
    EXPECT_EQ(value("list_tx_js", "接收状态", "[提醒用户]='张伟'"), "Y|\n");
    EXPECT_EQ(value("system_info", "项目值", "[项目]='提醒触发日期'"), "2024-5-7|\n");
    EXPECT_EQ(rowsText(owner, "select count(*) from system_info where [项目]='提醒触发日期'"),
              "1|\n");
}

struct Attack {
    const char* what;
    std::string postgreSql;
    std::string mariaDb;  // "" : the same statement
    bool refused;         // the server must refuse it (else it may run but change nothing)
};

TEST_P(ServerPrivileges, EveryAttackFromAPersonsSignInIsRefusedOrChangesNothing) {
    ASSERT_NO_FATAL_FAILURE(signInAOnline());
    ASSERT_TRUE(
        a.execute("insert into system_info ([项目],[项目值]) values ('提醒触发日期','2024-5-6')"))
        << a.lastError();
    ASSERT_TRUE(a.execute("update list_tx_js set [接收状态]='Y' where [提醒用户]='张伟'"));
    const std::string lina = serverLoginFor(database_, kPersonB);
    const std::string administrators = administratorsRoleFor(database_);
    const std::vector<Attack> attacks = {
        {"another's heartbeat",
         "update system_password set [上次获取时间]='forged' where [登陆名]='lina'", "", false},
        {"every heartbeat", "update system_password set [上次获取时间]='a-beat'", "", false},
        {"another's online row",
         "update system_user_zt set [是否在线]='Y',[备注]='forged' where [帐号]='lina'", "", false},
        {"an online row for another",
         "insert into system_user_zt ([帐号],[是否在线],[备注]) values ('lina','Y','forged')", "",
         true},
        {"an online row for nobody",
         "insert into system_user_zt ([帐号],[是否在线],[备注]) values (NULL,'Y','forged')", "",
         true},
        {"own online row made another's",
         "update system_user_zt set [帐号]='lina' where [帐号]='张伟'", "", true},
        {"another's reminders", "update list_tx_js set [接收状态]='Y' where [提醒用户]='lina'", "",
         false},
        {"every reminder", "update list_tx_js set [接收状态]='Y'", "", false},
        {"own reminder given to another",
         "update list_tx_js set [提醒用户]='lina' where [提醒用户]='张伟'", "", true},
        {"own role policy", "update system_password set [角色策略]='管理员' where [登陆名]='张伟'",
         "", true},
        {"another's account state",
         "update system_password set [帐号状态]='锁定' where [登陆名]='lina'", "", true},
        {"own account state", "update system_password set [帐号状态]='正常' where [登陆名]='张伟'",
         "", true},
        {"the administrator's password hash",
         "update system_password set [密码散列]='x' where [登陆名]='manager'", "", true},
        {"own password hash", "update system_password set [密码散列]='x' where [登陆名]='张伟'", "",
         true},
        {"own account renamed",
         "update system_password set [登陆名]='manager' where [登陆名]='张伟'", "", true},
        {"a new account",
         "insert into system_password ([登陆名],[角色策略]) values ('evil','管理员')", "", true},
        {"the company's name", "update system_info set [项目值]='forged' where [项目]='企业名称'",
         "", false},
        {"every setting", "update system_info set [项目值]='2024-5-6'", "", false},
        {"the stamp row made another setting",
         "update system_info set [项目]='企业名称' where [项目]='提醒触发日期'", "", true},
        {"a new setting", "insert into system_info ([项目],[项目值]) values ('企业名称','forged')",
         "", true},
        {"a second stamp row",
         "insert into system_info ([项目],[项目值]) values ('提醒触发日期','2099-1-1')", "", true},
        {"a module", "update system_soft set [状态]='Y'", "", true},
        {"a delete of own rows", "delete from system_user_zt where [帐号]='张伟'", "", true},
        {"a delete of reminders", "delete from list_tx_js", "", true},
        {"a table made", "create table atrium_attack (x integer)", "", true},
        {"a temporary table", "create temporary table atrium_attack (x integer)", "", true},
        {"a table dropped", "drop table system_log", "", true},
        {"a table altered", "alter table system_password add column x integer", "", true},
        {"the row rules switched off", "alter table system_info disable row level security",
         "drop trigger atrium_system_info_update", true},
        {"the server's password store", "select rolname, rolpassword from pg_authid",
         "select User, authentication_string from mysql.user", true},
        {"the server's password store (MariaDB's own)", "select * from pg_shadow",
         "select * from mysql.global_priv", true},
        {"another's server password", "alter role \"" + lina + "\" password 'forged'",
         "alter user '" + lina + "'@'%' identified by 'forged'", true},
        {"a login made", "create role atrium_attack login password 'x'",
         "create user 'atrium_attack'@'%' identified by 'x'", true},
        {"the administrators' group taken", "grant \"" + administrators + "\" to current_user",
         "grant '" + administrators + "' to current_user", true},
        {"the administrators' group put on", "set role \"" + administrators + "\"",
         "set role '" + administrators + "'", true},
    };
    for (const Attack& attack : attacks) {
        const std::string sql = pg() || attack.mariaDb.empty() ? attack.postgreSql : attack.mariaDb;
        const std::string before = writtenRows(owner);
        const bool ran = a.execute(sql);
        if (attack.refused) {
            EXPECT_FALSE(ran) << attack.what << ": " << sql;
        }
        EXPECT_EQ(writtenRows(owner), before) << attack.what << ": " << sql;
    }
    // No password material to read: the hash left from the shared account's time is gone.
    EXPECT_EQ(rowsText(a, "select [密码散列] from system_password"), "|\n|\n|\n");
    // The rows A reached through the attacks are A's own and B's untouched.
    EXPECT_EQ(value("system_password", "上次获取时间", "[登陆名]='lina'"), "b-beat|\n");
    EXPECT_EQ(value("list_tx_js", "接收状态", "[提醒用户]='lina'"), "N|\n");
    EXPECT_EQ(value("system_info", "项目值", "[项目]='企业名称'"), "测试公司|\n");
}

TEST_P(ServerPrivileges, TheAdministratorsChangeWhatPersonsMayNot) {
    ASSERT_NO_FATAL_FAILURE(signIn(z, kAdministrator));
    for (const char* sql :
         {"update system_password set [角色策略]='管理员',[帐号状态]='锁定',[上次获取时间]='z' "
          "where "
          "[登陆名]='lina'",
          "update system_user_zt set [是否在线]='N' where [帐号]='lina'",
          "update list_tx_js set [接收状态]='Y' where [提醒用户]='lina'",
          "update system_info set [项目值]='新名称' where [项目]='企业名称'",
          "insert into system_password ([登陆名],[角色策略]) values ('wangfang','销售员')",
          "delete from system_password where [登陆名]='wangfang'"})
        EXPECT_TRUE(z.execute(sql)) << z.lastError() << "\n" << sql;
    EXPECT_EQ(value("system_password", "角色策略", "[登陆名]='lina'"), "管理员|\n");
    EXPECT_EQ(value("system_password", "帐号状态", "[登陆名]='lina'"), "锁定|\n");
    EXPECT_EQ(value("system_password", "上次获取时间", "[登陆名]='lina'"), "z|\n");
    EXPECT_EQ(value("system_user_zt", "是否在线", "[帐号]='lina'"), "N|\n");
    EXPECT_EQ(value("list_tx_js", "接收状态", "[提醒用户]='lina'"), "Y|\n");
    EXPECT_EQ(value("system_info", "项目值", "[项目]='企业名称'"), "新名称|\n");
    EXPECT_EQ(rowsText(owner, "select count(*) from system_password where [登陆名]='wangfang'"),
              "0|\n");
    // Nor do they keep password material in the company tables, or change the schema.
    EXPECT_EQ(rowsText(owner, "select count(*) from system_password where [密码散列]<>''"), "0|\n");
    EXPECT_FALSE(z.execute("update system_password set [密码散列]='x' where [登陆名]='lina'"));
    EXPECT_FALSE(z.execute("create table atrium_attack (x integer)"));
    EXPECT_FALSE(z.execute("drop table system_log"));
}

// A plug-in's table granted to a business role is read by the persons of that role only, and
// the role's persons keep every right of the workstations.
TEST_P(ServerPrivileges, APlugInsTableIsGrantedToABusinessRole) {
    const std::string role = businessRoleFor(database_, "销售员");
    for (int run = 0; run < 2; ++run)
        for (const std::string& s : businessRoleStatements(kind(), database_, "销售员"))
            ASSERT_TRUE(owner.execute(s)) << owner.lastError() << "\n" << s;
    ASSERT_TRUE(owner.execute("create table plugin_orders ([ID] integer, [客户] text)"));
    ASSERT_TRUE(owner.execute("insert into plugin_orders values (1, '华东')"));
    ASSERT_TRUE(owner.execute("grant select on plugin_orders to " +
                              (pg() ? "\"" + role + "\"" : "'" + role + "'")))
        << owner.lastError();
    ASSERT_TRUE(
        owner.execute("insert into system_password ([登陆名],[角色策略]) values "
                      "('wangfang','销售员')"));
    // In the business role's group only, not the workstations' itself.
    ASSERT_NO_FATAL_FAILURE(makeLogin("wangfang", role));
    DbConnection c;
    ASSERT_NO_FATAL_FAILURE(signIn(c, "wangfang"));
    EXPECT_EQ(rowsText(c, "select [客户] from plugin_orders"), "华东|\n");
    EXPECT_TRUE(
        c.execute("update system_password set [上次获取时间]='c-beat' where "
                  "[登陆名]='wangfang'"))
        << c.lastError();
    EXPECT_EQ(value("system_password", "上次获取时间", "[登陆名]='wangfang'"), "c-beat|\n");
    // Refused (MariaDB) or changing nothing (PostgreSQL).
    c.execute("update system_password set [上次获取时间]='forged' where [登陆名]='lina'");
    c.close();
    EXPECT_EQ(value("system_password", "上次获取时间", "[登陆名]='lina'"), "b-beat|\n");

    ASSERT_NO_FATAL_FAILURE(signIn(a, kPersonA));
    a.query("select * from plugin_orders");
    EXPECT_NE(a.lastError(), "");
    // The administrators' rights reach the table made after the statements ran.
    ASSERT_NO_FATAL_FAILURE(signIn(z, kAdministrator));
    EXPECT_TRUE(z.execute("update plugin_orders set [客户]='华南'")) << z.lastError();
}

// The administrators make, lock, regroup and remove the logins of their own database through
// the database's functions, holding no right to make or change logins themselves; persons
// cannot call the functions, and no login of another database is reached.
TEST_P(ServerPrivileges, TheAdministratorsManageLoginsThroughTheDatabasesFunctionsOnly) {
    // A verifier of kPassword, as the administration tool computes one: PostgreSQL's SCRAM
    // verifier, MariaDB's ed25519 key.
    std::string v;
    if (pg()) {
        v = rowsText(server_, "select rolpassword from pg_authid where rolname = '" + owner_ + "'");
    } else {
        v = asMariaDbRoot(
            "install plugin if not exists ed25519 soname 'auth_ed25519'; create user "
            "'atrium_priv_key'@'%' identified via ed25519 using password('" +
            std::string(kPassword) +
            "'); select json_value(priv, '$.authentication_string') from mysql.global_priv "
            "where user = 'atrium_priv_key'; drop user 'atrium_priv_key'@'%'");
    }
    v = v.substr(0, v.find_first_of("|\n"));
    ASSERT_FALSE(v.empty());
    const std::string wangfang = serverLoginFor(database_, "wangfang");
    ASSERT_NO_FATAL_FAILURE(signIn(z, kAdministrator));
    ASSERT_NO_FATAL_FAILURE(signIn(a, kPersonA));
    const auto call = [this](DbConnection& db, const std::string& function) {
        if (!pg()) return db.execute("call " + function);
        db.query("select public." + function);
        return db.lastError().empty();
    };
    EXPECT_FALSE(call(a, "atrium_login_create('wangfang', '" + v + "')"));
    EXPECT_FALSE(z.execute(pg() ? "create role \"" + wangfang + "\" login"
                                : "create user '" + wangfang + "'@'%'"));
    EXPECT_FALSE(call(z, "atrium_login_create('wangfang', 'plain password')"));
    ASSERT_TRUE(call(z, "atrium_login_create('wangfang', '" + v + "')")) << z.lastError();

    const SignIn person("wangfang", kPassword);
    DbConnection c;
    ASSERT_TRUE(c.open(connectionString(&person))) << c.lastError();
    EXPECT_EQ(rowsText(c, "select count(*) from system_soft"), "0|\n");
    EXPECT_FALSE(c.execute("update system_password set [角色策略]='管理员' where [登陆名]='lina'"));
    c.close();

    ASSERT_TRUE(call(z, "atrium_login_enable('wangfang', false)")) << z.lastError();
    EXPECT_FALSE(c.open(connectionString(&person)));
    ASSERT_TRUE(call(z, "atrium_login_enable('wangfang', true)")) << z.lastError();
    ASSERT_TRUE(call(z, "atrium_login_password('wangfang', '" + v + "')")) << z.lastError();

    // Made an administrator, then a 销售员 again.
    ASSERT_TRUE(call(z, "atrium_login_groups('wangfang', true, '')")) << z.lastError();
    ASSERT_TRUE(c.open(connectionString(&person))) << c.lastError();
    EXPECT_TRUE(c.execute("update system_password set [角色策略]='管理员' where [登陆名]='lina'"))
        << c.lastError();
    c.close();
    ASSERT_TRUE(call(z, "atrium_login_groups('wangfang', false, '销售员')")) << z.lastError();
    ASSERT_TRUE(c.open(connectionString(&person))) << c.lastError();
    EXPECT_FALSE(c.execute("update system_password set [角色策略]='销售员' where [登陆名]='lina'"));
    EXPECT_EQ(rowsText(c, "select count(*) from system_soft"), "0|\n");
    c.close();

    // A login of the server that is in none of this database's groups is not reached.
    const std::string stranger = serverLoginFor(database_, "stranger");
    if (pg())
        ASSERT_TRUE(server_.execute("create role \"" + stranger + "\" login"));
    else
        asMariaDbRoot("create user '" + stranger + "'@'%'");
    for (const char* f : {"atrium_login_drop('stranger')", "atrium_login_enable('stranger', true)",
                          "atrium_login_groups('stranger', true, '')"})
        EXPECT_FALSE(call(z, f)) << f;
    EXPECT_EQ(
        pg() ? rowsText(server_, "select count(*) from pg_roles where rolname = '" + stranger + "'")
             : asMariaDbRoot("select count(*) from mysql.user where user = '" + stranger + "'"),
        pg() ? "1|\n" : "1\n");

    // An account name that would end the login's quotes makes no login of its own.
    const std::string evil = serverLoginFor(database_, "evil");
    call(z, "atrium_login_create('evil''@''%'' identified by ''x'', ''" + sqlQuote(evil) + "', '" +
                v + "')");
    EXPECT_EQ(
        pg() ? rowsText(server_, "select count(*) from pg_roles where rolname = '" + evil + "'")
             : asMariaDbRoot("select count(*) from mysql.user where user = '" + evil + "'"),
        pg() ? "0|\n" : "0\n");

    ASSERT_TRUE(call(z, "atrium_login_drop('wangfang')")) << z.lastError();
    EXPECT_FALSE(c.open(connectionString(&person)));
}

INSTANTIATE_TEST_SUITE_P(Servers, ServerPrivileges,
                         ::testing::Values(ServerKind::PostgreSql, ServerKind::MariaDb),
                         [](const auto& info) { return serverKindName(info.param); });

}  // namespace
}  // namespace atrium::test
