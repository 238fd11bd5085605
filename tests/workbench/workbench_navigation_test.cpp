// Workbench clicks and stepping on the real main window's centre pages, offscreen.
#include <gtest/gtest.h>

#include <QTabWidget>
#include <QToolButton>

#include "config/preferences.h"
#include "launch/plugin_installation.h"
#include "main_window/main_window.h"
#include "workbench/control_tags.h"
#include "workbench/workbench_fixture.h"
#include "workbench/workbench_navigation.h"

using namespace atrium;

namespace {

// Each test builds a fresh fixture, main window and page view. The members rely on their
// declaration order: `f` comes before `window`, which is opened on `f.dir()`, and `window` comes
// before `view`, which takes its widgets from the window.
struct NavigationTest : testing::Test {
    test::WorkbenchFixture f;
    MainWindow window{f.dir()};
    // A const view of the window, through which the tests reach `workbench()` and `pageButtons()`.
    const MainWindow& c = window;
    // The view steps the window's workbench pages. Its callback re-synchronises the window after
    // each move, so the button visibility checked below follows the page.
    WorkbenchPages view{c.workbench().pages(), c.pageButtons().back(),
                        [this] { window.syncWorkbenchPage(); }};

    // Adds one row to the workbench table. Its page is given as text, as the table stores it.
    void addWorkbenchOnPage(const std::string& title, const std::string& id,
                            const std::string& page) {
        test::WorkbenchRow w;
        w.title = title;
        w.id = id;
        w.page = page;
        f.addWorkbench(w);
    }
    // Switches the page directly, not through a click, and syncs the window as a click would.
    void showPage(int page) {
        c.workbench().pages()->setCurrentIndex(page);
        window.syncWorkbenchPage();
    }
    int page() const { return c.workbench().pages()->currentIndex(); }
    // Clicks a workbench button with that tag; the statements the click sent.
    std::vector<std::string> clickWorkbench(const std::string& tag) {
        // The button is never shown. Only its control tag, id followed by title, matters to the
        // click handler.
        QToolButton button;
        setControlTag(&button, QString::fromStdString(tag));
        // Marks the statement log first, so the result holds only the statements this click sent.
        f.markStatements();
        onWorkbenchButtonClick(f.db, &button, view);
        return f.statements();
    }
    // The start page the click or step stored in the installation's preferences.
    std::string storedPage() const { return readPreference(f.dir(), kStartPageKey); }
};

}  // namespace

TEST_F(NavigationTest, AWorkbenchButtonOpensTheFlowPageOfItsRow) {
    addWorkbenchOnPage("销售管理", "102", "3");
    addWorkbenchOnPage("采购管理", "101", "2");
    // The tag "101采购管理" is split into id '101' and title '采购管理'. These pick the second row, whose
    // page is 2, not the first row's page 3.
    const auto statements = clickWorkbench("101采购管理");
    EXPECT_EQ(page(), 2);
    EXPECT_TRUE(c.pageButtons().back()->isVisibleTo(&window));
    EXPECT_TRUE(c.pageButtons().previous()->isVisibleTo(&window));
    EXPECT_TRUE(c.pageButtons().next()->isVisibleTo(&window));
    EXPECT_EQ(storedPage(), "2");
    EXPECT_EQ(statements,
              std::vector<std::string>{"select * from system_button_work where "
                                       "[工作台标题]='采购管理' and [工作台身份证]='101';"});
}

TEST_F(NavigationTest, ATitleHoldingItsOwnIdFindsNoRowAndShowsTheHomePage) {
    addWorkbenchOnPage("A12线", "12", "4");
    showPage(3);
    c.pageButtons().back()->show();
    // Removing the id "12" from the tag also removes it from inside the title. The lookup asks for
    // 'A线', matches no row, and falls back to page 0 with return hidden.
    const auto statements = clickWorkbench("12A12线");
    EXPECT_EQ(page(), 0);
    EXPECT_FALSE(c.pageButtons().back()->isVisibleTo(&window));
    EXPECT_FALSE(c.pageButtons().previous()->isVisibleTo(&window));
    EXPECT_EQ(storedPage(), "0");
    EXPECT_EQ(statements, std::vector<std::string>{
                              "select * from system_button_work where [工作台标题]='A线' and "
                              "[工作台身份证]='12';"});
}

// On page 1, return stays visible while next stays hidden.
TEST_F(NavigationTest, AFlowPageOnTheConsoleKeepsReturnShownOnThePage) {
    addWorkbenchOnPage("总览", "5", "1");
    clickWorkbench("5总览");
    EXPECT_EQ(page(), 1);
    EXPECT_TRUE(c.pageButtons().back()->isVisibleTo(&window));
    EXPECT_FALSE(c.pageButtons().next()->isVisibleTo(&window));
}

