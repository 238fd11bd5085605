/*
 * Exercises TableFile, a record file with a fixed list of named fields. create makes the file and
 * open reads it back. A cursor moved by first, next, last, goTo and findForward picks the current
 * record that read and write act on, and append adds a record and makes it current. Protected
 * files seal their values with a key from a password and a salt kept in the file, and
 * deriveTableFileKey computes that key ahead without touching the file. Some tests open the file
 * straight through SQLite to inspect stored bytes or add schema objects.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <sqlite3.h>

#include "platform/table_file.h"
#include "support/temp_dir.h"
#include "table_file_fixtures.h"

using namespace atrium;
using namespace atrium::test;

TEST(TableFile, KeepsRecordsInInsertionOrderAcrossReopening) {
    TempDir dir;
    const auto file = dir / "my_soft_张三.dat";
    ASSERT_TRUE(TableFile::create(file, kModuleFields));
    {
        TableFile table;
        ASSERT_TRUE(table.open(file));
        EXPECT_EQ(table.fields(), kModuleFields);
        // An empty file has no first record and starts at the end.
        EXPECT_FALSE(table.first());
        EXPECT_TRUE(table.isEof());
        ASSERT_TRUE(table.append({"采购订单", "12"}));
        ASSERT_TRUE(table.append({"销售订单", "3"}));
        // With no values append adds an empty record and makes it current, which the writes by
        // name and by 1-based index then fill.
        ASSERT_TRUE(table.append());
        ASSERT_TRUE(table.write("模块名称", "库存"));
        ASSERT_TRUE(table.write(2, "7"));
    }
    // The writer was destroyed with its block, so this reopen sees only what reached the file.
    TableFile table;
    ASSERT_TRUE(table.open(file));
    EXPECT_EQ(table.recordCount(), 3);
    const std::vector<std::vector<std::string>> expected = {
        {"采购订单", "12"}, {"销售订单", "3"}, {"库存", "7"}};
    EXPECT_EQ(allRecords(table), expected);
    // allRecords stepped past the last record, so the cursor stays at the end and next keeps
    // failing.
    EXPECT_TRUE(table.isEof());
    EXPECT_FALSE(table.next());
    ASSERT_TRUE(table.last());
    EXPECT_EQ(table.read("模块名称"), "库存");
}

TEST(TableFile, ReadsAndWritesNeedACurrentRecordAndAKnownField) {
    TempDir dir;
    const auto file = dir / "t.dat";
    TableFile table = createOpen(file, kModuleFields);
    ASSERT_TRUE(table.isOpen());
    // Nothing is current yet, so read gives an empty optional and write fails.
    EXPECT_FALSE(table.read(1));
    EXPECT_FALSE(table.write(1, "x"));
    ASSERT_TRUE(table.append({"a"}));
    EXPECT_EQ(table.read(2), "");  // a field never written reads as empty
    EXPECT_FALSE(table.read("没有"));
    // Fields count from 1: with two fields, 0 and 3 are out of range.
    EXPECT_FALSE(table.read(0));
    EXPECT_FALSE(table.read(3));
    EXPECT_FALSE(table.write("没有", "x"));
    EXPECT_FALSE(table.append({"a", "b", "c"}));  // more values than fields
    EXPECT_EQ(table.recordCount(), 1);
}

TEST(TableFile, FindsForwardComparingInLowerCase) {
    TempDir dir;
    const auto file = dir / "kverpbutim.dat";
    TableFile table = createOpen(file, kImageFields);
    ASSERT_TRUE(table.isOpen());
    ASSERT_TRUE(table.append({"ABC", "1"}));
    ASSERT_TRUE(table.append({"def", "2"}));
    ASSERT_TRUE(table.append({"中文Ab", "3"}));
    ASSERT_TRUE(table.append({"abc", "4"}));

    struct Case {
        const char* key;
        const char* found;  // 通常图片 of the record found, nullptr for none
    };
    // Keys match whole values after lowering case: "中文aB" finds "中文Ab", but the prefix "ab", "abc
    // " with a trailing space and the empty key find nothing.
    for (const Case& c : {Case{"abc", "1"}, Case{"ABC", "1"}, Case{"DeF", "2"}, Case{"中文aB", "3"},
                          Case{"ab", nullptr}, Case{"abc ", nullptr}, Case{"", nullptr}}) {
        // Each case starts from the first record; "abc" finds record 1, whose image is "1", before
        // record 4, since the search stops at the first match.
        ASSERT_TRUE(table.first());
        bool found = table.findForward("工作台身份证", c.key);
        EXPECT_EQ(found, c.found != nullptr) << c.key;
        EXPECT_EQ(table.isEof(), !found) << c.key;
        if (found) {
            EXPECT_EQ(table.read("通常图片"), c.found) << c.key;
        }
    }
    // The search starts at the current record itself and goes on from there.
    ASSERT_TRUE(table.first());
    ASSERT_TRUE(table.findForward("工作台身份证", "abc"));
    // next moves to record 2, so the second search passes over record 3 and stops at record 4.
    ASSERT_TRUE(table.next());
    ASSERT_TRUE(table.findForward("工作台身份证", "abc"));
    EXPECT_EQ(table.read("通常图片"), "4");
    EXPECT_FALSE(table.findForward("没有", "abc"));
}

TEST(TableFile, GoesBackToARecordByItsNumber) {
    TempDir dir;
    TableFile table = createOpen(dir / "kvliubutim.dat", kImageFields);
    ASSERT_TRUE(table.isOpen());
    // With no current record the id is 0.
    EXPECT_EQ(table.recordId(), 0);
    ASSERT_TRUE(table.append({"a", "1"}));
    const auto first = table.recordId();
    ASSERT_TRUE(table.append({"b", "2"}));
    // Each appended record becomes current, so the id now is the second one's.
    EXPECT_NE(table.recordId(), first);
    ASSERT_TRUE(table.goTo(first));
    EXPECT_EQ(table.read("通常图片"), "1");
    // An id no record has fails and leaves the cursor at the end; after close even a known id
    // fails.
    EXPECT_FALSE(table.goTo(first + 100));
    EXPECT_TRUE(table.isEof());
    table.close();
    EXPECT_FALSE(table.goTo(first));
}

TEST(TableFile, BytesRoundTripWithEveryByteValue) {
    TempDir dir;
    const auto file = dir / "t.dat";
    ASSERT_TRUE(TableFile::create(file, kImageFields));
    std::string image;
    // The value holds bytes 0 through 255, then two NULs and "end": 261 bytes that must come back
    // whole, not cut at the first NUL.
    for (int i = 0; i < 256; ++i) image += static_cast<char>(i);
    image += std::string("\0\0end", 5);
    {
        TableFile table;
        ASSERT_TRUE(table.open(file));
        // The empty value and the single NUL must stay different after the round trip.
        ASSERT_TRUE(table.append({"k", image, "", std::string(1, '\0')}));
    }
    TableFile table;
    ASSERT_TRUE(table.open(file));
    ASSERT_TRUE(table.first());
    EXPECT_EQ(table.read("通常图片"), image);
    EXPECT_EQ(table.read("点燃图片"), "");
    EXPECT_EQ(table.read("禁止图片"), std::string(1, '\0'));
}

TEST(TableFile, TextLongerThanItsFieldIsRefused) {
    TempDir dir;
    const auto file = dir / "t.dat";
    TableFile table = createOpen(file, kImageFields);
    ASSERT_TRUE(table.isOpen());
    // The first field holds at most 200 bytes: 200 fit, 201 do not.
    EXPECT_TRUE(table.append({std::string(200, 'x')}));
    EXPECT_FALSE(table.append({std::string(201, 'x')}));
    // The limit counts GBK bytes: 100 Chinese characters fill 200.
    std::string hundred;
    for (int i = 0; i < 100; ++i) hundred += "图";
    // Written to record 1, current since the append above; in UTF-8 these hundred characters take
    // 300 bytes, so a limit counted in UTF-8 would refuse them.
    EXPECT_TRUE(table.write(1, hundred));
    EXPECT_FALSE(table.write(1, hundred + "x"));
    EXPECT_EQ(table.read(1), hundred);
    EXPECT_EQ(table.recordCount(), 1);
}

TEST(TableFile, DateTimeFieldsHoldNormalText) {
    TempDir dir;
    const auto file = dir / "errorlog.dat";
    TableFile table = createOpen(file, kErrorLogFields);
    ASSERT_TRUE(table.isOpen());
    struct Case {
        const char* given;
        const char* stored;  // nullptr: refused
    };
    // Accepted values come back zero-padded: year 999 becomes 0999 and 2024-3-5 7:8:9 becomes
    // 2024-03-05 07:08:09. Refused are dates that do not exist (February 29 of 2023, month 13,
    // hour 24), a date without time, other formats, the empty string and trailing characters.
    for (const Case& c :
         {Case{"2024-03-05 07:08:09", "2024-03-05 07:08:09"},
          Case{"999-12-31 23:59:59", "0999-12-31 23:59:59"},
          Case{"2024-3-5 7:8:9", "2024-03-05 07:08:09"},
          Case{"2024-02-29 00:00:00", "2024-02-29 00:00:00"}, Case{"2023-02-29 00:00:00", nullptr},
          Case{"2024-13-01 00:00:00", nullptr}, Case{"2024-01-01 24:00:00", nullptr},
          Case{"2024-01-01", nullptr}, Case{"2024年1月1日", nullptr}, Case{"", nullptr},
          Case{"2024-01-01 00:00:00x", nullptr}}) {
        // An accepted append makes its record current, so the read below sees the stored form.
        bool appended = table.append({"admin", c.given, "msg"});
        EXPECT_EQ(appended, c.stored != nullptr) << c.given;
        if (appended) {
            EXPECT_EQ(table.read("时间"), c.stored) << c.given;
        }
    }
}

TEST(TableFile, RemoveAllLeavesAnEmptyUsableFile) {
    TempDir dir;
    const auto file = dir / "t.dat";
    TableFile table = createOpen(file, kModuleFields);
    ASSERT_TRUE(table.isOpen());
    ASSERT_TRUE(table.append({"a", "1"}));
    ASSERT_TRUE(table.append({"b", "2"}));
    // After removeAll the cursor is at the end, and the file still takes new records.
    ASSERT_TRUE(table.removeAll());
    EXPECT_TRUE(table.isEof());
    EXPECT_EQ(table.recordCount(), 0);
    EXPECT_FALSE(table.first());
    ASSERT_TRUE(table.append({"c", "3"}));
    const std::vector<std::vector<std::string>> expected = {{"c", "3"}};
    EXPECT_EQ(allRecords(table), expected);
}

TEST(TableFile, ProtectedFileOpensOnlyWithItsPassword) {
    TempDir dir;
    const auto file = dir / "kvliubutim.dat";
    ASSERT_TRUE(TableFile::create(file, kImageFields, kPassword));
    {
        TableFile table;
        ASSERT_TRUE(table.open(file, kPassword));
        EXPECT_TRUE(table.isProtected());
        ASSERT_TRUE(table.append({"ABC", "secret-image-bytes", "hot", "off"}));
    }
    TableFile table;
    // Without the password or with a wrong one open fails and the table stays closed.
    EXPECT_FALSE(table.open(file));
    EXPECT_FALSE(table.open(file, "wrong"));
    EXPECT_FALSE(table.isOpen());
    ASSERT_TRUE(table.open(file, kPassword));
    ASSERT_TRUE(table.first());
    // findForward compares the opened values, so the lowercase key finds the sealed "ABC".
    ASSERT_TRUE(table.findForward("工作台身份证", "abc"));
    EXPECT_EQ(table.read("通常图片"), "secret-image-bytes");
    EXPECT_EQ(table.read(4), "off");
    table.close();
    // The values are sealed on disk.
    const std::string disk = readFile(file);
    // The raw file holds neither the image bytes nor the key text.
    EXPECT_EQ(disk.find("secret-image-bytes"), std::string::npos);
    EXPECT_EQ(disk.find("ABC"), std::string::npos);
}

// Deriving a protected file's key ahead, on a thread of its own beside readers, leaves the file
// as it was and every reader opens it; files it cannot use are left alone.
TEST(TableFile, KeyDerivedAheadLeavesTheFileAsItWas) {
    TempDir dir;
    const auto file = dir / "kverpbutim.dat";
    ASSERT_TRUE(TableFile::create(file, kImageFields, kPassword));
    {
        TableFile table;
        ASSERT_TRUE(table.open(file, kPassword));
        ASSERT_TRUE(table.append({"ABC", "normal", "hot", "off"}));
    }
    const std::string before = readFile(file);
    const auto modified = std::filesystem::last_write_time(file);

    // One slot per reader, each written only by its own thread.
    std::vector<std::optional<std::string>> reads(4);
    {
        // The jthreads join as the vector is destroyed at the end of the block, so every read has
        // finished before the checks.
        std::vector<std::jthread> threads;
        threads.emplace_back([&] { deriveTableFileKey(file, kPassword); });
        for (std::optional<std::string>& read : reads)
            threads.emplace_back([&read, &file] {
                TableFile table;
                if (table.open(file, kPassword) && table.first()) read = table.read("点燃图片");
            });
    }
    for (const std::optional<std::string>& read : reads) EXPECT_EQ(read, "hot");
    // Same bytes and same modification time: deriving the key wrote nothing to the file.
    EXPECT_EQ(readFile(file), before);
    EXPECT_EQ(std::filesystem::last_write_time(file), modified);

    const auto plain = dir / "plain.dat";
    ASSERT_TRUE(TableFile::create(plain, kModuleFields));
    writeFile(dir / "text.dat", "[erpkavel]\r\n");
    // A missing file, an unprotected file, a non-table file and a folder, then the protected file
    // with an empty password: none of these may change anything.
    for (const auto& other : {dir / "missing.dat", plain, dir / "text.dat", dir.path()})
        deriveTableFileKey(other, kPassword);
    deriveTableFileKey(file, "");
    EXPECT_EQ(readFile(dir / "text.dat"), "[erpkavel]\r\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "missing.dat"));
    TableFile table;
    EXPECT_TRUE(table.open(plain));
}

TEST(TableFile, SettingAPasswordSealsWhatIsThere) {
    TempDir dir;
    const auto file = dir / "kverpbutim.dat";
    ASSERT_TRUE(TableFile::create(file, kImageFields));
    {
        TableFile table;
        ASSERT_TRUE(table.open(file));
        EXPECT_FALSE(table.isProtected());
        ASSERT_TRUE(table.append({"101", "normal-image"}));
        // The record already there gets sealed too, and the append after it is sealed as it is
        // written.
        ASSERT_TRUE(table.setPassword(kPassword));
        ASSERT_TRUE(table.append({"102", "second-image"}));
    }
    EXPECT_EQ(readFile(file).find("normal-image"), std::string::npos);
    TableFile table;
    EXPECT_FALSE(table.open(file));
    ASSERT_TRUE(table.open(file, kPassword));
    // Fields never written read as empty strings.
    const std::vector<std::vector<std::string>> expected = {{"101", "normal-image", "", ""},
                                                            {"102", "second-image", "", ""}};
    EXPECT_EQ(allRecords(table), expected);
    // And removing the password opens the values again.
    ASSERT_TRUE(table.setPassword(""));
    table.close();
    ASSERT_TRUE(table.open(file));
    EXPECT_EQ(allRecords(table), expected);
}

TEST(TableFile, UnprotectedFileIgnoresAGivenPassword) {
    TempDir dir;
    const auto file = dir / "t.dat";
    ASSERT_TRUE(TableFile::create(file, kModuleFields));
    TableFile table;
    ASSERT_TRUE(table.open(file, "anything"));
    EXPECT_FALSE(table.isProtected());
}

TEST(TableFile, OpenNeverCreates) {
    TempDir dir;
    TableFile table;
    EXPECT_FALSE(table.open(dir / "missing.dat"));
    EXPECT_FALSE(std::filesystem::exists(dir / "missing.dat"));
    // A folder and a file that is not a table both fail, and the text file stays as it was.
    EXPECT_FALSE(table.open(dir.path()));  // a folder
    writeFile(dir / "text.dat", "not a table file");
    EXPECT_FALSE(table.open(dir / "text.dat"));
    EXPECT_EQ(readFile(dir / "text.dat"), "not a table file");
}

TEST(TableFile, CreateRefusesBadFieldsMissingFoldersAndExistingFiles) {
    TempDir dir;
    // Refused in turn: a missing parent folder, no fields, an empty name, the name ROWID, and two
    // names equal but for case.
    EXPECT_FALSE(TableFile::create(dir / "no" / "t.dat", kModuleFields));
    EXPECT_FALSE(TableFile::create(dir / "t.dat", {}));
    EXPECT_FALSE(TableFile::create(dir / "t.dat", {{"", TableFieldKind::Text, 0}}));
    EXPECT_FALSE(TableFile::create(dir / "t.dat", {{"ROWID", TableFieldKind::Text, 0}}));
    EXPECT_FALSE(TableFile::create(
        dir / "t.dat", {{"a", TableFieldKind::Text, 0}, {"A", TableFieldKind::Bytes, 0}}));
    EXPECT_FALSE(std::filesystem::exists(dir / "t.dat"));

    writeFile(dir / "t.dat", "keep me");
    EXPECT_FALSE(TableFile::create(dir / "t.dat", kModuleFields));
    EXPECT_EQ(readFile(dir / "t.dat"), "keep me");
    // Nothing is left beside the file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(TableFile, FieldNamesWithQuotesAreJustNames) {
    TempDir dir;
    const auto file = dir / "t.dat";
    const std::vector<TableField> fields = {
        {"a\"b", TableFieldKind::Text, 0},
        {"c'); DROP TABLE records; --", TableFieldKind::Text, 0}};
    // Quotes in field names are kept as written, not treated as SQL.
    ASSERT_TRUE(TableFile::create(file, fields));
    TableFile table;
    ASSERT_TRUE(table.open(file));
    EXPECT_EQ(table.fields(), fields);
    ASSERT_TRUE(table.append({"1", "x'y"}));
    // Lookup by name ignores case: the upper-case spelling reads the first field.
    EXPECT_EQ(table.read("A\"B"), "1");
    EXPECT_EQ(table.read(fields[1].name), "x'y");
}

// Values added by a later process are sealed with the salt the file was made with, so however
// many processes added to a file it opens with one key.
TEST(TableFile, ValuesAddedLaterShareTheFilesSalt) {
    TempDir dir;
    const auto file = dir / "kvliubutim.dat";
    // The file is created and first written in a child process, so the later append comes from
    // another process.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        TableFile table;
        ::_exit(TableFile::create(file, kImageFields, kPassword) && table.open(file, kPassword) &&
                        table.append({"A", "1", "2", "3"})
                    ? 0
                    : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    {
        TableFile table;
        ASSERT_TRUE(table.open(file, kPassword));
        ASSERT_TRUE(table.append({"B", "4", "5", "6"}));
        ASSERT_TRUE(table.last());
        EXPECT_EQ(table.read("通常图片"), "4");
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    std::vector<std::string> salts;
    for (const char* sql : {"SELECT value FROM atrium_meta WHERE name = 'check'",
                            "SELECT \"通常图片\" FROM records ORDER BY rowid"}) {
        sqlite3_stmt* select = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, sql, -1, &select, nullptr), SQLITE_OK);
        while (sqlite3_step(select) == SQLITE_ROW) {
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(select, 0));
            // Takes the 16 bytes from offset 18 of each stored value, the part this test compares
            // as the salt.
            salts.push_back(std::string(bytes, sqlite3_column_bytes(select, 0)).substr(18, 16));
        }
        sqlite3_finalize(select);
    }
    sqlite3_close(db);
    // One check value and two records: all three must carry the same salt.
    ASSERT_EQ(salts.size(), 3u);
    EXPECT_EQ(salts[1], salts[0]);
    EXPECT_EQ(salts[2], salts[0]);
}

TEST(TableFile, ANewFileTakesTheModeOfItsFolderForOwnerAndGroupOnly) {
    struct Case {
        mode_t folder;
        mode_t file;
    };
    // A zero umask lets the folder's mode alone decide the file's mode.
    const mode_t oldMask = ::umask(0);
    // Group bits follow only the folder's read and write: 0755 gives 0640 and 0730 gives 0620;
    // others get nothing, so 0777 gives 0660.
    for (const Case& c : {Case{0700, 0600}, Case{0755, 0640}, Case{0775, 0660}, Case{0777, 0660},
                          Case{0730, 0620}}) {
        TempDir dir;
        ASSERT_EQ(::chmod(dir.path().c_str(), c.folder), 0);
        const auto file = dir / "t.dat";
        ASSERT_TRUE(TableFile::create(file, kModuleFields));
        struct stat st {};
        ASSERT_EQ(::stat(file.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.file) << std::oct << c.folder;
        ::chmod(dir.path().c_str(), 0700);
    }
    ::umask(oldMask);
}

TEST(TableFile, MovesKeepTheOpenFile) {
    TempDir dir;
    const auto file = dir / "t.dat";
    ASSERT_TRUE(TableFile::create(file, kModuleFields));
    TableFile first;
    ASSERT_TRUE(first.open(file));
    ASSERT_TRUE(first.append({"a", "1"}));
    TableFile second = std::move(first);
    // The moved-from table is closed, and the new one keeps the current record, so read(1) gives
    // "a".
    EXPECT_FALSE(first.isOpen());
    ASSERT_TRUE(second.isOpen());
    EXPECT_EQ(second.read(1), "a");
}

namespace {

// Runs SQL on the file behind the facility's back, as someone crafting it would.
void tamper(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    // Opened read-write with plain SQLite, so the change goes past TableFile entirely.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

}  // namespace

TEST(TableFileDefence, FilesHoldingMoreThanTheFacilitysOwnTablesDoNotOpen) {
    const char* additions[] = {
        "CREATE TRIGGER t AFTER INSERT ON records BEGIN SELECT 1; END",
        "CREATE VIEW v AS SELECT * FROM records",
        "CREATE TABLE extra(x)",
        "CREATE INDEX i ON records(\"帐号\")",
    };
    for (const char* sql : additions) {
        TempDir dir;
        const auto file = dir / "errorlog.dat";
        ASSERT_TRUE(TableFile::create(file, kErrorLogFields));
        TableFile table;
        // The file opens before the change, so the later failure comes only from the added
        // trigger, view, table or index.
        EXPECT_TRUE(table.open(file));
        table.close();
        tamper(file, sql);
        EXPECT_FALSE(table.open(file)) << sql;
    }
}

TEST(TableFileReplaceAll, ReplacesEveryRecordInOneGoAndLeavesOutWhatDoesNotFit) {
    TempDir dir;
    TableFile table = createOpen(dir / "my_soft_a.dat", kModuleFields);
    ASSERT_TRUE(table.append({"旧模块", "1"}));
    int calls = 0;
    // Preset to 99 so the check shows replaceAll wrote the count.
    size_t leftOut = 99;
    // The 600-character name is over the 512-byte limit of the first field and is left out; the
    // callback runs once per given record, three times, and the old record is gone.
    ASSERT_TRUE(table.replaceAll(
        {{"采购订单", "11"}, {std::string(600, 'x'), "12"}, {"入库", "13"}}, [&] { ++calls; },
        &leftOut));
    EXPECT_EQ(leftOut, 1u);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(allRecords(table),
              (std::vector<std::vector<std::string>>{{"采购订单", "11"}, {"入库", "13"}}));
}
