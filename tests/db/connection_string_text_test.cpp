// What of a connection string reaches the driver in GBK and what stays in the file system's
// encoding.
#include <gtest/gtest.h>

#include "db/connection_string_text.h"
#include "text/gbk.h"

using namespace atrium;

TEST(ConnectionStringText, FilePathsStayUtf8AndTheRestBecomesGbk) {
    const std::string dir = "/srv/中文x/";
    const std::string gbkUser = utf8ToGbk("张伟");
    const std::pair<std::string, std::string> cases[] = {
        {"DRIVER={SQLite3};Database=" + dir + "a.db;LoadExt=" + dir + "now.so;",
         "DRIVER={SQLite3};Database=" + dir + "a.db;LoadExt=" + dir + "now.so;"},
        {"ODBC;DBQ=" + dir + "a.mdb;Driver={Microsoft Access Driver (*.mdb)};Pwd=张伟;",
         "ODBC;DBQ=" + dir + "a.mdb;Driver={Microsoft Access Driver (*.mdb)};Pwd=" + gbkUser + ";"},
        {"ODBC;DefaultDir=" + dir + ";UID=张伟", "ODBC;DefaultDir=" + dir + ";UID=" + gbkUser},
        {"SourceType=DBF;SourceDB=" + dir + "t.dbf;", "SourceType=DBF;SourceDB=" + dir + "t.dbf;"},
        // Key names in any case, with spaces around them.
        {"database=" + dir + ";  DBQ =" + dir + ";", "database=" + dir + ";  DBQ =" + dir + ";"},
        // A braced value may hold ';' and "}}"; a braced path stays whole.
        {"Database={" + dir + "a;b}}.db};UID={张;伟}",
         "Database={" + dir + "a;b}}.db};UID={" + utf8ToGbk("张;伟") + "}"},
        // Other values and pieces without '=' are GBK.
        {"SERVER=中文;ODBC中", "SERVER=" + utf8ToGbk("中文") + ";" + utf8ToGbk("ODBC中")},
        {"", ""},
        {";;", ";;"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(connectionStringForDriver(in), out) << in;
}
