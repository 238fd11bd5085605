// The per-user usage file of the search palette: written and read back, rewritten atomically,
// and a damaged file read as a fresh start.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>

#include "platform/atomic_file.h"
#include "search/usage.h"
#include "support/temp_dir.h"

using namespace atrium;

TEST(UsageFile, WhatIsWrittenIsReadBack) {
    test::TempDir dir;
    const auto file = usageFilePath(dir.path(), "manager");
    EXPECT_EQ(file, dir.path() / "lib" / "search_manager.txt");
    EXPECT_TRUE(readUsageFile(file).empty());  // no file yet

    UsageRecord record;
    noteUse(record, "采购订单#5", 1000);
    noteUse(record, "采购订单#5", 1200);
    noteUse(record, "a\tb\\c\nd", 1100);  // keys with the separators in them
    noteUse(record, "销售订单", 900);
    ASSERT_TRUE(writeUsageFile(file, record));
    const UsageRecord back = readUsageFile(file);
    EXPECT_EQ(back, record);
    EXPECT_EQ(back.at("采购订单#5"), (Usage{2, 1200}));

    // A clock set back keeps the latest time.
    noteUse(record, "销售订单", 10);
    EXPECT_EQ(record.at("销售订单"), (Usage{2, 900}));
}

TEST(UsageFile, ADamagedFileIsAFreshStart) {
    const std::string good = usageFileText({{"甲#1", {2, 50}}});
    ASSERT_EQ(parseUsageFile(good).size(), 1u);
    const char* damaged[] = {
        "",
        "not a usage file\n2\t50\t甲#1\n",
        "atrium search usage 2\n2\t50\t甲#1\n",
        "atrium search usage 1\n2\t50\n",
        "atrium search usage 1\nx\t50\t甲#1\n",
        "atrium search usage 1\n-2\t50\t甲#1\n",
        "atrium search usage 1\n0\t50\t甲#1\n",
        "atrium search usage 1\n2\t50\t\n",
        "atrium search usage 1\n2\t50\t甲\\q\n",
        "atrium search usage 1\n2\t50\t甲#1\n3\t60\t甲#1\n",
        "atrium search usage 1\n2\t50\t甲#1\n\x01\x02\x03",
    };
    for (const char* text : damaged) EXPECT_TRUE(parseUsageFile(text).empty()) << text;

    test::TempDir dir;
    const auto file = usageFilePath(dir.path(), "lina");
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(writeFileAtomically(file, good.substr(0, good.find('\t') + 2)));  // cut short
    EXPECT_TRUE(readUsageFile(file).empty());
    // The next use starts afresh and is written whole.
    UsageRecord fresh = readUsageFile(file);
    noteUse(fresh, "乙#2", 70);
    ASSERT_TRUE(writeUsageFile(file, fresh));
    EXPECT_EQ(readUsageFile(file), (UsageRecord{{"乙#2", {1, 70}}}));
}

// Whatever a key holds (a module's name is anybody's choice), it stays one line of printable
// text: no control character nor any kind of line break of its own. Files written before every
// control character was escaped read as ever.
TEST(UsageFile, NoKeyMakesALineOfItsOwn) {
    const std::vector<std::string> keys = {"xsbj$(touch /tmp/x)\nrm -rf ~#1",
                                           std::string("a\0b", 3),
                                           "\v\f\x1b[31m\x7f\x01",
                                           "行\xE2\x80\xA8分隔\xE2\x80\xA9段\xC2\x85下#2",
                                           "\r\n\t\\",
                                           "\\x41"};
    UsageRecord record;
    for (std::size_t i = 0; i < keys.size(); ++i) record[keys[i]] = {1, int64_t(100 + i)};
    const std::string text = usageFileText(record);
    std::size_t lines = 0;
    for (std::size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
        const std::string line = text.substr(at, end - at);
        ++lines;
        for (const unsigned char c : line)
            EXPECT_TRUE(c == '\t' || (c >= 0x20 && c != 0x7F)) << int(c) << " in " << line;
        for (const char* lineBreak : {"\xE2\x80\xA8", "\xE2\x80\xA9", "\xC2\x85"})
            EXPECT_EQ(line.find(lineBreak), std::string::npos) << line;
        if (lines > 1) {
            EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 2) << line;
        }
    }
    EXPECT_EQ(lines, keys.size() + 1);
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(parseUsageFile(text), record);
    // Chinese and other printable text is written as it is.
    EXPECT_NE(text.find("分隔"), std::string::npos);

    EXPECT_EQ(parseUsageFile("atrium search usage 1\n2\t50\ta\\tb\\\\c\\nd\\r\n"),
              (UsageRecord{{"a\tb\\c\nd\r", {2, 50}}}));
    EXPECT_EQ(parseUsageFile("atrium search usage 1\n2\t50\t\\x1bA\\xe2\\x80\\xa8\n"),
              (UsageRecord{{"\x1b"
                            "A\xE2\x80\xA8",
                            {2, 50}}}));
    for (const char* damaged : {"\\x4", "\\xZZ", "a\\x", "\\x4g"})
        EXPECT_TRUE(
            parseUsageFile(std::string("atrium search usage 1\n2\t50\t") + damaged + "\n").empty())
            << damaged;
}

// Another member linked the usage file in the shared folder to a start-up file of theirs: the
// palette's write is refused and the start-up file stays as it is.
TEST(UsageFile, ALinkInTheSharedFolderIsNeverWrittenThrough) {
    test::TempDir dir, home;
    std::filesystem::create_directories(dir / "lib");
    ASSERT_EQ(::chmod((dir / "lib").c_str(), 02770), 0);
    test::writeFile(home / ".bashrc", "alias ll='ls -l'\n");
    const auto file = usageFilePath(dir.path(), "manager");
    std::filesystem::create_symlink(home / ".bashrc", file);
    UsageRecord record;
    noteUse(record, "xsbj$(touch /tmp/x)", 100);
    EXPECT_FALSE(writeUsageFile(file, record));
    EXPECT_EQ(test::readFile(home / ".bashrc"), "alias ll='ls -l'\n");
    EXPECT_TRUE(std::filesystem::is_symlink(file));
    EXPECT_TRUE(readUsageFile(file).empty());
}

TEST(UsageFile, TheAccountNeverLeavesTheFolder) {
    const std::filesystem::path dir = "/opt/atrium";
    EXPECT_EQ(usageFilePath(dir, "../../etc/x"),
              dir / "lib" / "search_%2E%2E%2F%2E%2E%2Fetc%2Fx.txt");
    EXPECT_EQ(usageFilePath(dir, "张伟"), dir / "lib" / "search_%E5%BC%A0%E4%BC%9F.txt");
    EXPECT_EQ(usageFilePath(dir, "sales-01_a"), dir / "lib" / "search_sales-01_a.txt");
}

TEST(UsageFile, OnlyTheMostRecentKeysAreKept) {
    UsageRecord record;
    for (std::size_t i = 0; i < kUsageKeysKept + 5; ++i)
        noteUse(record, "k" + std::to_string(i), static_cast<int64_t>(i + 1));
    EXPECT_EQ(record.size(), kUsageKeysKept);
    EXPECT_FALSE(record.count("k0"));
    EXPECT_FALSE(record.count("k4"));
    EXPECT_TRUE(record.count("k5"));
    EXPECT_TRUE(record.count("k" + std::to_string(kUsageKeysKept + 4)));
    EXPECT_EQ(parseUsageFile(usageFileText(record)), record);
}
