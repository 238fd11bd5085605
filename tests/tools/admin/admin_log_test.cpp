// `atrium-admin log`: the installation's failure log as text.
#include <gtest/gtest.h>

#include <filesystem>

#include "company/error_log.h"
#include "platform/table_file.h"
#include "support/run_process.h"
#include "support/temp_dir.h"

using namespace atrium;
using atrium::test::ProcessResult;
using atrium::test::TempDir;

namespace {

ProcessResult log(const std::vector<std::string>& args) {
    std::vector<std::string> all = {"log"};
    all.insert(all.end(), args.begin(), args.end());
    return test::runProcess(test::stagedProgram("atrium-admin"), all);
}

// A new error log under `dir` with these entries (account, time, message), in this order.
void writeLog(const TempDir& dir, const std::vector<std::vector<std::string>>& entries) {
    std::filesystem::create_directories(dir / "lib");
    ASSERT_TRUE(createErrorLog(dir.path()));
    TableFile file;
    ASSERT_TRUE(file.open(errorLogPath(dir.path())));
    for (const std::vector<std::string>& entry : entries) ASSERT_TRUE(file.append(entry));
    file.close();
}

}  // namespace

TEST(AdminLog, PrintsTheEntriesOldestFirstFromADate) {
    TempDir dir;
    // In the order written; the second was written after the clock had been set back.
    writeLog(dir, {{"manager", "2024-03-06 08:00:00", "insert into list_tx failed"},
                   {"lina", "2024-03-05 17:30:00", "在线检查推迟到下次"},
                   {"", "2024-03-07 09:15:00", "update system_user_zt failed\nno such table"}});

    const std::string all =
        "2024-03-05 17:30:00  lina  在线检查推迟到下次\n"
        "2024-03-06 08:00:00  manager  insert into list_tx failed\n"
        "2024-03-07 09:15:00  -  update system_user_zt failed\n"
        "    no such table\n";
    struct Case {
        std::vector<std::string> args;
        std::string out;
    } cases[] = {
        {{dir.path().string()}, all},
        {{dir.path().string(), "--since", "2024-3-6"}, all.substr(all.find("2024-03-06"))},
        {{dir.path().string(), "--since", "2024-03-06 08:00:01"},
         all.substr(all.find("2024-03-07"))},
        {{dir.path().string(), "--since=2025-1-1"}, ""},
    };
    for (const Case& c : cases) {
        ProcessResult r = log(c.args);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.out, c.out) << c.args.back();
    }
}

TEST(AdminLog, SaysWhenThereIsNoLogToRead) {
    TempDir dir;
    std::filesystem::create_directories(dir / "lib");
    ProcessResult missing = log({dir.path().string()});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("errorlog.dat does not exist"), std::string::npos) << missing.err;

    test::writeFile(dir / "lib/errorlog.dat", "not a table file");
    ProcessResult damaged = log({dir.path().string()});
    EXPECT_EQ(damaged.exitCode, 1);
    EXPECT_NE(damaged.err.find("is no error log that can be read"), std::string::npos)
        << damaged.err;
}

// A stored text reaches the terminal with its control characters escaped, so a name or message
// cannot move the cursor, recolour or retitle the terminal; the message's own lines stay lines.
TEST(AdminLog, ShowsControlCharactersEscaped) {
    TempDir dir;
    writeLog(dir, {{"x\x1b[2J", "2024-03-06 08:00:00",
                    "first\x07 line\nsecond \x1B]0;t\x07 line\tend\r\n\x7F"}});
    ProcessResult r = log({dir.path().string()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out,
              "2024-03-06 08:00:00  x\\x1B[2J  first\\x07 line\n"
              "    second \\x1B]0;t\\x07 line\\x09end\n"
              "    \\x7F\n");
}
