// The search palette on the main window of a demo installation: Ctrl+F opens it over the centre
// area, typing lists what matches, Enter opens the selected result through the same handler as
// a double-click in its tree or list, a module the role may not use is not offered, Escape
// closes it, and the window is left as it was.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>
#include <fstream>
#include <sstream>

#include "navigation/list_columns.h"
#include "search/search_palette.h"
#include "search/usage.h"
#include "shell/navigation_events.h"
#include "shell/search_events.h"
#include "shell/startup.h"
#include "shell_fixture.h"
#include "support/when_modal_shown.h"

using namespace atrium;
using atrium::test::ShellFixture;

namespace {

namespace fs = std::filesystem;

// The demo's 采购订单 and its first report start the argument recorder (installed with the demo)
// instead of the record browser; the calls go to calls.txt of the installation.
struct PaletteFixture : ShellFixture {
    explicit PaletteFixture(const std::string& account = "manager") {
        EXPECT_TRUE(fs::exists(demo.dir() / "plugins" / "argsrecorder.so"));
        demo.sql(
            "update system_kavelno set [库文件名]='plugins/argsrecorder.so', "
            "[函数名称]='记录参数' where [模块名称]='采购订单' or [模块名称]=(select "
            "min([报表标题]) from system_bb)");
        setenv("ATRIUM_ARGS_FILE", (demo.dir() / "calls.txt").c_str(), 1);
        if (account != "manager") {
            using V = SealedValue;
            writeInstallationFile(
                demo.dir(), userInfoSpec(),
                {V::text(""), V::text(""), V::text(account), V::text(""), V::text("")});
        }
        startMainWindow(session);
        connectNavigationEvents(session);
        connectSearchPalette(session);
        QApplication::setActiveWindow(window.get());
    }
    ~PaletteFixture() { unsetenv("ATRIUM_ARGS_FILE"); }

    std::vector<std::string> calls() const {
        std::ifstream in(demo.dir() / "calls.txt");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    SearchPalette* palette() const { return searchPaletteOf(window.get()); }

    void pressCtrlF() { QTest::keyClick(window.get(), Qt::Key_F, Qt::ControlModifier); }

    // Ctrl+F, then the text typed key by key: the rows listed, "name | place" each.
    std::vector<std::string> type(const QString& text) {
        pressCtrlF();
        return typeInOpenPalette(text);
    }

    std::vector<std::string> typeInOpenPalette(const QString& text) {
        QLineEdit* edit = palette()->editBox();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        // Letters as keys; Chinese characters as an input method commits them, one by one.
        for (const QChar ch : text) {
            if (ch.unicode() < 0x80)
                QTest::keyClick(edit, ch.toLatin1());
            else
                edit->insert(QString(ch));
        }
        return rows();
    }

    std::vector<std::string> rows() const {
        const QAbstractItemModel* m = palette()->resultList()->model();
        std::vector<std::string> out;
        for (int r = 0; r < m->rowCount(); ++r)
            out.push_back(m->index(r, 0).data().toString().toStdString() + " | " +
                          m->index(r, 1).data().toString().toStdString());
        return out;
    }
};

QTreeWidgetItem* findItem(QTreeWidget* tree, const QString& text) {
    auto found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

std::size_t countNamed(const std::vector<std::string>& rows, const std::string& name) {
    std::size_t n = 0;
    for (const std::string& row : rows) n += row.rfind(name + " | ", 0) == 0;
    return n;
}

}  // namespace

TEST(SearchPalette, CtrlFOpensItAndEnterStartsTheModuleAsTheTreeDoes) {
    PaletteFixture f;
    const auto& c = f.c();
    QCoreApplication::processEvents();  // the shown window settles first
    const int page = c.workbench().pages()->currentIndex();
    QTreeWidgetItem* selected = c.navigation().businessTree()->currentItem();
    const QRect geometry = f.window->geometry();

    f.pressCtrlF();
    ASSERT_TRUE(f.palette());
    EXPECT_TRUE(f.palette()->isVisible());
    EXPECT_EQ(f.palette()->editBox()->accessibleName(), QStringLiteral("模块搜索"));
    EXPECT_EQ(f.palette()->resultList()->accessibleName(), QStringLiteral("搜索结果"));
    // Over the top of the centre area.
    const QRect centre(c.workbench().pages()->mapToGlobal(QPoint(0, 0)),
                       c.workbench().pages()->size());
    EXPECT_TRUE(centre.contains(f.palette()->geometry().topLeft()));

    const auto rows = f.type("cgdd");
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0], "采购订单 | 采购管理 › 业务操作");
    // Reachable from the tree, 我的模块 and its flow button, listed once.
    EXPECT_EQ(countNamed(f.type("采购订单"), "采购订单"), 1u);

