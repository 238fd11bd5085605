/*
 * Checks the text conversions applied to driver values, with no driver involved. It covers which
 * FieldKind each ODBC SQL type maps to and how exact and floating numbers are rewritten as plain
 * decimals. It also covers how a DateTime becomes field text and how maskPasswords hides password
 * values in connection strings.
 */
#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>

#include "db/datetime.h"
#include "db/field_text.h"
#include "db/odbc_diagnostics.h"

using namespace atrium;

// Integer and decimal types read as Exact, DOUBLE and REAL as Float, dates and timestamps as
// DateTime and long binary as Bytes; a time-only column falls to Text like character types.
TEST(FieldText, KindOfSqlType) {
    EXPECT_EQ(fieldKindOfSqlType(SQL_INTEGER), FieldKind::Exact);
    EXPECT_EQ(fieldKindOfSqlType(SQL_BIGINT), FieldKind::Exact);
    EXPECT_EQ(fieldKindOfSqlType(SQL_NUMERIC), FieldKind::Exact);
    EXPECT_EQ(fieldKindOfSqlType(SQL_DOUBLE), FieldKind::Float);
    EXPECT_EQ(fieldKindOfSqlType(SQL_REAL), FieldKind::Float);
    EXPECT_EQ(fieldKindOfSqlType(SQL_TYPE_TIMESTAMP), FieldKind::DateTime);
    EXPECT_EQ(fieldKindOfSqlType(SQL_TYPE_DATE), FieldKind::DateTime);
    EXPECT_EQ(fieldKindOfSqlType(SQL_LONGVARBINARY), FieldKind::Bytes);
    EXPECT_EQ(fieldKindOfSqlType(SQL_VARCHAR), FieldKind::Text);
    EXPECT_EQ(fieldKindOfSqlType(SQL_TYPE_TIME), FieldKind::Text);
}

// Signs, leading and trailing zeros and exponents are normalised, e.g. "1.25E1" becomes 12.5 and
// "-0.00" becomes 0. Text that is not a number, and an exponent too large to spell out, come back
// unchanged.
TEST(FieldText, ExactNumbersAsPlainDecimals) {
    const struct {
        const char* driver;
        const char* text;
    } cases[] = {
        {"42", "42"},
        {"-42", "-42"},
        {"+7", "7"},
        {"007", "7"},
        {"0", "0"},
        {"-0", "0"},
        {"-0.00", "0"},
        {"12.50", "12.5"},
        {"100.00", "100"},
        {"0.05", "0.05"},
        {".5", "0.5"},
        {"-.5", "-0.5"},
        {"3.", "3"},
        {" 12.5 ", "12.5"},
        {"1.25E1", "12.5"},
        {"1e20", "100000000000000000000"},
        {"-1.5e-3", "-0.0015"},
        {"12345678901234567890.123456789", "12345678901234567890.123456789"},
        {"abc", "abc"},  // text stored in a number column stays as it is
        {"1,5", "1,5"},
        {"", ""},
        {"-", "-"},
        {"1e", "1e"},
        {"1e999", "1e999"},  // not spelt out in a thousand zeros
    };
    for (const auto& c : cases) EXPECT_EQ(exactNumberText(c.driver), c.text) << c.driver;
}

// The output is the shortest decimal that names the same double. "0.10000000000000001" is the same
// double as 0.1, while 0.30000000000000004 is a different double from 0.3 and keeps its digits.
TEST(FieldText, FloatsAsShortestPlainDecimals) {
    const struct {
        const char* driver;
        const char* text;
    } cases[] = {
        {"12.5", "12.5"},
        {"12.500000", "12.5"},
        {"0.10000000000000001", "0.1"},
        {"0.30000000000000004", "0.30000000000000004"},
        {"3.0", "3"},
        {"-2.25", "-2.25"},
        {"1.0e+20", "100000000000000000000"},
        {"1.0e-07", "0.0000001"},
        {"-0.0", "0"},
        {"+4", "4"},
        {"inf", "inf"},
        {"nan", "nan"},
        {"x1", "x1"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(floatNumberText(c.driver), c.text) << c.driver;
}

TEST(FieldText, DateTimeFieldText) {
    EXPECT_EQ(dateTimeFieldText(DateTime{2024, 3, 5, 7, 8, 9}), "2024年3月5日07:08:09");
    EXPECT_EQ(dateTimeFieldText(DateTime{2024, 3, 5, 0, 0, 0}), "2024年3月5日");
    // An all-zero DateTime, which names no valid date, gives empty text instead of a 年月日 string.
    EXPECT_EQ(dateTimeFieldText(DateTime{0, 0, 0, 0, 0, 0}), "");
}

// Only the value after a password keyword becomes ***; other fields, separators and keyword
// spelling stay as written.
TEST(FieldText, PasswordsAreMasked) {
    EXPECT_EQ(maskPasswords("DRIVER={x};UID=sa;PWD=secret;PORT=1;"),
              "DRIVER={x};UID=sa;PWD=***;PORT=1;");
    EXPECT_EQ(maskPasswords("ODBC;DBQ=a.mdb;Pwd=s3;"), "ODBC;DBQ=a.mdb;Pwd=***;");
    EXPECT_EQ(maskPasswords("pwd=tail"), "pwd=***");
    EXPECT_EQ(maskPasswords("PWD=a;PWD=b"), "PWD=***;PWD=***");
    EXPECT_EQ(maskPasswords("no password here"), "no password here");
    // Every keyword the drivers know, and braced values whole.
    EXPECT_EQ(maskPasswords("SERVER=s;Password=secret;UID=u;"), "SERVER=s;Password=***;UID=u;");
    // A braced value is masked whole, "}}" inside it included, and an unclosed brace runs to the
    // end of the string.
    EXPECT_EQ(maskPasswords("PWD={a;b}}c};PORT=1;"), "PWD=***;PORT=1;");
    EXPECT_EQ(maskPasswords("PASSWORD={open"), "PASSWORD=***");
    EXPECT_EQ(maskPasswords("pwd={x}"), "pwd=***");
}
