// The record browser plug-in as the shell runs it: loaded through the launcher, called with the
// main window's handle and the handle of a registered connection, its dialog read and closed
// while it is shown.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTableWidget>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "company/row_ops.h"
#include "db/connection_registry.h"
#include "launch/launcher.h"
#include "launch/plugin_entry.h"
#include "plugin_installation.h"
#include "support/test_database.h"

using namespace atrium;
using atrium::test::PluginInstallation;
using atrium::test::TestDatabase;

namespace {

// The browser is named with a backslash and ".dll" as installations store it, and resolved to the
// staged .so.
constexpr char kBrowser[] = "plugins\\recordbrowser.dll";
constexpr char kEntry[] = "打开";

// What the dialog showed, copied out (the plug-in is unloaded before the test looks at it).
struct BrowserView {
    bool shown = false;
    bool modal = false;
    std::string title;
    QWidget* parent = nullptr;
    std::string note;
    // -1 means no table was found in the dialog, as opposed to a table with zero rows.
    int rows = -1;
    std::vector<std::string> headers;
    std::vector<std::string> firstRow;
};

// Everything is copied into standard types because the dialog belongs to the plug-in, which is
// unloaded before the test looks; the parent pointer is kept only for comparison.
BrowserView readDialog(QDialog* dialog) {
    BrowserView view;
    view.shown = true;
    view.modal = dialog->isModal();
    view.title = dialog->windowTitle().toStdString();
    view.parent = dialog->parentWidget();
    if (auto* note = dialog->findChild<QLabel*>("记录浏览_说明"))
        view.note = note->text().toStdString();
    if (auto* table = dialog->findChild<QTableWidget*>("记录浏览_表格")) {
        view.rows = table->rowCount();
        for (int c = 0; c < table->columnCount(); ++c) {
            view.headers.push_back(table->horizontalHeaderItem(c)->text().toStdString());
            // The first row is read only when the table has rows.
            if (view.rows > 0) view.firstRow.push_back(table->item(0, c)->text().toStdString());
        }
    }
    return view;
}

// Runs `call`, reads the browser's dialog as soon as it is shown and closes it.
std::pair<intptr_t, BrowserView> whileBrowsing(const std::function<intptr_t()>& call) {
    BrowserView view;
    QTimer timer;
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QDialog*>(window);
            if (dialog == nullptr || !dialog->isVisible() || dialog->objectName() != "记录浏览窗口")
                continue;
            view = readDialog(dialog);
            timer.stop();
            dialog->reject();
            return;
        }
    });
    timer.start();
    const intptr_t result = call();
    timer.stop();
    return {result, view};
}

// Gives the first-row value under the named header, or an empty text when the column is absent or
// there are no rows.
std::string field(const BrowserView& view, const std::string& column) {
    for (std::size_t i = 0; i < view.headers.size() && i < view.firstRow.size(); ++i)
        if (view.headers[i] == column) return view.firstRow[i];
    return {};
}

// A company database with an object table, forms, reports and a long table; its connection is
// registered as the shell's, and a main window stands ready.
class RecordBrowser : public ::testing::Test {
  protected:
    // The forms include a valid one, one naming a missing table and one whose table text holds a
    // statement; the reports include one with an empty 数据表, one naming data_kehu and one naming a
    // statement. big_rows gets 1005 rows from a recursive query, more than the browser shows.
    void SetUp() override {
        test::createCompanySchema(db.connection);
        db.run(
            "insert into data_kehu ([客户编号],[客户名称],[信用额度]) values "
            "('KH001','宁波东海轴承有限公司',500000), ('KH002','杭州远航液压件有限公司',NULL), "
            "('KH003','南京金陵重工机械厂',120000.5)");
        db.run("insert into doc_cgdd ([单据编号]) values ('CG0001'), ('CG0002')");
        db.run(
            "insert into setup_biaodan ([表单名称],[表单标题],[库],[模块身份证]) values "
            "('采购订单','采购订单登记','doc_cgdd',9001), ('坏表单','','no_such_table',9002), "
            "('借用表单','','data_kehu; drop table data_kehu',9003)");
        // A report may name the table it shows in a column the company adds to system_bb.
        db.run("alter table system_bb add column [数据表] text");
        db.run(
            "insert into system_bb ([报表编号],[报表标题],[报表类型],[模块身份证],[数据表]) "
            "values ('BB001','销售日报','销售报表',9601,''), "
            "('BB002','客户名单','销售报表',9602,'data_kehu'), "
            "('BB003','错表报表','销售报表',9603,'data_kehu]; drop table doc_cgdd; --')");
        db.run("create table big_rows (ID integer primary key autoincrement, [数值] integer)");
        db.run(
            "insert into big_rows ([数值]) with recursive n(i) as "
            "(select 1 union all select i + 1 from n where i < 1005) select i from n");
        // The registered connection's handle goes to the plug-in as decimal text in its second
        // argument.
        handleText = std::to_string(registerConnection(db.connection));
        mainWindow.setObjectName("MainWindow");
        // winId() creates the native window, and the plug-in is expected to find mainWindow again
        // from this value and use it as the dialog's parent.
        window = static_cast<intptr_t>(mainWindow.winId());
    }

