/*
 * Tests reading and writing single values in INI files under Windows private-profile rules. Names
 * are trimmed and compared without regard to case, values lose one pair of matching quotes, and
 * only the first section of a name counts. The file may be GBK or UTF-8 with a byte-order mark,
 * while callers pass UTF-8. writeIniValue edits only the line it must, keeping the file's line
 * ends, encoding and unrelated bytes. It refuses texts that would change the file's structure, and
 * it leaves a file that already holds the value untouched.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "config/ini_file.h"
#include "support/temp_dir.h"
#include "text/gbk.h"

using namespace atrium;
using atrium::test::readFile;
using atrium::test::TempDir;
using atrium::test::writeFile;

namespace {

// "中文" in GBK.
const std::string kChineseGbk = "\xD6\xD0\xCE\xC4";

struct ReadCase {
    const char* what;
    // Cases whose file must not exist use an empty content, so no case can test an empty file.
    std::string content;  // nothing written when empty
    const char* section;
    const char* key;
    const char* expected;  // the default is always "DEF"
};

}  // namespace

// Each case gets a fresh directory, so no file is left over between cases. The default "DEF" marks
// every case where no key matched.
TEST(IniRead, FollowsPrivateProfileRules) {
    const std::vector<ReadCase> cases = {
        {"missing file", "", "erpkavel", "conmain", "DEF"},
        {"missing section", "[other]\r\nconmain=3\r\n", "erpkavel", "conmain", "DEF"},
        {"missing key", "[erpkavel]\r\ntxs=20\r\n", "erpkavel", "conmain", "DEF"},
        {"plain value", "[erpkavel]\r\nconmain=3\r\n", "erpkavel", "conmain", "3"},
        {"names ignore case", "[ErpKavel]\r\nConMain=3\r\n", "ERPKAVEL", "conMAIN", "3"},
        {"names and value trimmed", "[ erpkavel ]\r\n  conmain \t=  3 \r\n", " erpkavel",
         "conmain ", "3"},
        {"double quotes dropped", "[s]\r\nk=\" a b \"\r\n", "s", "k", " a b "},
        {"single quotes dropped", "[s]\r\nk='x'\r\n", "s", "k", "x"},
        {"unmatched quote kept", "[s]\r\nk=\"x\r\n", "s", "k", "\"x"},
        {"inner quotes kept", "[s]\r\nk=a\"b\"\r\n", "s", "k", "a\"b\""},
        {"empty value", "[s]\r\nk=\r\n", "s", "k", ""},
        {"key without '='", "[s]\r\nk\r\n", "s", "k", "DEF"},
        {"comment is no key", "[s]\r\n;k=1\r\n", "s", "k", "DEF"},
        {"indented comment", "[s]\r\n  ; k=1\r\nk=2\r\n", "s", "k", "2"},
        {"semicolon inside value kept", "[s]\r\nk=1 ; note\r\n", "s", "k", "1 ; note"},
        {"first of two keys", "[s]\r\nk=1\r\nk=2\r\n", "s", "k", "1"},
        {"only the first section of a name", "[s]\r\na=1\r\n[t]\r\n[s]\r\nk=2\r\n", "s", "k",
         "DEF"},
        {"key of another section", "[s]\r\n[t]\r\nk=1\r\n", "s", "k", "DEF"},
        {"keys before any section", "k=1\r\n[s]\r\n", "s", "k", "DEF"},
        {"LF line ends", "[s]\nk=1\n", "s", "k", "1"},
        {"last line without line end", "[s]\r\nk=1", "s", "k", "1"},
        {"UTF-8 byte-order mark", "\xEF\xBB\xBF[s]\r\nk=1\r\n", "s", "k", "1"},
        {"UTF-8 file with Chinese", "\xEF\xBB\xBF[节]\r\n键=中文\r\n", "节", "键", "中文"},
        {"GBK value", "[s]\r\nk=" + kChineseGbk + "\r\n", "s", "k", "中文"},
        {"GBK names", "[" + utf8ToGbk("系统") + "]\r\n" + utf8ToGbk("标题") + "=1\r\n", "系统",
         "标题", "1"},
        {"value with '='", "[s]\r\nk=a=b\r\n", "s", "k", "a=b"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const auto file = dir / "x.ini";
        // Skipping the write keeps the file absent for the missing-file case.
        if (!c.content.empty()) writeFile(file, c.content);
        EXPECT_EQ(readIniValue(file, c.section, c.key, "DEF"), c.expected) << c.what;
    }
}

TEST(IniRead, GbkSecondBytesThatLookLikeAsciiAreNotSyntax) {
    // 0xEA 0x5D is one GBK character whose second byte is ']': the name ends at the real bracket.
    TempDir dir;
    const auto file = dir / "x.ini";
    writeFile(file, "[\xEA\x5D]\r\nk=1\r\n");
    const std::string name = gbkToUtf8("\xEA\x5D");
    ASSERT_EQ(name.find("\xEF\xBF\xBD"), std::string::npos) << "not a GBK character";
    EXPECT_EQ(readIniValue(file, name, "k", "DEF"), "1");
}

TEST(IniRead, GbkSecondBytesThatLookLikeLettersDoNotFoldCase) {
    // 0xC1 0x41 and 0xC1 0x61 are two different characters ('A' and 'a' as second bytes);
    // folding ASCII case must not make them equal.
    TempDir dir;
    const auto file = dir / "x.ini";
    writeFile(file, "[s]\r\n\xC1\x41=1\r\n");
    const std::string other = gbkToUtf8("\xC1\x61");
    ASSERT_NE(other, gbkToUtf8("\xC1\x41"));
    EXPECT_EQ(readIniValue(file, "s", other, "DEF"), "DEF");
    EXPECT_EQ(readIniValue(file, "s", gbkToUtf8("\xC1\x41"), "DEF"), "1");
}

// An empty before means no file exists; after holds the exact bytes expected on disk.
struct WriteCase {
    const char* what;
    std::string before;  // no file when empty
    const char* section;
    const char* key;
    const char* value;
    std::string after;
};

// A new key goes right after the section's last key line, ahead of trailing comments and blank
// lines. A replaced key keeps its spelling and indentation, but the space around the value is not
// kept.
TEST(IniWrite, ChangesOnlyWhatItMust) {
    const std::vector<WriteCase> cases = {
        {"new file uses CRLF", "", "erpkavel", "conmain", "2", "[erpkavel]\r\nconmain=2\r\n"},
        {"replace in place",
         "; top\r\n[erpkavel]\r\nconmain=0\r\ntxs=10\r\n[mainosi]\r\nnum_x=A\r\n", "erpkavel",
         "conmain", "5", "; top\r\n[erpkavel]\r\nconmain=5\r\ntxs=10\r\n[mainosi]\r\nnum_x=A\r\n"},
        {"replace keeps key spelling", "[S]\r\n  Key = old \r\n", "s", "KEY", "new",
         "[S]\r\n  Key =new\r\n"},
        {"replace first of two", "[s]\r\nk=1\r\nk=2\r\n", "s", "k", "3", "[s]\r\nk=3\r\nk=2\r\n"},
        {"replace key without '='", "[s]\r\nk\r\n", "s", "k", "1", "[s]\r\nk=1\r\n"},
        {"LF kept", "[s]\na=1\n\n[t]\nb=2\n", "s", "a", "9", "[s]\na=9\n\n[t]\nb=2\n"},
        {"new key after the section's last key line", "[s]\r\na=1\r\n; note\r\n\r\n[t]\r\nb=2\r\n",
         "s", "c", "3", "[s]\r\na=1\r\nc=3\r\n; note\r\n\r\n[t]\r\nb=2\r\n"},
        {"new key in a section without keys", "[s]\r\n; empty\r\n[t]\r\n", "s", "c", "3",
         "[s]\r\nc=3\r\n; empty\r\n[t]\r\n"},
        {"new key in LF file", "[s]\na=1\n", "s", "b", "2", "[s]\na=1\nb=2\n"},
        {"new key after a last line without line end", "[s]\r\na=1", "s", "b", "2",
         "[s]\r\na=1\r\nb=2\r\n"},
        {"new section at the end", "[s]\r\na=1\r\n", "t", "b", "2", "[s]\r\na=1\r\n[t]\r\nb=2\r\n"},
        {"new section after a last line without line end", "[s]\na=1", "t", "b", "2",
         "[s]\na=1\n[t]\nb=2\n"},
        {"new section names trimmed", "", " t ", " b ", "2", "[t]\r\nb=2\r\n"},
        {"second section of a name left alone", "[s]\r\na=1\r\n[s]\r\nk=1\r\n", "s", "k", "2",
         "[s]\r\na=1\r\nk=2\r\n[s]\r\nk=1\r\n"},
        {"UTF-8 file stays UTF-8", "\xEF\xBB\xBF[s]\r\nk=1\r\n", "s", "k", "中文",
         "\xEF\xBB\xBF[s]\r\nk=中文\r\n"},
        {"undecodable bytes elsewhere kept", "[s]\r\n; \xFF\x80\r\nk=1\r\n", "s", "k", "2",
         "[s]\r\n; \xFF\x80\r\nk=2\r\n"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const auto file = dir / "x.ini";
        if (!c.before.empty()) writeFile(file, c.before);
        // Every case must succeed, then read back its own value, so the written form is one the
        // reader accepts.
        ASSERT_TRUE(writeIniValue(file, c.section, c.key, c.value)) << c.what;
        EXPECT_EQ(readFile(file), c.after) << c.what;
        EXPECT_EQ(readIniValue(file, c.section, c.key, "DEF"), c.value) << c.what;
    }
}

// UTF-8 arguments are stored as GBK with CRLF when the file is new and has no byte-order mark.
TEST(IniWrite, StoresGbkOnDisk) {
    TempDir dir;
    const auto file = dir / "x.ini";
    ASSERT_TRUE(writeIniValue(file, "节", "键", "中文"));
    EXPECT_EQ(readFile(file),
              "[" + utf8ToGbk("节") + "]\r\n" + utf8ToGbk("键") + "=" + kChineseGbk + "\r\n");
    EXPECT_EQ(readIniValue(file, "节", "键", ""), "中文");
}

// Refused inputs: a line break in any text, '=' in a key, ']' in a section, a key that is empty or
// blank, and keys starting with ';' or '['. After all refusals the file is byte-for-byte as
// before.
TEST(IniWrite, RefusesTextsThatWouldBreakTheFile) {
    TempDir dir;
    const auto file = dir / "x.ini";
    const std::string before = "[s]\r\nk=1\r\n";
    writeFile(file, before);
    struct Case {
        const char* section;
        const char* key;
        const char* value;
    };
    for (const Case& c : {Case{"s", "k", "1\r\n[t]"}, Case{"s", "a=b", "1"}, Case{"s]x", "k", "1"},
                          Case{"s", "", "1"}, Case{"s", "  ", "1"}, Case{"s", ";k", "1"},
                          Case{"s", "[k", "1"}, Case{"s\n", "k", "1"}, Case{"s", "k\n", "1"}}) {
        EXPECT_FALSE(writeIniValue(file, c.section, c.key, c.value)) << c.section << "/" << c.key;
    }
    EXPECT_EQ(readFile(file), before);
}

// A missing folder is a failure, and the write must not create it.
TEST(IniWrite, FailsWithoutTouchingAnythingWhenTheFolderIsMissing) {
    TempDir dir;
    EXPECT_FALSE(writeIniValue(dir / "missing" / "x.ini", "s", "k", "1"));
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

// The fourth write matches the first section and key despite the case change, so it replaces
// conmain in place instead of adding a section.
TEST(IniWrite, SuccessiveWritesBuildAReadableFile) {
    TempDir dir;
    const auto file = dir / "systeminfo.ini";
    ASSERT_TRUE(writeIniValue(file, "erpkavel", "conmain", "0"));
    ASSERT_TRUE(writeIniValue(file, "mainosi", "num_x", "B"));
    ASSERT_TRUE(writeIniValue(file, "erpkavel", "txs", "10"));
    ASSERT_TRUE(writeIniValue(file, "ERPKAVEL", "CONMAIN", "3"));
    EXPECT_EQ(readFile(file), "[erpkavel]\r\nconmain=3\r\ntxs=10\r\n[mainosi]\r\nnum_x=B\r\n");
}

// A value the file holds already is no write: the same inode, time and bytes. The same value
// under another spelling of the key is there already too; a changed value is written.
TEST(IniWrite, ValueThatIsThereAlreadyLeavesTheFileUntouched) {
    struct Case {
        const char* section;
        const char* key;
        const char* value;
        bool untouched;
    };
    const std::string before = "[s]\r\nk=1\r\n[t]\r\nn=2\r\n";
    for (const Case& c :
         {Case{"s", "k", "1", true}, Case{"S", " K ", "1", true}, Case{"s", "k", "2", false},
          Case{"s", "k", "", false}, Case{"s", "j", "1", false}, Case{"u", "k", "1", false}}) {
        TempDir dir;
        const auto file = dir / "x.ini";
        writeFile(file, before);
        // Back-dating by an hour makes any rewrite visible, even one within the file system's time
        // resolution.
        const auto old = std::filesystem::last_write_time(file) - std::chrono::hours(1);
        std::filesystem::last_write_time(file, old);
        // Comparing the inode also catches a write that replaces the file through a new one.
        struct stat was {};
        ASSERT_EQ(stat(file.c_str(), &was), 0);
        ASSERT_TRUE(writeIniValue(file, c.section, c.key, c.value)) << c.key << "=" << c.value;
        struct stat now {};
        ASSERT_EQ(stat(file.c_str(), &now), 0);
        // Unchanged only when inode, time and bytes all match. Case{"S", " K ", "1"} is unchanged
        // because names are trimmed and case-folded, while an empty value, a new key or a new
        // section each change the file.
        EXPECT_EQ(now.st_ino == was.st_ino && std::filesystem::last_write_time(file) == old &&
                      readFile(file) == before,
                  c.untouched)
            << c.section << "/" << c.key << "=" << c.value;
        EXPECT_EQ(readIniValue(file, c.section, c.key, "DEF"), c.value) << c.key;
    }
}
