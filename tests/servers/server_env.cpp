/*
 * Reads the test servers' KEY=VALUE environment file once and builds what the tests need from it:
 * connection strings, command-line options for the demo, log paths. It also starts and stops a
 * server through the servers script and empties a server's test database. serverValue is the one
 * way values are read, so a missing key shows up as a non-fatal test failure with an empty value.
 */
#include "server_env.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "company/open_connection.h"
#include "support/run_process.h"

namespace atrium::test {

const std::map<std::string, std::string>& serverEnvironment() {
    // Parsed on the first call only, as a function-local static. Each line splits at its first
    // '=', so values may contain '='; lines without '=' are skipped, and a repeated key keeps its
    // last value. A missing file gives an empty map.
    static const std::map<std::string, std::string> values = [] {
        std::map<std::string, std::string> read;
        std::ifstream in(ATRIUM_SERVERS_ENV);
        std::string line;
        while (std::getline(in, line)) {
            size_t eq = line.find('=');
            if (eq != std::string::npos) read[line.substr(0, eq)] = line.substr(eq + 1);
        }
        return read;
    }();
    return values;
}

std::string serverValue(const std::string& name) {
    auto it = serverEnvironment().find(name);
    // Non-fatal: the caller goes on with an empty string.
    EXPECT_NE(it, serverEnvironment().end())
        << name << " missing from " << ATRIUM_SERVERS_ENV << " (scripts/test_servers.sh start)";
    return it == serverEnvironment().end() ? std::string() : it->second;
}

const char* serverKindName(ServerKind kind) {
    return kind == ServerKind::PostgreSql ? "PostgreSQL" : "MariaDB";
}

std::string serverConnectionString(ServerKind kind) {
    const std::string p = kind == ServerKind::PostgreSql ? "PG_" : "MY_";
    ConnectionSettings settings;
    settings.server = serverValue(p + "HOST");
    settings.database = serverValue(p + "DATABASE");
    settings.user = serverValue(p + "USER");
    settings.password = serverValue(p + "PASSWORD");
    settings.port = serverValue(p + "PORT");
    settings.kindText = kind == ServerKind::PostgreSql ? "7" : "0";
    // Only the first of the built forms is used; if none can be built, value() throws
    // std::bad_optional_access.
    return connectionStringsFor(settings, ATRIUM_SERVERS_DIR).value().front();
}

std::vector<std::string> serverDemoOptions(ServerKind kind) {
    const std::string p = kind == ServerKind::PostgreSql ? "PG_" : "MY_";
    // Flag and value pairs, with --force first.
    return {"--force",
            "--kind",
            kind == ServerKind::PostgreSql ? "7" : "0",
            "--server",
            serverValue(p + "HOST"),
            "--port",
            serverValue(p + "PORT"),
            "--database",
            serverValue(p + "DATABASE"),
            "--user",
            serverValue(p + "USER"),
            "--password",
            serverValue(p + "PASSWORD")};
}

std::string serverLogPath(ServerKind kind) {
    return serverValue(kind == ServerKind::PostgreSql ? "PG_LOG" : "MY_LOG");
}

void setServerUp(ServerKind kind, bool up, const std::string& options) {
    // Added to the options the servers were started with (benchmarks give some).
    const char* variable =
        kind == ServerKind::PostgreSql ? "ATRIUM_PG_OPTIONS" : "ATRIUM_MY_OPTIONS";
    // Only holds the variable when options are given; otherwise none is passed.
    std::map<std::string, std::string> env;
    if (!options.empty()) {
        const char* inherited = std::getenv(variable);
        // Appended to any inherited value: inherited "A" with options "B" gives "A B".
        env[variable] = (inherited ? std::string(inherited) + " " : std::string()) + options;
    }
    ProcessResult r = runProcess("/bin/bash",
                                 {ATRIUM_SERVERS_SCRIPT, up ? "up" : "down", ATRIUM_SERVERS_DIR,
                                  kind == ServerKind::PostgreSql ? "pg" : "my"},
                                 env);
    // Fatal, so a test stops when the server could not be started or stopped.
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
}

void clearServerDatabase(ServerKind kind, DbConnection& connection) {
    if (kind == ServerKind::PostgreSql) {
        // Dropping the schema with cascade removes every table in it, leaving an empty database.
        ASSERT_TRUE(connection.execute("drop schema public cascade")) << connection.lastError();
        ASSERT_TRUE(connection.execute("create schema public")) << connection.lastError();
        // As a new database has it: everybody may use the schema (its tables are another matter).
        ASSERT_TRUE(connection.execute("grant usage on schema public to public"))
            << connection.lastError();
        return;
    }
    const std::string database = serverValue("MY_DATABASE");
    // MariaDB drops and recreates the whole database instead.
    ASSERT_TRUE(connection.execute("drop database `" + database + "`")) << connection.lastError();
    ASSERT_TRUE(connection.execute("create database `" + database + "` character set utf8mb4"))
        << connection.lastError();
    // Needed because the connection's current database was the one just dropped.
    ASSERT_TRUE(connection.execute("use `" + database + "`")) << connection.lastError();
}

}  // namespace atrium::test