    std::pair<intptr_t, BrowserView> browse(const std::string& what) {
        return whileBrowsing([&] {
            return callPluginEntry(installation.dir(), kBrowser, kEntry, window, handleText, what,
                                   "");
        });
    }

    PluginInstallation installation;
    TestDatabase db;
    std::string handleText;
    QWidget mainWindow;
    intptr_t window = 0;
};

}  // namespace

TEST_F(RecordBrowser, ListsATableInAModalDialogOverTheMainWindow) {
    auto [result, view] = browse("data_kehu");
    EXPECT_EQ(result, 1);
    ASSERT_TRUE(view.shown);
    EXPECT_TRUE(view.modal);
    EXPECT_EQ(view.parent, &mainWindow);
    EXPECT_EQ(view.title, "data_kehu");
    EXPECT_EQ(view.rows, 3);
    EXPECT_EQ(view.headers, (std::vector<std::string>{"ID", "客户编号", "客户名称", "分类码",
                                                      "联系人", "联系电话", "地址", "信用额度"}));
    EXPECT_EQ(field(view, "客户名称"), "宁波东海轴承有限公司");
    // An integer credit limit is shown without a decimal part.
    EXPECT_EQ(field(view, "信用额度"), "500000");
    EXPECT_EQ(view.note, "共 3 条记录。");
}

TEST_F(RecordBrowser, AFormShowsItsTableAndAReportIdItsTableOrElseItsOwnRow) {
    struct Case {
        std::string what;
        intptr_t result;
        std::string title;
        int rows;
        std::string column, firstValue;  // a field of the first row
        std::string note;
    };
    // A form shows its 库 table under its 表单标题, or under its own name when the title is empty; a
    // number picks a report, here "1" for BB001 and "2" for BB002. A report with an empty 数据表
    // shows its own system_bb row, one with data_kehu shows that table, and an unknown number
    // gives result 0.
    const Case cases[] = {
        {"采购订单", 1, "采购订单登记", 2, "单据编号", "CG0001", "共 2 条记录。"},
        {"坏表单", 0, "坏表单", 0, "", "", "表单 坏表单 的数据表 no_such_table 不存在。"},
        {"1", 1, "销售日报", 1, "报表编号", "BB001", "共 1 条记录。"},
        {"2", 1, "客户名单", 3, "客户编号", "KH001", "共 3 条记录。"},
        {"99", 0, "报表 99", 0, "", "", "找不到编号为 99 的报表。"},
    };
    for (const Case& c : cases) {
        auto [result, view] = browse(c.what);
        EXPECT_EQ(result, c.result) << c.what;
        EXPECT_EQ(view.title, c.title) << c.what;
        EXPECT_EQ(view.rows, c.rows) << c.what;
        EXPECT_EQ(field(view, c.column), c.firstValue) << c.what;
        EXPECT_EQ(view.note, c.note) << c.what;
    }
}

TEST_F(RecordBrowser, ShowsAtMostAThousandRows) {
    auto [result, view] = browse("big_rows");
    EXPECT_EQ(result, 1);
    // Of the 1005 rows, 1000 are shown, and the note changes to say so.
    EXPECT_EQ(view.rows, 1000);
    EXPECT_EQ(view.note, "只显示前 1000 条记录。");
}

