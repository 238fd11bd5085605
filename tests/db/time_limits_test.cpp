// The connection-string options that keep each driver to the time limits.
#include "db/time_limits.h"

#include <gtest/gtest.h>

using namespace atrium;

TEST(TimeLimits, MariaDbStringsGetTheConnectorsTimeOptions) {
    const struct {
        const char* given;
        int statementSeconds;
        const char* sent;
    } cases[] = {
        {"DRIVER={MySQL ODBC 3.51 Driver};SERVER=h;PORT=3306;", 10,
         "DRIVER={MySQL ODBC 3.51 Driver};SERVER=h;PORT=3306;CONN_TIMEOUT=7;READ_TIMEOUT=10;"
         "WRITE_TIMEOUT=10;"},
        // Without a statement limit only connecting is bounded.
        {"driver={MariaDB Unicode};server=h", 0,
         "driver={MariaDB Unicode};server=h;CONN_TIMEOUT=7;"},
        // What the string sets itself stays.
        {"DRIVER={MySQL ODBC 3.51 Driver};read_timeout=60;Conn_Timeout=3;", 10,
         "DRIVER={MySQL ODBC 3.51 Driver};read_timeout=60;Conn_Timeout=3;WRITE_TIMEOUT=10;"},
        // A key inside another value or key is no key of the string.
        {"DRIVER={MySQL ODBC 3.51 Driver};PWD={x;READ_TIMEOUT=1};MYREAD_TIMEOUT=2;", 10,
         "DRIVER={MySQL ODBC 3.51 Driver};PWD={x;READ_TIMEOUT=1};MYREAD_TIMEOUT=2;CONN_TIMEOUT=7;"
         "READ_TIMEOUT=10;WRITE_TIMEOUT=10;"},
        // Other drivers take the ODBC attributes.
        {"DRIVER={PostgreSQL ANSI};SERVER=h;", 10, "DRIVER={PostgreSQL ANSI};SERVER=h;"},
        {"DRIVER={SQLite3};Database=/x/mysql.db;", 10, "DRIVER={SQLite3};Database=/x/mysql.db;"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(withTimeLimitOptions(c.given, 7, c.statementSeconds), c.sent) << c.given;
}

TEST(TimeLimits, HostsOfTheServerValue) {
    EXPECT_EQ(hostCountOf("DRIVER={PostgreSQL ANSI};SERVER=h1,h2,h3;PORT=5432;"), 3);
    EXPECT_EQ(hostCountOf("driver={x};server=db.example.com"), 1);
    EXPECT_EQ(hostCountOf("DRIVER={x};MYSERVER=a,b;"), 1);
    EXPECT_EQ(hostCountOf("DRIVER={SQLite3};Database=/a,b.db;"), 1);
    EXPECT_EQ(hostCountOf("DRIVER={x};PWD={a;SERVER=b,c};SERVER = h1,h2;"), 2);
}
