/*
 * Creates a test database on a test server under a name no other test or process shares, with a
 * limited owner login, and removes it again with every login and role whose name starts with that
 * name. make fills in the names and sets made_ once something exists on the server; drop, also run
 * by the destructor, only acts while made_ is set. On PostgreSQL the work runs over a superuser
 * connection kept in server_; on MariaDB it goes through the mariadb client as root.
 */
#include "owned_database.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <sstream>
#include <vector>

#include "support/run_process.h"

namespace atrium::test {

std::string asMariaDbRoot(const std::string& sql) {
    // --no-defaults ignores option files; -N drops column headers and -B gives tab-separated rows,
    // so drop can read the output with >>. The check is non-fatal: the output is returned even
    // when the client failed.
    ProcessResult r = runProcess(
        "/usr/bin/mariadb",
        {"--no-defaults", "--socket=" + serverValue("MY_SOCKET"), "-uroot", "-N", "-B", "-e", sql});
    EXPECT_EQ(r.exitCode, 0) << sql << "\n" << r.out << r.err;
    return r.out;
}

void OwnedDatabase::make(ServerKind kind, const std::string& namePrefix,
                         const std::string& ownerPassword) {
    // The counter keeps names apart within one process and the pid keeps processes apart: prefix
    // "t_", pid 4321 and second call give "t_4321_2".
    static std::atomic<int> counter{0};
    kind_ = kind;
    name_ = namePrefix + std::to_string(getpid()) + "_" + std::to_string(++counter);
    owner_ = name_ + "_owner";
    if (kind == ServerKind::PostgreSql) {
        ASSERT_TRUE(server_.open(serverConnectionString(kind))) << server_.lastError();
        ASSERT_TRUE(server_.execute("create role \"" + owner_ + "\" login createrole password '" +
                                    ownerPassword + "'"))
            << server_.lastError();
        // Set once the role exists, before the database is made, so a failed create database still
        // has its role dropped.
        made_ = true;
        ASSERT_TRUE(server_.execute("create database \"" + name_ + "\" owner \"" + owner_ +
                                    "\" encoding 'UTF8'"))
            << server_.lastError();
        return;
    }
    // Host '%' lets the owner connect from any host.
    const std::string owner = "'" + owner_ + "'@'%'";
    // Set before the root script runs, so whatever part of it succeeded is dropped again.
    made_ = true;
    ASSERT_NO_FATAL_FAILURE((void)asMariaDbRoot(
        "install soname 'auth_ed25519'; create database `" + name_ +
        "` character set utf8mb4; create user " + owner + " identified by '" + ownerPassword +
        "'; grant all on `" + name_ + "`.* to " + owner +
        " with grant option; grant create user on *.* to " + owner +
        "; grant select on mysql.roles_mapping to " + owner + "; grant select on mysql.db to " +
        owner + "; grant select on mysql.tables_priv to " + owner +
        "; grant update on mysql.* to " + owner + "; grant insert on mysql.plugin to " + owner));
}

void OwnedDatabase::drop() {
    // Cleared first, so an explicit drop followed by the destructor drops only once.
    if (!made_) return;
    made_ = false;
    // Prefix match: for name "t_4321_2" (8 characters) it reads left(col, 8) = 't_4321_2', which
    // also matches "t_4321_2_owner".
    const std::string named = "left(%s, " + std::to_string(name_.size()) + ") = '" + name_ + "'";
    auto namedBy = [&](const std::string& column) {
        std::string condition = named;
        condition.replace(condition.find("%s"), 2, column);
        return condition;
    };
    if (kind_ == ServerKind::PostgreSql) {
        // with (force) ends sessions still connected, which would otherwise stop the drop.
        server_.execute("drop database if exists \"" + name_ + "\" with (force)");
        // Longest first: a person's login before the groups it is in, the owner last of all.
        ResultSet rows = server_.query("select rolname from pg_roles where " + namedBy("rolname") +
                                       " order by length(rolname) desc");
        std::vector<std::string> roles;
        for (rows.first(); !rows.isPastLast(); rows.next()) roles.push_back(rows.readField(1));
        rows.close();
        for (const std::string& role : roles) server_.execute("drop role \"" + role + "\"");
        return;
    }
    // One batch for root: the database, then each matching user or role; roles have no host part,
    // users are dropped at '%'.
    std::string drop = "drop database if exists `" + name_ + "`";
    std::istringstream rows(
        asMariaDbRoot("select User, is_role from mysql.user where " + namedBy("User")));
    for (std::string user, isRole; rows >> user >> isRole;)
        drop += isRole == "Y" ? "; drop role if exists '" + user + "'"
                              : "; drop user if exists '" + user + "'@'%'";
    (void)asMariaDbRoot(drop);
}

}  // namespace atrium::test
