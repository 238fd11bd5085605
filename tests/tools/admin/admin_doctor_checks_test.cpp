// The judgements of `atrium-admin doctor` that need no failure on the machine: the clock
// difference between this workstation and the database server.
#include <gtest/gtest.h>

#include "doctor_checks.h"

using namespace atrium;
using namespace atrium::admin;

TEST(DoctorClock, WarnsWhenTheServerClockIsMoreThanAMinuteOff) {
    // The workstation stands 30 s before a year ends, so the server times in the cases cross a
    // day, month and year boundary.
    const DateTime workstation{2024, 12, 31, 23, 59, 30};
    // 60 s off is still Ok and 61 s warns, so the limit is inclusive; no reading and
    // kUnreadableDateTime both read as a database that does not answer.
    struct Case {
        std::optional<DateTime> server;
        CheckLevel level;
        const char* text;
    } cases[] = {
        {workstation, CheckLevel::Ok, "clock: the server is 0 s ahead of this workstation"},
        {DateTime{2025, 1, 1, 0, 0, 30}, CheckLevel::Ok,
         "clock: the server is 60 s ahead of this workstation"},
        {DateTime{2025, 1, 1, 0, 0, 31}, CheckLevel::Warning,
         "clock: the server is 61 s ahead of this workstation: synchronise both clocks"},
        {DateTime{2024, 12, 31, 22, 59, 30}, CheckLevel::Warning,
         "clock: the server is 3600 s behind this workstation"},
        {std::nullopt, CheckLevel::Warning, "clock: the database does not answer"},
        {kUnreadableDateTime, CheckLevel::Warning, "clock: the database does not answer"},
    };
    for (const Case& c : cases) {
        CheckLine line = checkClock(c.server, workstation);
        EXPECT_EQ(line.level, c.level) << c.text;
        // rfind(text, 0) == 0 tests only that the line starts with the expected text, so advice
        // after it may vary.
        EXPECT_EQ(line.text.rfind(c.text, 0), 0u) << line.text;
    }
}

// secondsBetween gives to minus from, negative when to is earlier; the cases cross a leap
// February, a common February, a year boundary backwards and the span from the Unix epoch.
TEST(DoctorClock, CountsSecondsAcrossMonthsLeapDaysAndYears) {
    struct Case {
        DateTime from, to;
        long long seconds;
    } cases[] = {
        {{2024, 2, 28, 23, 59, 59}, {2024, 3, 1, 0, 0, 0}, 86401},  // 2024 has 29 February
        {{2023, 2, 28, 23, 59, 59}, {2023, 3, 1, 0, 0, 0}, 1},
        {{2000, 1, 1, 0, 0, 0}, {1999, 12, 31, 0, 0, 0}, -86400},
        {{1970, 1, 1, 0, 0, 0}, {2024, 3, 5, 7, 8, 9}, 1709622489},
    };
    for (const Case& c : cases) EXPECT_EQ(secondsBetween(c.from, c.to), c.seconds);
}

TEST(DoctorEncryption, WarnsOfPlainTrafficToAnotherHostAndFailsAPlainOneTheSettingsForbid) {
    ConnectionOptions off, require, verify;
    require.tls = TlsMode::Require;
    verify.tls = TlsMode::VerifyFull;
    verify.caFile = "/etc/atrium/ca.pem";
    // Each WireEncryption pairs whether the traffic is encrypted with the protocol name, empty
    // when plain.
    const WireEncryption plain{false, ""}, tls13{true, "TLSv1.3"};
    struct Case {
        std::string server;
        ConnectionOptions options;
        std::optional<WireEncryption> wire;
        CheckLevel level;
        const char* text;
    } cases[] = {
        {"db.example.com", off, plain, CheckLevel::Warning,
         "encryption: the connection to db.example.com is not encrypted"},
        {"10.0.0.5", off, plain, CheckLevel::Warning, "encryption: the connection to 10.0.0.5"},
        {"127.0.0.1", off, plain, CheckLevel::Ok, "encryption: not encrypted; the server is on"},
        {"localhost", off, plain, CheckLevel::Ok, "encryption: not encrypted; the server is on"},
        {"localhost", require, plain, CheckLevel::Error, "encryption: the connection is not"},
        {"db.example.com", verify, plain, CheckLevel::Error,
         "encryption: the connection is not encrypted (tls=verify-full), so the server's "
         "certificate is not verified"},
        {"db.example.com", off, tls13, CheckLevel::Ok,
         "encryption: encrypted (TLSv1.3), the server's certificate not verified (tls=off)"},
        {"db.example.com", require, tls13, CheckLevel::Ok,
         "encryption: encrypted (TLSv1.3), the server's certificate not verified (tls=require)"},
        {"db.example.com", verify, tls13, CheckLevel::Ok,
         "encryption: encrypted (TLSv1.3), the server's certificate verified against "
         "/etc/atrium/ca.pem and its name against db.example.com"},
        {"db.example.com", verify, std::nullopt, CheckLevel::Warning,
         "encryption: the server does not say"},
    };
    // As with the clock, only the start of each line is compared, so the texts after the expected
    // prefix may change.
    for (const Case& c : cases) {
        CheckLine line = checkWireEncryption(c.server, c.options, c.wire);
        EXPECT_EQ(line.level, c.level) << c.text;
        EXPECT_EQ(line.text.rfind(c.text, 0), 0u) << line.text;
    }
}
