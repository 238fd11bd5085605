// Rewriting [bracketed] names into a driver's identifier quote: plain text, no database.
#include "db/identifier_quotes.h"

#include <gtest/gtest.h>

#include "db/odbc_drivers.h"
#include "text/gbk.h"

namespace atrium {
namespace {

struct Case {
    const char* sql;
    char quote;
    const char* expected;
};

TEST(IdentifierQuotes, RewritesNamesOutsideLiteralsOnly) {
    const Case cases[] = {
        {"select [登陆名] from system_password", '"', "select \"登陆名\" from system_password"},
        {"select [登陆名] from system_password", '`', "select `登陆名` from system_password"},
        {"select list_tx.[ID] from list_tx", '"', "select list_tx.\"ID\" from list_tx"},
        {"[a].[b]=[c]", '`', "`a`.`b`=`c`"},
        // Brackets and quotes inside a literal stay, doubled quotes keep the literal open.
        {"where [x]='[y]' and [z]='it''s [w]'", '"', "where \"x\"='[y]' and \"z\"='it''s [w]'"},
        {"where [名]='''[a]'''", '`', "where `名`='''[a]'''"},
        // A quote inside a name is doubled; "]]" in a name is one "]".
        {"select [a\"b] from t", '"', "select \"a\"\"b\" from t"},
        {"select [a]]b] from t", '`', "select `a]b` from t"},
        // Nothing to close: left as it is.
        {"select [a from t", '"', "select [a from t"},
        {"select 'open [a] literal", '"', "select 'open [a] literal"},
        // No replacement quote: byte for byte.
        {"select [登陆名] from t where [a]='[b]'", 0, "select [登陆名] from t where [a]='[b]'"},
        {"", '"', ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rewriteBracketIdentifiers(c.sql, c.quote), c.expected) << c.sql;
}

TEST(IdentifierQuotes, GbkTrailBytesAreNoDelimiters) {
    // "乕" is 0x81 0x5B and "乚" is 0x81 0x5D in GBK: trail bytes that read as "[" and "]".
    std::string name = utf8ToGbk("乕化乚");
    ASSERT_NE(name.find('['), std::string::npos);
    ASSERT_NE(name.find(']'), std::string::npos);
    std::string sql = "select [" + name + "] from t where [a]='" + name + "'";
    EXPECT_EQ(rewriteBracketIdentifiers(sql, '"', SqlTextEncoding::Gbk),
              "select \"" + name + "\" from t where \"a\"='" + name + "'");
    std::string bare = "select " + name + " from t";
    EXPECT_EQ(rewriteBracketIdentifiers(bare, '"', SqlTextEncoding::Gbk), bare);
}

TEST(IdentifierQuotes, BracketDialectsKeepBrackets) {
    EXPECT_EQ(bracketReplacementQuote("SQLite", "\""), 0);
    EXPECT_EQ(bracketReplacementQuote("Microsoft SQL Server", "\""), 0);
    EXPECT_EQ(bracketReplacementQuote("ACCESS", "`"), 0);
    EXPECT_EQ(bracketReplacementQuote("PostgreSQL", "\""), '"');
    EXPECT_EQ(bracketReplacementQuote("MariaDB", "`"), '`');
    EXPECT_EQ(bracketReplacementQuote("MySQL", "`"), '`');
    EXPECT_EQ(bracketReplacementQuote("Other", " "), 0);
    EXPECT_EQ(bracketReplacementQuote("Other", ""), 0);
}

TEST(OdbcDrivers, DriverNamedByAConnectionString) {
    EXPECT_EQ(driverNameOf("DRIVER={MySQL ODBC 3.51 Driver};SERVER=a;"), "MySQL ODBC 3.51 Driver");
    EXPECT_EQ(driverNameOf("ODBC;DBQ=x;Driver={Microsoft Access Driver (*.mdb)};Pwd=;"),
              "Microsoft Access Driver (*.mdb)");
    EXPECT_EQ(driverNameOf("ODBC;DefaultDir=d;DRIVER=Driver do Microsoft dBase (*.dbf);Pwd=;"),
              "Driver do Microsoft dBase (*.dbf)");
    EXPECT_EQ(driverNameOf("DSN=company;UID=a;"), "");
    EXPECT_EQ(driverNameOf("DSN=x;PWD=driver={no};"), "");
    EXPECT_EQ(driverNameOf("DRIVER={unclosed;"), "");
}

}  // namespace
}  // namespace atrium
