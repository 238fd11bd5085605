/*
 * Doubles each single quote, so a value can stand between single quotes in SQL.
 */
#include "db/sql_text.h"

namespace atrium {

std::string sqlQuote(std::string_view value) {
    std::string out;
    out.reserve(value.size() + 2);
    for (char c : value) {
        out += c;
        if (c == '\'') out += '\'';
    }
    return out;
}

}  // namespace atrium
