#include "db/driver_session.h"

#include <sqlext.h>

#include "db/odbc_statement.h"
#include "text/ascii.h"

namespace atrium {

std::vector<std::string> sessionSetupStatements(std::string_view dbmsName) {
    const std::string name = asciiLower(dbmsName);
    if (name.rfind("mysql", 0) == 0 || name.rfind("mariadb", 0) == 0)
        return {
            "set character_set_client = gbk, character_set_connection = gbk, "
            "character_set_results = gbk",
            "set session sql_mode = concat(@@session.sql_mode, ',NO_BACKSLASH_ESCAPES')"};
    // A cursor is planned for all of its rows, as the same statement without one: a reader
    // that stops early closes it, and one kept open across a commit is read to its end.
    if (name.rfind("postgresql", 0) == 0)
        return {"set client_encoding to 'GBK'", "set cursor_tuple_fraction to 1"};
    return {};
}

bool prepareSession(SQLHDBC connection) {
    SQLCHAR name[128] = {};
    SQLSMALLINT length = 0;
    if (!SQL_SUCCEEDED(SQLGetInfo(connection, SQL_DBMS_NAME, name, sizeof name, &length)))
        return true;
    bool ok = true;
    for (const std::string& statement :
         sessionSetupStatements(reinterpret_cast<const char*>(name))) {
        OdbcStatement setup(connection);
        ok = setup.run(statement) && ok;
    }
    return ok;
}

}  // namespace atrium
