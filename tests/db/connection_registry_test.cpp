/*
 * Tests the registry that gives each DbConnection a small positive number, which reaches loaded
 * libraries as decimal text. The registry follows a connection when it is moved and forgets it
 * when it is destroyed. atrium_odbc_connection turns the text back into the native ODBC handle of
 * an open connection, and a test plug-in runs statements on the shell's own connection through it.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "atrium_sdk.h"
#include "db/connection_registry.h"
#include "support/test_database.h"
#include "text/gbk.h"

using namespace atrium;
using atrium::test::TestDatabase;

TEST(ConnectionRegistry, HandsOutSmallPositiveNumbers) {
    DbConnection a, b;
    int32_t first = registerConnection(a);
    int32_t second = registerConnection(b);
    EXPECT_GT(first, 0);
    // Numbers follow each other, starting above zero.
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(registerConnection(a), first);  // registered once
    EXPECT_EQ(connectionForHandle(first), &a);
    EXPECT_EQ(connectionForHandle(second), &b);
    // 0 is never a handle, and a number not yet handed out finds nothing.
    EXPECT_EQ(connectionForHandle(0), nullptr);
    EXPECT_EQ(connectionForHandle(second + 1), nullptr);

    unregisterConnection(first);
    EXPECT_EQ(connectionForHandle(first), nullptr);
    // A withdrawn number is not handed out again.
    EXPECT_EQ(registerConnection(a), second + 1);
    unregisterConnection(12345);  // unknown: ignored
}

TEST(ConnectionRegistry, FollowsMovesAndForgetsDestroyedConnections) {
    auto original = std::make_unique<DbConnection>();
    int32_t handle = registerConnection(*original);
    // The entry moves with the object: the handle now finds `moved`, and destroying the moved-from
    // object does not remove it.
    DbConnection moved(std::move(*original));
    EXPECT_EQ(connectionForHandle(handle), &moved);
    original.reset();
    EXPECT_EQ(connectionForHandle(handle), &moved);

    int32_t gone = 0;
    {
        DbConnection temporary;
        gone = registerConnection(temporary);
    }
    // Destroying a registered connection withdraws its number.
    EXPECT_EQ(connectionForHandle(gone), nullptr);
}

TEST(ConnectionRegistry, SdkTurnsHandleTextIntoTheOdbcHandle) {
    TestDatabase db;
    int32_t handle = registerConnection(db.connection);
    std::string text = std::to_string(handle);
    EXPECT_EQ(atrium_odbc_connection(text.c_str()), db.connection.nativeHandle());
    EXPECT_NE(atrium_odbc_connection(text.c_str()), nullptr);

    std::string unknown = std::to_string(handle + 1000);
    // Only plain decimal text of a registered handle is accepted: no sign, no leading space, no
    // trailing characters, nothing too large for int32_t and no unknown number.
    const char* noConnection[] = {"", "0", "-1", "abc", " 1", "1x", "99999999999", unknown.c_str()};
    for (const char* bad : noConnection) EXPECT_EQ(atrium_odbc_connection(bad), nullptr) << bad;
    EXPECT_EQ(atrium_odbc_connection(nullptr), nullptr);

    db.connection.close();  // registered but not open
    EXPECT_EQ(atrium_odbc_connection(text.c_str()), nullptr);
    unregisterConnection(handle);
}

TEST(ConnectionRegistry, PluginRunsStatementsOnTheShellsConnection) {
    TestDatabase db;
    db.run("create table [日志]([ID] integer, [内容] varchar(20))");
    std::string handle = std::to_string(registerConnection(db.connection));

    // DB_TEST_PLUGIN names the test plug-in library; RTLD_LOCAL keeps its symbols out of the
    // global namespace.
    void* library = dlopen(DB_TEST_PLUGIN, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    using Execute = int (*)(const char*, const char*);
    auto execute = reinterpret_cast<Execute>(dlsym(library, "test_plugin_execute"));
    ASSERT_NE(execute, nullptr);

    // Plug-ins receive GBK texts.
    std::string insert = utf8ToGbk("insert into [日志] values(1, '插件写入')");
    // The plug-in returns 1 for a statement that ran, -1 for one the database refused, and 0 when
    // the handle text finds no connection.
    EXPECT_EQ(execute(handle.c_str(), insert.c_str()), 1);
    EXPECT_EQ(execute(handle.c_str(), "insert into nowhere values(1)"), -1);
    EXPECT_EQ(execute("0", insert.c_str()), 0);
    dlclose(library);

    ResultSet rows = db.connection.query("select [内容] from [日志]");
    // The GBK text the plug-in inserted reads back as UTF-8 through the shell's connection, and it
    // is the only row.
    EXPECT_EQ(rows.readField(1), "插件写入");
    EXPECT_TRUE(rows.next() == false && rows.isPastLast());
}
