// The user's module file and the "我的模块" list filled from it, offscreen.
#include <gtest/gtest.h>

#include <QImage>
#include <QListWidget>

#include "company/module_file.h"
#include "navigation/module_list.h"
#include "platform/table_file.h"
#include "support/lists_fixture.h"

using namespace atrium;
using atrium::test::ListsFixture;
using atrium::test::MessageLog;

namespace {

// This is the exact line MessageLog records for each failed module-file creation. The checks count
// failures by how often it repeats.
const char kCreateFailed[] = "0x40040\t提示\t创建模块列表出错！\n";

// One line per row: its text, then the integer from moduleItemValue. A row without a numeric id
// therefore shows 0.
std::string dump(const QListWidget& list) {
    std::string out;
    for (int i = 0; i < list.count(); ++i)
        out += list.item(i)->text().toStdString() + " " +
               std::to_string(moduleItemValue(list.item(i))) + "\n";
    return out;
}

}  // namespace

TEST(ModuleFile, CreateReadAndReplace) {
    ListsFixture f;
    MessageLog messages;
    const auto file = f.moduleFile();
    // Before creation there is no file, and reading gives nullopt rather than an empty vector.
    EXPECT_EQ(readModuleFile(file), std::nullopt);

    ASSERT_TRUE(createModuleFile(file));
    // Right after createModuleFile the file holds no records, and reading it gives an empty vector
    // instead of nullopt.
    EXPECT_EQ(f.readModules(), std::vector<ModuleFileRecord>{});  // also checks the two fields
    EXPECT_EQ(readModuleFile(file), std::vector<ModuleFileRecord>{});

    int afterRecord = 0;
    const std::vector<ModuleFileRecord> records{{"销售单", "306"}, {"采购订单", "101"}};
    // The callback runs once per record written, twice here.
    EXPECT_TRUE(writeModuleFile(file, records, [&] { ++afterRecord; }));
    EXPECT_EQ(afterRecord, 2);
    EXPECT_EQ(f.readModules(), records);
    EXPECT_EQ(readModuleFile(file), records);

    // A second write replaces the earlier records rather than appending to them.
    EXPECT_TRUE(writeModuleFile(file, {{"数据备份", "401"}}));
    EXPECT_EQ(readModuleFile(file), (std::vector<ModuleFileRecord>{{"数据备份", "401"}}));
    EXPECT_EQ(messages.text(), "");
}

TEST(ModuleFile, WritingCreatesAMissingFile) {
    ListsFixture f;
    EXPECT_TRUE(writeModuleFile(f.moduleFile(), {{"采购订单", "101"}}));
    EXPECT_EQ(f.readModules(), (std::vector<ModuleFileRecord>{{"采购订单", "101"}}));
}

// A damaged file is kept under another name and a new one takes the records, without a message.
TEST(ModuleFile, ADamagedFileIsMovedAsideAndReplaced) {
    ListsFixture f;
    MessageLog messages;
    const auto file = f.moduleFile();
    // Each pass fills the file with junk that reading rejects. The first write moves that junk to
    // .damaged, and the second, with .damaged already present, moves it to .damaged1.
    for (const char* aside : {".damaged", ".damaged1"}) {
        test::writeFile(file, std::string("damaged ") + aside);
        EXPECT_EQ(readModuleFile(file), std::nullopt);
        EXPECT_TRUE(writeModuleFile(file, {{"采购订单", "101"}})) << aside;
        EXPECT_EQ(readModuleFile(file), (std::vector<ModuleFileRecord>{{"采购订单", "101"}}));
        auto kept = file;
        kept += aside;
        EXPECT_EQ(test::readFile(kept), std::string("damaged ") + aside);
    }
    EXPECT_EQ(messages.text(), "");
}

TEST(ModuleFile, CreationFailuresAreReported) {
    ListsFixture f;
    MessageLog messages;
    // An existing file is not created again.
    ASSERT_TRUE(createModuleFile(f.moduleFile()));
    // Creating over an existing file fails and logs kCreateFailed once.
    EXPECT_FALSE(createModuleFile(f.moduleFile()));
    EXPECT_EQ(messages.text(), kCreateFailed);

    // Without the Recent folder the file can neither be opened nor created: nothing is written.
    std::filesystem::remove_all(f.install / "Recent");
    EXPECT_FALSE(writeModuleFile(f.moduleFile(), {{"采购订单", "101"}}));
    EXPECT_EQ(messages.text(), std::string(kCreateFailed) + kCreateFailed);
    EXPECT_FALSE(std::filesystem::exists(f.moduleFile()));
}

