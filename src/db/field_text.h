#pragma once
// How a field of a result row becomes text: which reading a column's SQL type calls for, and the
// plain-text rules applied to what the driver delivers.
#include <string>
#include <string_view>

namespace atrium {

struct DateTime;

enum class FieldKind {
    Text,      // characters as stored (GBK from the driver)
    Bytes,     // binary columns: the bytes as they are
    Exact,     // whole numbers, DECIMAL and NUMERIC: decimal digits, exactly as delivered
    Float,     // REAL, FLOAT, DOUBLE: the shortest decimal text that reads back the same
    DateTime,  // DATE and TIMESTAMP: the shell's date-time text
};

// The kind of a column described with the given ODBC SQL type (SQL_INTEGER, ...).
FieldKind fieldKindOfSqlType(int sqlType);

// A number as plain decimal text: no "+", no leading zeros, no exponent, no trailing zeros after
// the point, no point when nothing follows it, "0" for any zero ("-0.00"). Exact: the digits are
// moved, never rounded. Text that is no number comes back unchanged.
std::string exactNumberText(std::string_view driverText);

// A floating-point number as the shortest plain decimal text that reads back as the same double
// ("12.5", "0.1", "100000000000000000000"). Text that is no finite number comes back unchanged.
std::string floatNumberText(std::string_view driverText);

// A date-time read from the database in the shell's text form, or "" when the parts are no date.
std::string dateTimeFieldText(const DateTime& value);

}  // namespace atrium
