// Persons' server logins through the real atrium-admin: init --sign-in person, the
// administrator's sign-in, user add|passwd|lock|unlock|role|remove keeping the login with the
// account row, doctor's sign-in line, and secure converting a shared-account installation. Each
// test has a company database and an owner of its own (no superuser), dropped at the end with
// every login and group made on the way.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <sstream>

#include "company/connection_settings.h"
#include "company/open_connection.h"
#include "company/server_login.h"
#include "config/sign_in.h"
#include "db/db_connection.h"
#include "owned_database.h"
#include "server_env.h"
#include "server_privileges.h"
#include "support/doctor_lines.h"
#include "support/run_process.h"
#include "support/temp_dir.h"

namespace atrium::test {
namespace {

namespace fs = std::filesystem;

const char kOwnerPassword[] = "owner pw 1";
const char kAdminPassword[] = "admin pw 1";

class ServerLogins : public ::testing::TestWithParam<ServerKind> {
  protected:
    bool pg() const { return GetParam() == ServerKind::PostgreSql; }
    std::string p() const { return pg() ? "PG_" : "MY_"; }
    std::string kind() const { return pg() ? "7" : "0"; }
    std::string dir() const { return (temp_ / "inst").string(); }
    std::string login(const std::string& account) const {
        return serverLoginFor(database_, account);
    }

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(db_.make(GetParam(), "atrium_lg_", kOwnerPassword));
        database_ = db_.name();
        owner_ = db_.owner();
        if (pg()) {
            ASSERT_TRUE(server_.open(serverConnectionString(GetParam()))) << server_.lastError();
        }
    }

    void TearDown() override {
        owner.close();
        server_.close();
        db_.drop();
    }

    // The settings of a connection to the test database: the owner's account, or `person`'s.
    ConnectionSettings settings(const std::string& user, const std::string& password) const {
        ConnectionSettings s;
        s.server = serverValue(p() + "HOST");
        s.port = serverValue(p() + "PORT");
        s.database = database_;
        s.user = user;
        s.password = password;
        s.kindText = kind();
        return s;
    }

    void openOwner() {
        ASSERT_TRUE(owner.open(connectionStringsFor(settings(owner_, kOwnerPassword), {})->front()))
            << owner.lastError();
    }

    // True when `account` signs in with `password` through the real ODBC driver, as the login
    // component does (the connection string of the person's sign-in).
    bool signsIn(const std::string& account, const std::string& password,
                 std::string* error = nullptr) const {
        ConnectionSettings s = settings("", "");
        s.options = "sign-in=person";
        const SignIn person(account, password);
        DbConnection db;
        const bool opened = db.open(connectionStringsFor(s, {}, &person)->front());
        if (error) *error = db.lastError();
        return opened;
    }

    std::vector<std::string> serverOptions(const std::string& user,
                                           const std::string& password) const {
        return {"--kind",     kind(),
                "--server",   serverValue(p() + "HOST"),
                "--port",     serverValue(p() + "PORT"),
                "--database", database_,
                "--user",     user,
                "--password", password};
    }

    ProcessResult admin(std::vector<std::string> args, const std::string& input = {},
                        const std::string& adminPassword = kAdminPassword) const {
        return runProcess(stagedProgram("atrium-admin"), args,
                          {{"ATRIUM_ADMIN_PASSWORD", adminPassword}}, input);
    }

    // The first field of a query on the owner's connection.
    std::string ownerField(const std::string& sql) {
        ResultSet rows = owner.query(sql);
        EXPECT_EQ(owner.lastError(), "") << sql;
        rows.first();
        const std::string value = rows.isPastLast() ? "" : rows.readField(1);
        rows.close();
        return value;
    }

    // Whether the login of `account` is a member of `group` (directly).
    bool inGroup(const std::string& account, const std::string& group) {
        const std::string sql =
            pg() ? "select count(*) from pg_auth_members m join pg_roles g on g.oid=m.roleid join "
                   "pg_roles u on u.oid=m.member where u.rolname='" +
                       login(account) + "' and g.rolname='" + group + "'"
                 : "select count(*) from mysql.roles_mapping where User='" + login(account) +
                       "' and Host='%' and Role='" + group + "'";
        return ownerField(sql) == "1";
    }

    // lib/Connect.dat's values, deciphered.
    ConnectionSettings storedSettings() const {
        const ConnectionFileRead file = readConnectionFile(dir());
        EXPECT_EQ(file.status, SealedFileStatus::Ok);
        return decipherConnectionSettings(dir(), file.ciphered);
    }