TEST_F(RecordBrowser, NamesThatAreNoTablesNeverReachAStatement) {
    const std::string notFound = "找不到要显示的数据：";
    // Each name must match a company table exactly: brackets, wildcard characters, escapes, quotes
    // and the engine's catalog all give result 0 and the not-found note followed by the name.
    const std::string hostile[] = {
        "data_kehu; drop table data_kehu",
        "data_kehu]; drop table data_kehu; --",
        "[data_kehu]",
        "%",
        "data\\_kehu",
        "data_%",
        "x' or '1'='1",
        "sqlite_master",  // the engine's own catalog is no table of the company
    };
    for (const std::string& what : hostile) {
        auto [result, view] = browse(what);
        EXPECT_EQ(result, 0) << what;
        EXPECT_EQ(view.rows, 0) << what;
        EXPECT_EQ(view.note, notFound + what);
    }
    // A form and a report whose table columns hold statements.
    auto [formResult, form] = browse("借用表单");
    EXPECT_EQ(formResult, 0);
    EXPECT_EQ(form.note, "表单 借用表单 的数据表 data_kehu; drop table data_kehu 不存在。");
    // A report whose 数据表 names no table still shows its own row, so the result is 1.
    auto [reportResult, report] = browse("3");
    EXPECT_EQ(reportResult, 1);
    EXPECT_EQ(report.rows, 1);  // the report's own row
    EXPECT_EQ(field(report, "报表编号"), "BB003");

    // The row counts prove that none of the texts above ran as a statement.
    EXPECT_EQ(countRows(db.connection, "data_kehu"), "3");
    EXPECT_EQ(countRows(db.connection, "doc_cgdd"), "2");

    auto [result, view] = browse("DATA_KEHU");  // SQLite's names ignore letter case
    EXPECT_EQ(result, 1);
    EXPECT_EQ(view.rows, 3);
}

TEST_F(RecordBrowser, SaysSoWhenThereIsNothingToShow) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "没有指定要显示的数据。"},
        {"没有的东西", "找不到要显示的数据：没有的东西"},
    };
    for (const auto& [what, note] : cases) {
        auto [result, view] = browse(what);
        EXPECT_EQ(result, 0);
        EXPECT_EQ(view.title, "记录浏览");
        EXPECT_EQ(view.note, note);
    }
}

TEST_F(RecordBrowser, WithoutAConnectionOrWindowItStillOnlyTalks) {
    // An empty, zero, unregistered or non-numeric handle still opens the dialog, but only with the
    // note and result 0.
    for (const std::string handle : {"", "0", "999", "abc"}) {
        auto [result, view] = whileBrowsing([&] {
            return callPluginEntry(installation.dir(), kBrowser, kEntry, window, handle,
                                   "data_kehu", "");
        });
        EXPECT_EQ(result, 0) << handle;
        EXPECT_EQ(view.note, "无法使用数据库连接。") << handle;
    }
    // Window 0 gives a dialog without a parent, and the table is still listed.
    auto [result, view] = whileBrowsing([&] {
        return callPluginEntry(installation.dir(), kBrowser, kEntry, 0, handleText, "data_kehu",
                               "");
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(view.parent, nullptr);
    EXPECT_EQ(view.rows, 3);
}

TEST_F(RecordBrowser, OpensThroughTheModuleLauncher) {
    // system_kavelno maps a module's name and id to its library, entry and third and fourth
    // arguments, which launchModule reads and passes to the plug-in.
    db.run(
        "insert into system_kavelno ([模块名称],[模块身份证],[库文件名],[函数名称],[第三参数],"
        "[第四参数]) values ('客户管理', 9101, 'plugins/recordbrowser.so', '打开', "
        "'data_kehu', ''), ('采购订单', 9001, 'plugins/recordbrowser.so', '打开', "
        "'采购订单', '')");
    auto [result, view] = whileBrowsing([&] {
        return launchModule(installation.dir(), db.connection, {"客户管理", "9101"}, window,
                            handleText);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(view.parent, &mainWindow);
    EXPECT_EQ(view.rows, 3);

    // The report list hands a report's ID in place of the module's own third argument.
    auto [reportResult, report] = whileBrowsing([&] {
        // The extra "2" replaces the row's third argument 采购订单, so report 2 opens under its title
        // 客户名单.
        return launchModule(installation.dir(), db.connection, {"采购订单", "9001"}, window,
                            handleText, "2");
    });
    EXPECT_EQ(reportResult, 1);
    EXPECT_EQ(report.title, "客户名单");
}