    QTest::keyClick(f.palette()->editBox(), Qt::Key_Return);
    EXPECT_FALSE(f.palette()->isVisible());
    emit c.navigation().businessTree()->itemDoubleClicked(
        findItem(c.navigation().businessTree(), "采购订单"), 0);
    const auto calls = f.calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], calls[1]);

    // Nothing of the window changed.
    EXPECT_EQ(c.workbench().pages()->currentIndex(), page);
    EXPECT_EQ(c.navigation().businessTree()->currentItem(), selected);
    EXPECT_EQ(f.window->geometry(), geometry);

    // The use is counted in the user's file and lifts the module among its equals.
    const UsageRecord used = readUsageFile(usageFilePath(f.demo.dir(), "manager"));
    ASSERT_TRUE(used.count("采购订单#1002")) << testing::PrintToString(used.size());
    EXPECT_EQ(used.at("采购订单#1002").count, 1);
    EXPECT_EQ(f.type(""), std::vector<std::string>{"采购订单 | 采购管理 › 业务操作"});
}

TEST(SearchPalette, AReportOpensWithItsIdAsFromTheReportList) {
    PaletteFixture f;
    QTreeWidget* reports = f.c().home().reportList();
    ASSERT_GT(reports->topLevelItemCount(), 0);
    QTreeWidgetItem* first = reports->topLevelItem(0);
    const QString title = first->text(0);
    const auto rows = f.type(title);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0], title.toStdString() + " | 我的报表");
    QTest::keyClick(f.palette()->editBox(), Qt::Key_Enter);
    emit reports->itemDoubleClicked(first, 0);
    const auto calls = f.calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], calls[1]);
}