    // No account and no password in lib/Connect.dat, every person signs in as themselves.
    void expectNoKeyStored(const std::string& sharedPassword) const {
        const ConnectionSettings stored = storedSettings();
        EXPECT_EQ(stored.user, "");
        EXPECT_EQ(stored.password, "");
        EXPECT_EQ(stored.options, "sign-in=person\n");
        for (const std::string* value : {&stored.lastConnectionString, &stored.server,
                                         &stored.database, &stored.port, &stored.options}) {
            EXPECT_EQ(value->find(kOwnerPassword), std::string::npos) << *value;
            EXPECT_EQ(value->find(owner_), std::string::npos) << *value;
            if (!sharedPassword.empty()) {
                EXPECT_EQ(value->find(sharedPassword), std::string::npos) << *value;
            }
        }
    }

    TempDir temp_;
    OwnedDatabase db_;
    std::string database_, owner_;
    DbConnection server_, owner;
};

TEST_P(ServerLogins, InitMakesLoginsThatTheAccountCommandsKeepWithTheRows) {
    std::vector<std::string> init = {"init", dir()};
    for (const std::string& o : serverOptions(owner_, kOwnerPassword)) init.push_back(o);
    init.insert(init.end(), {"--sign-in", "person"});
    ProcessResult r = admin(init, std::string(kAdminPassword) + "\n");
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    ASSERT_NO_FATAL_FAILURE(expectNoKeyStored(""));
    ASSERT_NO_FATAL_FAILURE(openOwner());
    EXPECT_TRUE(inGroup("manager", administratorsRoleFor(database_)));
    EXPECT_TRUE(signsIn("manager", kAdminPassword));

    // The administrator's sign-in: a wrong password is refused, and said so.
    r = admin({"user", "list", dir()}, {}, "wrong");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("cannot sign in to the server as manager (server login " +
                         login("manager") + ")"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(r.err.find("wrong\n"), std::string::npos) << r.err;
    r = admin({"user", "list", dir()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("manager"), std::string::npos) << r.out;

    // add + passwd: the person signs in; the row keeps no password material.
    r = admin({"user", "add", dir(), "zhangwei", "--role", "销售员"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_FALSE(signsIn("zhangwei", ""));
    r = admin({"passwd", dir(), "zhangwei", "-"}, "zw pw 1\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::string error;
    EXPECT_TRUE(signsIn("zhangwei", "zw pw 1", &error)) << error;
    EXPECT_FALSE(signsIn("zhangwei", "zw pw 2"));
    EXPECT_TRUE(inGroup("zhangwei", businessRoleFor(database_, "销售员")));
    EXPECT_FALSE(inGroup("zhangwei", administratorsRoleFor(database_)));
    EXPECT_EQ(ownerField("select count(*) from system_password where [密码散列]<>''"), "0");

    // A person who is no administrator manages no login: not through atrium-admin --as, not by
    // calling the login procedures, not through the statement runner they use.
    r = runProcess(stagedProgram("atrium-admin"),
                   {"user", "lock", dir(), "manager", "--as", "zhangwei"},
                   {{"ATRIUM_ADMIN_PASSWORD", "zw pw 1"}});
    EXPECT_EQ(r.exitCode, 1) << r.out << r.err;
    // Signed in as zhangwei, refused by the server's rights.
    EXPECT_EQ(r.err.find("cannot sign in"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("denied"), std::string::npos) << r.err;
    {
        ConnectionSettings s = settings("", "");
        s.options = "sign-in=person";
        const SignIn person("zhangwei", "zw pw 1");
        DbConnection zhangwei;
        ASSERT_TRUE(zhangwei.open(connectionStringsFor(s, {}, &person)->front()))
            << zhangwei.lastError();
        const std::vector<std::string> attempts =
            pg()
                ? std::vector<std::string>{"select public.atrium_login_enable('manager', false)",
                                           "select public.atrium_login_drop('manager')",
                                           "select public.atrium_login_of_database('x')"}
                : std::vector<std::string>{
                      "call atrium_login_enable('manager', 0)", "call atrium_login_drop('manager')",
                      "call atrium_run('drop user ''" + login("manager") + "''@''%''')"};
        for (const std::string& attempt : attempts) {
            EXPECT_FALSE(zhangwei.execute(attempt)) << attempt;
            EXPECT_NE(zhangwei.lastError().find("denied"), std::string::npos)
                << attempt << "\n"
                << zhangwei.lastError();
        }
    }
    EXPECT_TRUE(signsIn("manager", kAdminPassword));
    // The administrator's procedures touch no server login that is not one of the company's
    // people, even one named like them.
    ASSERT_TRUE(
        owner.execute(pg() ? "create role \"" + login("outsider") + "\" login password 'o pw'"
                           : "create user '" + login("outsider") + "'@'%' identified by 'o pw'"))
        << owner.lastError();
    // It may sign in to the company database, to show that it still can afterwards.
    ASSERT_TRUE(owner.execute(
        pg() ? "grant connect on database \"" + database_ + "\" to \"" + login("outsider") + "\""
             : "grant select on system_info to '" + login("outsider") + "'@'%'"))
        << owner.lastError();
    ASSERT_TRUE(signsIn("outsider", "o pw"));
    ASSERT_TRUE(
        owner.execute("insert into system_password ([登陆名],[角色策略],[帐号状态]) values "
                      "('outsider','销售员','正常')"));
    r = admin({"user", "lock", dir(), "outsider"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("atrium: "), std::string::npos) << r.err;
    EXPECT_TRUE(signsIn("outsider", "o pw"));
    r = admin({"passwd", dir(), "outsider", "-"}, "taken over\n");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(signsIn("outsider", "o pw"));
    admin({"user", "remove", dir(), "outsider"});
    EXPECT_TRUE(signsIn("outsider", "o pw"));
    if (pg())
        owner.execute("revoke connect on database \"" + database_ + "\" from \"" +
                      login("outsider") + "\"");
    ASSERT_TRUE(owner.execute(pg() ? "drop role \"" + login("outsider") + "\""
                                   : "drop user '" + login("outsider") + "'@'%'"));

    // lock refuses the login at the server; unlock lets it in again.
    ASSERT_EQ(admin({"user", "lock", dir(), "zhangwei"}).exitCode, 0);
    EXPECT_FALSE(signsIn("zhangwei", "zw pw 1"));
    EXPECT_EQ(ownerField("select [帐号状态] from system_password where [登陆名]='zhangwei'"),
              "锁定");
    ASSERT_EQ(admin({"user", "unlock", dir(), "zhangwei"}).exitCode, 0);
    EXPECT_TRUE(signsIn("zhangwei", "zw pw 1"));

    // role: the business role's group when it exists, the administrators' for 管理员.
    for (const std::string& s : businessRoleStatements(std::stoi(kind()), database_, "仓库管理员"))
        ASSERT_TRUE(owner.execute(s)) << owner.lastError() << "\n" << s;
    ASSERT_EQ(admin({"user", "role", dir(), "zhangwei", "仓库管理员"}).exitCode, 0);
    EXPECT_TRUE(inGroup("zhangwei", businessRoleFor(database_, "仓库管理员")));
    ASSERT_EQ(admin({"user", "role", dir(), "zhangwei", "管理员"}).exitCode, 0);
    EXPECT_TRUE(inGroup("zhangwei", administratorsRoleFor(database_)));
    EXPECT_FALSE(inGroup("zhangwei", businessRoleFor(database_, "仓库管理员")));
    ASSERT_EQ(admin({"user", "role", dir(), "zhangwei", "销售员"}).exitCode, 0);
    EXPECT_FALSE(inGroup("zhangwei", administratorsRoleFor(database_)));
    EXPECT_TRUE(signsIn("zhangwei", "zw pw 1"));

    // doctor, signed in as the administrator.
    r = admin({"doctor", dir()});
    EXPECT_EQ(doctorLine(r.out, "sign-in: every person signs in as themselves;").substr(0, 8),
              "ok      ")
        << r.out << r.err;

    // The administrator out of the administrators' group is an error of the mode.
    ASSERT_TRUE(owner.execute(pg() ? "revoke \"" + administratorsRoleFor(database_) + "\" from \"" +
                                         login("manager") + "\""
                                   : "set default role none for '" + login("manager") + "'@'%'"))
        << owner.lastError();
    r = admin({"doctor", dir()});
    EXPECT_EQ(r.exitCode, 1) << r.out;
    const std::string line = doctorLine(r.out, "sign-in: every person signs in as themselves, but");
    EXPECT_EQ(line.substr(0, 8), "error   ") << r.out;
    // (On MariaDB, without its group's rights the administrator cannot open the database.)
    if (pg()) {
        EXPECT_NE(line.find(administratorsRoleFor(database_)), std::string::npos) << line;
    }
    ASSERT_TRUE(owner.execute(pg() ? "grant \"" + administratorsRoleFor(database_) + "\" to \"" +
                                         login("manager") + "\""
                                   : "set default role '" + administratorsRoleFor(database_) +
                                         "' for '" + login("manager") + "'@'%'"))
        << owner.lastError();

    // remove: the login goes with the row.
    ASSERT_EQ(admin({"user", "remove", dir(), "zhangwei"}).exitCode, 0);
    EXPECT_FALSE(signsIn("zhangwei", "zw pw 1"));
    EXPECT_EQ(
        ownerField(pg() ? "select count(*) from pg_roles where rolname='" + login("zhangwei") + "'"
                        : "select count(*) from mysql.roles_mapping where User='" +
                              login("zhangwei") + "'"),
        "0");
    EXPECT_EQ(ownerField("select count(*) from system_password where [密码散列]<>''"), "0");
    expectNoKeyStored("");
    // Only verifiers reached the server: its statement log holds neither password.
    const std::string log = readFile(serverLogPath(GetParam()));
    EXPECT_NE(log.find("atrium_login_password"), std::string::npos);
    for (const char* password : {kAdminPassword, "zw pw 1"})
        EXPECT_EQ(log.find(password), std::string::npos) << password;
}

// A shared-account demo whose tables the owner holds and whose workstations share another
// account, as an installation made before has it.
TEST_P(ServerLogins, SecureGivesEveryAccountALoginAndTakesTheSharedAccountsRights) {
    const std::string shared = database_ + "_shared";
    const char kSharedPassword[] = "shared pw 1";
    std::vector<std::string> demo = {"demo", dir()};
    for (const std::string& o : serverOptions(owner_, kOwnerPassword)) demo.push_back(o);
    ProcessResult r = admin(demo);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_NO_FATAL_FAILURE(openOwner());
    if (pg()) {
        ASSERT_TRUE(server_.execute("create role \"" + shared + "\" login password '" +
                                    kSharedPassword + "'"));
        for (const std::string& s :
             {"grant all on all tables in schema public to \"" + shared + "\"",
              "grant all on all sequences in schema public to \"" + shared + "\""})
            ASSERT_TRUE(owner.execute(s)) << owner.lastError();
    } else {
        ASSERT_NO_FATAL_FAILURE(asMariaDbRoot("create user '" + shared + "'@'%' identified by '" +
                                              kSharedPassword + "'; grant all on `" + database_ +
                                              "`.* to '" + shared + "'@'%'"));
    }
    std::vector<std::string> connect = {"connect", dir()};
    for (const std::string& o : serverOptions(shared, kSharedPassword)) connect.push_back(o);
    ASSERT_EQ(admin(connect).exitCode, 0);
    r = admin({"doctor", dir()});
    EXPECT_EQ(doctorLine(r.out, "sign-in: every workstation signs in with the one server account " +
                                    shared)
                  .substr(0, 8),
              "warning ")
        << r.out;

    const fs::path passwords = temp_ / "passwords.txt";
    r = admin({"secure", dir(), "--passwords-out", passwords.string(), "--user", owner_,
               "--password", kOwnerPassword});
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_EQ(fs::status(passwords).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    std::map<std::string, std::string> oneTime;
    {
        std::istringstream lines(readFile(passwords));
        for (std::string line; std::getline(lines, line);)
            oneTime[line.substr(0, line.find('\t'))] = line.substr(line.find('\t') + 1);
    }
    ASSERT_EQ(oneTime.size(), 4u);
    std::string error;
    for (const char* account : {"manager", "zhangwei", "lina"})
        EXPECT_TRUE(signsIn(account, oneTime[account], &error)) << account << error;
    EXPECT_FALSE(signsIn("zhaolei", oneTime["zhaolei"]));  // its account is locked
    EXPECT_FALSE(signsIn("zhangwei", "atrium"));           // the demo's old password
    EXPECT_TRUE(inGroup("manager", administratorsRoleFor(database_)));
    EXPECT_FALSE(inGroup("lina", administratorsRoleFor(database_)));
    EXPECT_EQ(ownerField("select count(*) from system_password where [密码散列]<>''"), "0");
    expectNoKeyStored(kSharedPassword);

    // The shared account is not dropped, but reads no company table: the server refuses it the
    // database, or each table.
    DbConnection sharedDb;
    if (sharedDb.open(connectionStringsFor(settings(shared, kSharedPassword), {})->front())) {
        ResultSet rows = sharedDb.query("select count(*) from system_password");
        EXPECT_NE(sharedDb.lastError().find("denied"), std::string::npos) << sharedDb.lastError();
        rows.close();
    } else {
        EXPECT_NE(sharedDb.lastError().find("denied"), std::string::npos) << sharedDb.lastError();
        EXPECT_NE(sharedDb.lastError().find("database"), std::string::npos) << sharedDb.lastError();
    }

    // The administrator signs in with the one-time password, and doctor finds all in place.
    r = admin({"doctor", dir()}, {}, oneTime["manager"]);
    EXPECT_EQ(doctorLine(r.out, "sign-in: every person signs in as themselves;").substr(0, 8),
              "ok      ")
        << r.out << r.err;
    // A second run is refused: the installation is converted already.
    r = admin({"secure", dir(), "--passwords-in", passwords.string(), "--user", owner_,
               "--password", kOwnerPassword});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("signs in as themselves already"), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(Servers, ServerLogins,
                         ::testing::Values(ServerKind::PostgreSql, ServerKind::MariaDb),
                         [](const auto& info) { return serverKindName(info.param); });

}  // namespace
}  // namespace atrium::test