TEST_F(NavigationTest, AFlowButtonStartsTheModuleOfItsTitleAndId) {
    f.run(
        "insert into system_button_modea ([流程身份证],[流程台标题],[模块名称],[模块身份证]) "
        "values (101002,'采购订单','采购订单',5)");
    f.run(
        "insert into system_kavelno ([模块名称],[模块身份证],[库文件名],[函数名称],[第三参数],"
        "[第四参数]) values ('采购订单',5,'plugins\\argsrecorder.dll','记录参数','三','四')");
    QToolButton button;
    setControlTag(&button, "101002采购订单");
    f.markStatements();
    // 77 and "3" reach the plugin call as its first two values, and the row's third and fourth
    // parameters follow them.
    onFlowButtonClick(f.install.dir(), f.db, &button, 77, "3");
    EXPECT_EQ(f.install.calls(), std::vector<std::string>{test::callLine(77, "3", "三", "四")});
    const std::string c = "[流程台标题]='采购订单' and [流程身份证]='101002';";
    const auto statements = f.statements();
    // The flow row is selected twice by title and id before the module row is looked up by name
    // and id '5'.
    ASSERT_GE(statements.size(), 3u);
    EXPECT_EQ(statements[0], "select * from system_button_modea where " + c);
    EXPECT_EQ(statements[1], "select * from system_button_modea where " + c);
    EXPECT_EQ(statements[2],
              "select * from system_kavelno where [模块名称]='采购订单' and [模块身份证]='5'");
}

// With no system_button_modea row for the tag, no plugin is called.
TEST_F(NavigationTest, AFlowButtonWithoutAModuleRowStartsNothing) {
    QToolButton button;
    setControlTag(&button, "101009无模块");
    onFlowButtonClick(f.install.dir(), f.db, &button, 77, "3");
    EXPECT_TRUE(f.install.calls().empty());
}

// The workbenches sit on pages 2, 3 and 5, visited in page order whatever order they were added
// in. At either end a step stays put, and from page 7, which holds no workbench, neither direction
// moves.
TEST_F(NavigationTest, SteppingGoesToThePreviousAndNextWorkbenchPage) {
    addWorkbenchOnPage("甲", "1", "5");
    addWorkbenchOnPage("乙", "2", "2");
    addWorkbenchOnPage("丙", "3", "3");
    struct Case {
        int current;
        bool forward;
        int result;
    };
    // For example, {3, true, 5} steps from page 3 past the missing page 4 to 5, and {2, false, 2}
    // stays at the first workbench page.
    const Case cases[] = {{3, true, 5}, {3, false, 2}, {5, true, 5}, {2, false, 2},
                          {2, true, 3}, {5, false, 3}, {7, true, 7}, {7, false, 7}};
    for (const Case& k : cases) {
        EXPECT_EQ(stepWorkbenchPage(f.db, k.current, k.forward), k.result)
            << k.current << (k.forward ? " forward" : " backward");
    }
    f.markStatements();
    stepWorkbenchPage(f.db, 3, true);
    EXPECT_EQ(f.statements(),
              std::vector<std::string>{"select * from system_button_work order by [流程子夹]"});
}

// Walks the view from page 3 up to 5, then down to 2, checking that the start page preference
// follows each move.
TEST_F(NavigationTest, TheSteppingButtonsStayWithinTheFlowPages) {
    addWorkbenchOnPage("首", "1", "0");
    addWorkbenchOnPage("乙", "2", "2");
    addWorkbenchOnPage("丙", "3", "3");
    addWorkbenchOnPage("丁", "4", "5");

    showPage(3);
    stepToNextWorkbench(f.db, view);
    EXPECT_EQ(page(), 5);
    EXPECT_EQ(storedPage(), "5");
    stepToNextWorkbench(f.db, view);
    EXPECT_EQ(page(), 5);
    stepToPreviousWorkbench(f.db, view);
    EXPECT_EQ(page(), 3);
    stepToPreviousWorkbench(f.db, view);
    EXPECT_EQ(page(), 2);
    // The previous workbench is on page 0, below page 1: the page stays.
    EXPECT_EQ(stepWorkbenchPage(f.db, 2, false), 0);
    stepToPreviousWorkbench(f.db, view);
    EXPECT_EQ(page(), 2);
    EXPECT_TRUE(c.pageButtons().previous()->isVisibleTo(&window));

    // A page without a workbench: both leave it, and the page is still synchronised.
    showPage(7);
    c.pageButtons().previous()->hide();
    stepToNextWorkbench(f.db, view);
    EXPECT_EQ(page(), 7);
    EXPECT_TRUE(c.pageButtons().previous()->isVisibleTo(&window));
    stepToPreviousWorkbench(f.db, view);
    EXPECT_EQ(page(), 7);
}

// With two workbenches on page 4, stepping forward from page 4 does not reach page 6.
TEST_F(NavigationTest, TwoWorkbenchesOnOnePageStepNowhere) {
    addWorkbenchOnPage("甲", "1", "4");
    addWorkbenchOnPage("乙", "2", "4");
    addWorkbenchOnPage("丙", "3", "6");
    showPage(4);
    stepToNextWorkbench(f.db, view);
    EXPECT_EQ(page(), 4);
}

// Hiding return before the step pins that stepping leaves its visibility alone.
TEST_F(NavigationTest, SteppingNeverChangesReturn) {
    addWorkbenchOnPage("乙", "2", "2");
    addWorkbenchOnPage("丙", "3", "3");
    showPage(2);
    c.pageButtons().back()->hide();
    stepToNextWorkbench(f.db, view);
    EXPECT_EQ(page(), 3);
    EXPECT_FALSE(c.pageButtons().back()->isVisibleTo(&window));
}
