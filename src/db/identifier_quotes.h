#pragma once
// Identifier quoting per driver. The system writes table and column names in square brackets
// ([登陆名], list_tx.[ID]); SQLite, SQL Server and Access read them so, while MySQL/MariaDB and
// PostgreSQL reject them. Statements for those drivers are rewritten into the driver's own
// identifier quote before they are sent; string literals are never touched.
#include <sql.h>

#include <string>
#include <string_view>

namespace atrium {

enum class SqlTextEncoding { Utf8, Gbk };

// `sql` with every [name] outside a '...' literal written as <quote>name<quote>, a quote inside
// the name doubled and "]]" inside the brackets read as one "]". An unterminated "[" and
// everything after it stay as they are. `quote` 0 leaves the text unchanged. In GBK text a
// lead byte and its trail byte are one character, so a trail byte that happens to be "[" or
// "]" or "'" is no delimiter.
std::string rewriteBracketIdentifiers(std::string_view sql, char quote,
                                      SqlTextEncoding encoding = SqlTextEncoding::Utf8);

// The quote to rewrite brackets into for a driver that names its database `dbmsName` and
// reports `identifierQuote` (SQL_IDENTIFIER_QUOTE_CHAR): 0 where brackets are understood
// (SQLite, SQL Server, Access, Sybase) or no single quote character is reported.
char bracketReplacementQuote(std::string_view dbmsName, std::string_view identifierQuote);

// The same, asked of an open ODBC connection (SQL_DBMS_NAME, SQL_IDENTIFIER_QUOTE_CHAR).
char bracketReplacementQuote(SQLHDBC connection);

}  // namespace atrium