TEST(ModuleFile, ARecordTooLongForItsFieldIsLeftOut) {
    ListsFixture f;
    // 257 Chinese characters are 514 bytes in GBK, beyond the 512 of the field.
    std::string longName;
    for (int i = 0; i < 257; ++i) longName += "模";
    // The write reports failure yet still stores the two records that fit, in their order.
    EXPECT_FALSE(
        writeModuleFile(f.moduleFile(), {{"采购订单", "101"}, {longName, "1"}, {"销售单", "301"}}));
    EXPECT_EQ(f.readModules(),
              (std::vector<ModuleFileRecord>{{"采购订单", "101"}, {"销售单", "301"}}));
}

TEST(ModuleFile, EachAccountHasItsOwnFile) {
    ListsFixture f;
    EXPECT_EQ(moduleFilePath(f.install.path(), "zhang"),
              f.install / "Recent" / "my_soft_zhang.dat");
    // The account name is escaped into the file name: the leading dot and each slash become
    // percent codes, while the second dot is kept as is.
    EXPECT_EQ(moduleFilePath(f.install.path(), "../lib/userinfo"),
              f.install / "Recent" / "my_soft_%2E.%2Flib%2Fuserinfo.dat");
}

TEST(ModuleList, WithoutAFileTheListIsLeftAsItIs) {
    ListsFixture f;
    QListWidget fresh;
    // With no file, filling neither clears nor adds rows.
    fillModuleList(&fresh, f.moduleFile());
    EXPECT_EQ(fresh.count(), 0);

    QListWidget shown;
    new QListWidgetItem(QStringLiteral("旧行"), &shown);
    fillModuleList(&shown, f.moduleFile());
    EXPECT_EQ(dump(shown), "旧行 0\n");
}

TEST(ModuleList, RowsInFileOrderWithTheIdAsValue) {
    ListsFixture f;
    f.logIn("zhang");
    // The ids show how a row value is derived. Decimals are cut toward zero, so 12.9 gives 12 and
    // -3.7 gives -3, text gives 0, and a duplicate record still gets its own row.
    f.writeModules({{"销售单", "306"},
                    {"采购订单", "101"},
                    {"小数", "12.9"},
                    {"负数", "-3.7"},
                    {"文字", "abc"},
                    {"销售单", "306"}});
    QListWidget list;
    makeModuleList(&list);
    // This old row disappears on filling, so a file's contents replace whatever the list held.
    new QListWidgetItem(QStringLiteral("旧行"), &list);
    fillModuleList(&list, f.moduleFile());
    EXPECT_EQ(dump(list), "销售单 306\n采购订单 101\n小数 12\n负数 -3\n文字 0\n销售单 306\n");

    EXPECT_EQ(list.viewMode(), QListView::IconMode);
    EXPECT_EQ(list.iconSize(), QSize(32, 32));
    const QImage icon = moduleListIcon().pixmap(32).toImage();
    EXPECT_EQ(icon.size(), QSize(32, 32));
    EXPECT_EQ(list.item(1)->icon().pixmap(32).toImage(), icon);

    // Another account's file is another list; an empty file empties the list.
    f.logIn("obrien");
    fillModuleList(&list, f.moduleFile());
    EXPECT_EQ(list.count(), 6);
    f.writeModules({});
    fillModuleList(&list, f.moduleFile());
    EXPECT_EQ(list.count(), 0);
}

TEST(ModuleList, ActivatedRowNamesTheModule) {
    ListsFixture f;
    f.writeModules({{"销售单", "306"}, {"采购订单", "101.5"}});
    QListWidget list;
    fillModuleList(&list, f.moduleFile());
    EXPECT_EQ(moduleRowActivated(list.item(0)), (ModuleRef{"销售单", "306"}));
    // The id 101.5 comes back as 101, the integer row value, not the text stored in the file.
    EXPECT_EQ(moduleRowActivated(list.item(1)), (ModuleRef{"采购订单", "101"}));
    // A null row yields nullopt.
    EXPECT_EQ(moduleRowActivated(static_cast<QListWidgetItem*>(nullptr)), std::nullopt);
}