TEST(SearchPalette, KeysMoveCloseAndSelectTheText) {
    PaletteFixture f;
    f.type("cg");
    SearchPalette* p = f.palette();
    QTreeView* list = p->resultList();
    ASSERT_GE(list->model()->rowCount(), 3);
    EXPECT_EQ(list->currentIndex().row(), 0);
    QTest::keyClick(p->editBox(), Qt::Key_Down);
    QTest::keyClick(p->editBox(), Qt::Key_Down);
    QTest::keyClick(p->editBox(), Qt::Key_Up);
    EXPECT_EQ(list->currentIndex().row(), 1);
    QTest::keyClick(p->editBox(), Qt::Key_Up);
    QTest::keyClick(p->editBox(), Qt::Key_Up);
    EXPECT_EQ(list->currentIndex().row(), 0);

    // Ctrl+F and Ctrl+K again select the text, which the next key replaces.
    p->editBox()->deselect();
    QTest::keyClick(p->editBox(), Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(p->editBox()->selectedText(), QStringLiteral("cg"));
    p->editBox()->deselect();
    QTest::keyClick(p->editBox(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(p->editBox()->selectedText(), QStringLiteral("cg"));
    QTest::keyClicks(p->editBox(), "xs");
    EXPECT_EQ(p->editBox()->text(), QStringLiteral("xs"));

    QTest::keyClick(p->editBox(), Qt::Key_Escape);
    EXPECT_FALSE(p->isVisible());
    EXPECT_TRUE(f.calls().empty());

    // The menu entry opens it too.
    f.window->menus().查找模块->trigger();
    EXPECT_TRUE(p->isVisible());
}

// The palette is a window of the application's accessible tree, takes the focus into its edit
// box, stays open on a click inside, and closes on a click on the main window (which still acts
// on that click) or when another window takes the focus.
TEST(SearchPalette, ItHoldsTheFocusAndClosesOnAClickOutsideOrWhenTheFocusLeaves) {
    PaletteFixture f;
    f.pressCtrlF();
    SearchPalette* p = f.palette();
    ASSERT_TRUE(p->isVisible());
    QAccessibleInterface* application = QAccessible::queryAccessibleInterface(qApp);
    ASSERT_NE(application, nullptr);
    bool inTree = false;
    for (int i = 0; i < application->childCount(); ++i)
        inTree = inTree || application->child(i)->object() == p;
    EXPECT_TRUE(inTree);
    // The window system's keyboard focus, not the toolkit's active window, which a tool window
    // shares with the window it belongs to.
    const auto focusComesTo = [](QWidget* window) {
        return QTest::qWaitFor(
            [window] { return QGuiApplication::focusWindow() == window->windowHandle(); });
    };
    ASSERT_TRUE(focusComesTo(p));
    EXPECT_EQ(QApplication::focusWidget(), p->editBox());

    QTest::mouseClick(p->editBox(), Qt::LeftButton);
    EXPECT_TRUE(p->isVisible());

    QTreeWidget* tree = f.c().navigation().businessTree();
    QTreeWidgetItem* target = findItem(tree, "采购管理");
    ASSERT_NE(target, nullptr);
    ASSERT_NE(tree->currentItem(), target);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(target).center());
    EXPECT_FALSE(p->isVisible());
    EXPECT_EQ(tree->currentItem(), target);

    ASSERT_TRUE(focusComesTo(f.window.get()));  // the keys went back to it
    f.pressCtrlF();
    ASSERT_TRUE(focusComesTo(p));
    f.window->activateWindow();
    ASSERT_TRUE(focusComesTo(f.window.get()));
    EXPECT_FALSE(p->isVisible());
    EXPECT_TRUE(f.calls().empty());
}

TEST(SearchPalette, ARoleFindsOnlyWhatItMayUse) {
    PaletteFixture f("zhangwei");
    // 采购订单 is neither in the sales role's trees nor an enabled flow button.
    EXPECT_EQ(countNamed(f.type("采购订单"), "采购订单"), 0u);
    EXPECT_GT(countNamed(f.type("xsdd"), "销售订单"), 0u);
}

TEST(SearchPalette, ChangedTreesAreSearchedAnew) {
    PaletteFixture f;
    QTreeWidget* tree = f.c().navigation().managementTree();
    QTreeWidgetItem* reports = findItem(tree, "报表管理");
    ASSERT_TRUE(reports && reports->childCount() > 0);
    QTreeWidgetItem* type = reports->child(0);
    f.type("x");
    f.palette()->hide();
    tree->setCurrentItem(type);  // loads the reports of the type
    ASSERT_GT(type->childCount(), 0);
    const std::string title = type->child(0)->text(0).toStdString();
    const auto rows = f.type(QString::fromStdString(title));
    // Listed once, at its place in the tree, which is gathered before 我的报表.
    ASSERT_EQ(countNamed(rows, title), 1u);
    EXPECT_EQ(rows[0], title + " | 报表管理 › " + type->text(0).toStdString());

    // 刷新 rebuilds the business tree under the palette; its entries are gathered again.
    f.window->selectNavigationTab(0);
    f.window->menus().刷新->trigger();
    const auto rebuilt = f.type("cgdd");
    ASSERT_FALSE(rebuilt.empty());
    EXPECT_EQ(rebuilt.front(), "采购订单 | 采购管理 › 业务操作");
    QTest::keyClick(f.palette()->editBox(), Qt::Key_Return);
    EXPECT_EQ(f.calls().size(), 1u);
}

TEST(SearchPalette, ItKeepsWorkingWhileAModuleRuns) {
    PaletteFixture f;
    const auto rows = f.type("采购申请");
    ASSERT_FALSE(rows.empty());
    ASSERT_EQ(rows.front(), "采购申请 | 采购管理 › 业务操作");
    std::vector<std::string> rowsMeanwhile;
    test::WhenModalShown meanwhile([&](QWidget* browser) {
        // The record browser of 采购申请 is open: the palette opens, searches and starts
        // another module.
        f.window->menus().查找模块->trigger();
        EXPECT_TRUE(f.palette()->isVisible());
        rowsMeanwhile = f.typeInOpenPalette("cgdd");
        QTest::keyClick(f.palette()->editBox(), Qt::Key_Return);
        browser->close();
    });
    QTest::keyClick(f.palette()->editBox(), Qt::Key_Return);
    EXPECT_TRUE(meanwhile.acted());
    ASSERT_FALSE(rowsMeanwhile.empty());
    EXPECT_EQ(rowsMeanwhile.front(), "采购订单 | 采购管理 › 业务操作");
    EXPECT_EQ(f.calls().size(), 1u);
    // Both uses were counted.
    const UsageRecord used = readUsageFile(usageFilePath(f.demo.dir(), "manager"));
    EXPECT_EQ(used.size(), 2u);
    EXPECT_EQ(used.count("采购申请#1001") + used.count("采购订单#1002"), 2u);
}
