/*
 * Turns what an ODBC driver delivers for a result field into the shell's plain text.
 * fieldKindOfSqlType picks the reading that a column's SQL type calls for, and the other functions
 * apply the plain-text rules to numbers and date-times. The two number functions share one rule:
 * text they cannot read whole comes back exactly as given, so no value is lost. None of the
 * functions keeps state.
 */
#include "db/field_text.h"

#include <sql.h>
#include <sqlext.h>

#include <charconv>
#include <cmath>
#include <system_error>

#include "db/datetime.h"
#include "db/trim.h"

namespace atrium {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Exponents beyond this are left as the driver wrote them rather than spelt out in zeros.
constexpr long kLargestExponent = 400;

}  // namespace

// SQL_DATE and SQL_TIMESTAMP are the ODBC 2 codes of the date types and are taken alongside the
// ODBC 3 ones; time-only columns and every unlisted type fall to Text.
FieldKind fieldKindOfSqlType(int sqlType) {
    switch (sqlType) {
        case SQL_BIT:
        case SQL_TINYINT:
        case SQL_SMALLINT:
        case SQL_INTEGER:
        case SQL_BIGINT:
        case SQL_DECIMAL:
        case SQL_NUMERIC:
            return FieldKind::Exact;
        case SQL_REAL:
        case SQL_FLOAT:
        case SQL_DOUBLE:
            return FieldKind::Float;
        case SQL_TYPE_DATE:
        case SQL_TYPE_TIMESTAMP:
        case SQL_DATE:
        case SQL_TIMESTAMP:
            return FieldKind::DateTime;
        case SQL_BINARY:
        case SQL_VARBINARY:
        case SQL_LONGVARBINARY:
            return FieldKind::Bytes;
        default:
            return FieldKind::Text;
    }
}

// Worked example: "12.5e-3" gives the digits "125" with the point after 2. The exponent moves the
// point to -1, padding makes "0125" with the point at 0, and the result is "0.0125". "1.5E3" pads
// "15" to "1500".
std::string exactNumberText(std::string_view driverText) {
    std::string_view text = trimBlanks(driverText);
    size_t pos = 0;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) negative = text[pos++] == '-';

    // All mantissa digits in one run, with the position of the decimal point among them.
    std::string digits;
    // -1 means no point has been seen yet. A second '.' ends the mantissa and then fails the end
    // check below.
    long pointAt = -1;
    for (; pos < text.size(); ++pos) {
        if (isDigit(text[pos])) {
            digits += text[pos];
        } else if (text[pos] == '.' && pointAt < 0) {
            pointAt = static_cast<long>(digits.size());
        } else {
            break;
        }
    }
    // A bare sign, or text with no leading digits, is no number.
    if (digits.empty()) return std::string(driverText);
    if (pointAt < 0) pointAt = static_cast<long>(digits.size());

    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        size_t exponentAt = pos + 1;
        // std::from_chars reads no leading '+', so it is skipped here. "1e" or "1e+" with nothing
        // after it fails the first test below.
        if (exponentAt < text.size() && text[exponentAt] == '+') ++exponentAt;
        long exponent = 0;
        auto [end, error] =
            std::from_chars(text.data() + exponentAt, text.data() + text.size(), exponent);
        if (exponentAt >= text.size() || error != std::errc() || end != text.data() + text.size()) {
            return std::string(driverText);
        }
        // This bound keeps the zeros inserted or appended below to a few hundred.
        if (exponent > kLargestExponent || exponent < -kLargestExponent) {
            return std::string(driverText);
        }
        pointAt += exponent;
        pos = text.size();
    }
    // Anything after the digits other than a whole exponent, such as a unit or a second point,
    // leaves the text as given.
    if (pos != text.size()) return std::string(driverText);

    // Pad so the point falls inside or at the end of the digits, then cut the zeros away.
    if (pointAt < 0) {
        digits.insert(0, static_cast<size_t>(-pointAt), '0');
        pointAt = 0;
    }
    if (pointAt > static_cast<long>(digits.size())) digits.append(pointAt - digits.size(), '0');
    std::string whole = digits.substr(0, pointAt);
    std::string fraction = digits.substr(pointAt);
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
    // When every fraction digit is zero, find_last_not_of gives npos, npos + 1 wraps to 0, and the
    // whole fraction is erased. The line above clamps npos the same way so that an all-zero whole
    // part is erased.
    fraction.erase(std::min(fraction.find_last_not_of('0') + 1, fraction.size()));
    if (whole.empty()) whole = "0";

    std::string result = whole;
    if (!fraction.empty()) result += "." + fraction;
    // A zero such as "-0.00" reduces to "0" and keeps no sign.
    if (negative && result != "0") result.insert(0, "-");
    return result;
}

std::string floatNumberText(std::string_view driverText) {
    std::string_view text = trimBlanks(driverText);
    // The double overload of from_chars also takes no '+'; it reads a leading '-' itself.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        !std::isfinite(value)) {
        return std::string(driverText);
    }
    // Both 0.0 and -0.0 compare equal to 0, so both print as "0".
    if (value == 0) return "0";
    // Plain notation of the shortest round-trip digits: at most 309 digits before the point and
    // about 1075 after it for the smallest subnormal.
    char buffer[1200];
    auto [last, ignored] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return std::string(buffer, last);
}

std::string dateTimeFieldText(const DateTime& value) {
    // Only the month and day ranges are checked here; the other parts go to formatDateTimeText as
    // they are.
    if (value.month < 1 || value.month > 12 || value.day < 1 || value.day > 31) return {};
    return formatDateTimeText(value);
}

}  // namespace atrium
