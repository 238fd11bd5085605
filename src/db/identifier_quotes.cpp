#include "db/identifier_quotes.h"

#include <sqlext.h>

#include <array>

#include "text/ascii.h"

namespace atrium {
namespace {

bool isGbkLeadByte(unsigned char c) {
    return c >= 0x81 && c <= 0xFE;
}

// Appends the character that starts at `i` (two bytes for a GBK lead byte) and returns the
// index after it.
size_t copyCharacter(std::string_view sql, size_t i, SqlTextEncoding encoding, std::string& out) {
    size_t length = encoding == SqlTextEncoding::Gbk &&
                            isGbkLeadByte(static_cast<unsigned char>(sql[i])) && i + 1 < sql.size()
                        ? 2
                        : 1;
    out.append(sql.substr(i, length));
    return i + length;
}

// The bracketed name starting at `open` ("[") rewritten into `quote`, or nothing when it has no
// closing bracket; `next` is set to the index after the closing bracket.
bool rewriteName(std::string_view sql, size_t open, char quote, SqlTextEncoding encoding,
                 std::string& out, size_t& next) {
    std::string name;
    size_t i = open + 1;
    while (i < sql.size()) {
        if (sql[i] == ']') {
            if (i + 1 < sql.size() && sql[i + 1] == ']') {
                name += ']';
                i += 2;
                continue;
            }
            out += quote;
            for (char c : name) {
                if (c == quote) out += quote;
                out += c;
            }
            out += quote;
            next = i + 1;
            return true;
        }
        i = copyCharacter(sql, i, encoding, name);
    }
    return false;
}

}  // namespace

std::string rewriteBracketIdentifiers(std::string_view sql, char quote, SqlTextEncoding encoding) {
    if (quote == 0) return std::string(sql);
    std::string out;
    out.reserve(sql.size());
    bool inLiteral = false;
    size_t i = 0;
    while (i < sql.size()) {
        char c = sql[i];
        if (c == '\'') {
            // A doubled '' inside a literal reads as two toggles, which leaves it inside.
            inLiteral = !inLiteral;
            out += c;
            ++i;
        } else if (c == '[' && !inLiteral) {
            size_t next = 0;
            if (!rewriteName(sql, i, quote, encoding, out, next)) {
                out.append(sql.substr(i));
                return out;
            }
            i = next;
        } else {
            i = copyCharacter(sql, i, encoding, out);
        }
    }
    return out;
}

char bracketReplacementQuote(std::string_view dbmsName, std::string_view identifierQuote) {
    static constexpr std::array<std::string_view, 4> kBracketDialects = {
        "sqlite", "microsoft sql server", "access", "sybase"};
    std::string name = asciiLower(dbmsName);
    for (std::string_view dialect : kBracketDialects)
        if (name.rfind(dialect, 0) == 0) return 0;
    if (identifierQuote.size() != 1 || identifierQuote[0] == ' ' || identifierQuote[0] == '[')
        return 0;
    return identifierQuote[0];
}

char bracketReplacementQuote(SQLHDBC connection) {
    if (connection == SQL_NULL_HDBC) return 0;
    SQLCHAR name[128] = {};
    SQLCHAR quote[8] = {};
    SQLSMALLINT length = 0;
    if (!SQL_SUCCEEDED(SQLGetInfo(connection, SQL_DBMS_NAME, name, sizeof name, &length)) ||
        !SQL_SUCCEEDED(
            SQLGetInfo(connection, SQL_IDENTIFIER_QUOTE_CHAR, quote, sizeof quote, &length)))
        return 0;
    return bracketReplacementQuote(reinterpret_cast<const char*>(name),
                                   reinterpret_cast<const char*>(quote));
}

}  // namespace atrium
