// Loading the workbench into the real main window's templates: console buttons, roles, the
// image caches and the loading window, offscreen, from real SQLite databases through the SQLite3
// ODBC driver.
#include "workbench/loader_fixture.h"

using namespace atrium;
using test::FlowRow;
using test::LoaderTest;
using test::tagOf;
using test::WorkbenchRow;

TEST_F(LoaderTest, AnEmptyTableLeavesTheTemplateAsTheFormDefinesIt) {
    // With no workbench rows the loader issues exactly two statements, a count and the full read,
    // and the console template keeps the form's text, tag and visibility.
    load();
    ASSERT_EQ(console().size(), 1u);
    EXPECT_EQ(c().workbench().consoleTemplate()->text(), "门诊管理");
    EXPECT_EQ(tagOf(c().workbench().consoleTemplate()), "101");
    EXPECT_FALSE(c().workbench().consoleTemplate()->isHidden());
    EXPECT_EQ(f.statements(),
              (std::vector<std::string>{"select count([ID]) from system_button_work",
                                        "select * from system_button_work"}));
}

TEST_F(LoaderTest, TheFirstRowTakesTheTemplateAndOneRowMakesNoCopy) {
    WorkbenchRow w;
    w.title = "采购管理";
    w.id = "101";
    w.left = "50", w.top = "60", w.width = "110", w.height = "90";
    w.tooltip = "采购申请到付款";
    f.addWorkbench(w);
    load();
    ASSERT_EQ(console().size(), 1u);
    ImageButton* button = console()[0];
    // The first row fills the template itself, so the box still holds one button and no copy is
    // made.
    EXPECT_EQ(button, c().workbench().consoleTemplate());
    EXPECT_EQ(button->text(), "采购管理");
    EXPECT_EQ(button->accessibleName(), "采购管理");
    // The tag is the id followed by the title.
    EXPECT_EQ(tagOf(button), "101采购管理");
    EXPECT_EQ(button->geometry(), QRect(50, 60, 110, 90));
    EXPECT_EQ(button->toolTip(), "采购申请到付款");
    EXPECT_FALSE(button->isHidden());
}

TEST_F(LoaderTest, FurtherRowsAreCopiesAndOnlyAnUpperCaseYShows) {
    const std::pair<const char*, const char*> rows[] = {{"采购管理", "Y"},
                                                        {"销售管理", "y"},
                                                        {"库存管理", "N"},
                                                        {"生产管理", ""},
                                                        {"财务管理", "Y"}};
    int id = 101;
    for (const auto& [title, visible] : rows) {
        WorkbenchRow w;
        w.title = title;
        w.id = std::to_string(id++);
        w.visible = visible;
        // id has already been incremented, so left is twice the next id: the first row, id 101,
        // gets left 204.
        w.left = std::to_string(id * 2);
        f.addWorkbench(w);
    }
    load();
    const auto buttons = console();
    ASSERT_EQ(buttons.size(), 5u);
    EXPECT_EQ(buttons[0], c().workbench().consoleTemplate());
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_EQ(buttons[i]->text().toStdString(), rows[i].first);
        EXPECT_EQ(buttons[i]->parentWidget(), c().workbench().consoleBox());
        // Only an upper-case "Y" shows a button; "y", "N" and an empty flag all hide it.
        EXPECT_EQ(buttons[i]->isHidden(), std::string(rows[i].second) != "Y") << i;
        // Each copy takes the template's look property.
        EXPECT_EQ(buttons[i]->property("look"),
                  c().workbench().consoleTemplate()->property("look"));
        EXPECT_EQ(tagOf(buttons[i]), std::to_string(101 + i) + rows[i].first);
    }
}

// Only the console button of such a row is skipped: its flow buttons and arrows are placed.
TEST_F(LoaderTest, AWorkbenchIdThatIsNoPositiveNumberSkipsOnlyItsConsoleButton) {
    // Each bad id gets its own page, 2 to 5, with one flow button and one arrow: page 2 gets flow
    // id 101001 and arrow 201001, page 5 gets 104001 and 204001.
    const char* badIds[] = {"0", "abc", "-5", ""};
    for (int page = 2; const char* id : badIds) {
        WorkbenchRow w;
        w.title = std::string("坏") + id;
        w.id = id;
        w.page = std::to_string(page);
        const std::string first = std::to_string(100001 + 1000 * (page - 1));
        w.flowCount = "1", w.flowFirst = first, w.flowLast = first;
        const std::string arrow = std::to_string(200001 + 1000 * (page - 1));
        w.arrowCount = "1", w.arrowFirst = arrow, w.arrowLast = arrow;
        f.addWorkbench(w);
        FlowRow r;
        r.id = first;
        r.page = w.page;
        r.title = std::string("流程") + id;
        f.addFlowButton(r);
        f.addArrow(arrow, w.page, "40", "50", "2");
        ++page;
    }
    WorkbenchRow good;
    good.title = "财务管理", good.id = "109";
    f.addWorkbench(good);
    load();

    // The first row was bad: the template stays as the form has it; the good row is a copy.
    const auto buttons = console();
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(c().workbench().consoleTemplate()->text(), "门诊管理");
    EXPECT_EQ(tagOf(c().workbench().consoleTemplate()), "101");
    EXPECT_FALSE(c().workbench().consoleTemplate()->isHidden());
    EXPECT_EQ(buttons[1]->text(), "财务管理");
    EXPECT_FALSE(buttons[1]->isHidden());
    // Page n + 1 loads into flow box n, so boxes 1 to 4 hold the bad rows' flow buttons and
    // arrows, placed as for any other row.
    for (int n = 1; n <= 4; ++n) {
        const std::string id = badIds[n - 1];
        ASSERT_EQ(flowButtons(n).size(), 1u) << id;
        EXPECT_EQ(flowButtons(n)[0]->text().toStdString(), "流程" + id);
        EXPECT_FALSE(flowButtons(n)[0]->isHidden()) << id;
        ASSERT_EQ(arrows(n).size(), 1u) << id;
        EXPECT_FALSE(arrows(n)[0]->isHidden()) << id;
        EXPECT_EQ(arrows(n)[0]->pos(), QPoint(40, 50)) << id;
    }
}

TEST_F(LoaderTest, ARoleMayNotStartModulesItWasNotGranted) {
    // zhang's role is granted only the second of the three modules.
    f.logIn("zhang", "销售员");
    f.grant("销售员", "采购订单");
    WorkbenchRow w;
    w.flowCount = "3", w.flowFirst = "101001", w.flowLast = "101003";
    f.addWorkbench(w);
    const char* modules[] = {"采购申请", "采购订单", "采购入库"};
    for (int k = 0; k < 3; ++k) {
        FlowRow r;
        r.id = std::to_string(101001 + k);
        r.title = modules[k];
        r.module = modules[k];
        f.addFlowButton(r);
    }
    f.markStatements();
    load();
    const auto buttons = flowButtons(1);
    ASSERT_EQ(buttons.size(), 3u);
    // Modules that were not granted stay visible but disabled.
    EXPECT_FALSE(buttons[0]->isEnabled());
    EXPECT_TRUE(buttons[1]->isEnabled());
    EXPECT_FALSE(buttons[2]->isEnabled());
    for (ImageButton* b : buttons) EXPECT_FALSE(b->isHidden());
    // A disabled button emits no click, so only the second button reaches the flow route.
    buttons[0]->click();
    buttons[1]->click();
    EXPECT_EQ(flowClicks, (std::vector<QAbstractButton*>{buttons[1]}));

    const auto statements = f.statements();
    // The grant check runs one count per module, with the role and module name in its condition.
    EXPECT_NE(std::find(statements.begin(), statements.end(),
                        "select count([ID]) from system_soft_limit where [角色策略]='销售员' and "
                        "[模块名称]='采购申请';"),
              statements.end());
    // Loading only reads: no statement starts with insert or update.
    for (const std::string& s : statements) {
        EXPECT_EQ(s.rfind("insert", 0), std::string::npos) << s;
        EXPECT_EQ(s.rfind("update", 0), std::string::npos) << s;
    }
}

TEST_F(LoaderTest, TheAdministratorAndTheDefaultRoleMayStartEveryModule) {
    WorkbenchRow w;
    w.flowCount = "2", w.flowFirst = "101001", w.flowLast = "101002";
    f.addWorkbench(w);
    for (const char* id : {"101001", "101002"}) {
        FlowRow r;
        r.id = id;
        r.title = std::string("流程") + id;
        r.module = "未授权模块";
        f.addFlowButton(r);
    }
    // For the built-in administrator the grant table is never queried, and every button is enabled
    // even though the module was never granted.
    load();  // manager, the built-in administrator
    for (ImageButton* b : flowButtons(1)) EXPECT_TRUE(b->isEnabled());
    for (const std::string& s : f.statements())
        EXPECT_EQ(s.find("system_soft_limit"), std::string::npos) << s;

    // The 默认权限 role also gets every module enabled without any grant.
    f.logIn("wang", "默认权限");
    load();
    for (ImageButton* b : flowButtons(1)) EXPECT_TRUE(b->isEnabled());
}

// Images are decoded once per computer: the first start stores them in the caches, later starts
// take them from there, whatever the database holds by then.
TEST_F(LoaderTest, AColdStartFillsTheCachesAndAWarmStartReadsThem) {
    // Three distinct images, one of them in another format, so a mix-up between normal, hot and
    // disabled would show.
    const std::string red = test::imageFile("PNG", 0xFF0000);
    const std::string green = test::imageFile("PNG", 0x00FF00);
    const std::string blue = test::imageFile("JPG", 0x0000FF);
    WorkbenchRow w;
    w.normal = test::hexOf(red), w.hot = test::hexOf(green), w.disabled = test::hexOf(blue);
    w.flowCount = "2", w.flowFirst = "101001", w.flowLast = "101002";
    f.addWorkbench(w);
    FlowRow r;
    r.id = "101001";
    r.title = "采购申请";
    r.normal = test::hexOf(green);
    f.addFlowButton(r);
    r.id = "101002";
    r.title = "采购订单";
    r.normal = "";  // empty images are cached too
    f.addFlowButton(r);

    load();
    // The button holds the decoded bytes, equal to the image files themselves.
    EXPECT_EQ(console()[0]->images(), (ButtonImages{red, green, blue}));
    EXPECT_EQ(flowButtons(1)[0]->images(), (ButtonImages{green, {}, {}}));
    const auto workbenchCache = f.dir() / "lib" / "kverpbutim.dat";
    const auto flowCache = f.dir() / "lib" / "kvliubutim.dat";
    TableFile file;
    ASSERT_TRUE(file.open(workbenchCache, settingsFor(f.dir()).recordPassword));
    // One record for the one workbench; the flow cache holds two, the empty images included.
    EXPECT_EQ(file.recordCount(), 1);
    ASSERT_TRUE(file.open(flowCache, settingsFor(f.dir()).recordPassword));
    EXPECT_EQ(file.recordCount(), 2);
    file.close();

    // The database's images change; a warm start does not look at them.
    f.run("update system_button_work set [通常图片]='" + test::hexOf(blue) + "'");
    f.run("update system_button_modea set [通常图片]='" + test::hexOf(red) + "'");
    load();
    // The warm start still shows the first images, not the updated ones.
    EXPECT_EQ(console()[0]->images(), (ButtonImages{red, green, blue}));
    EXPECT_EQ(flowButtons(1)[0]->images(), (ButtonImages{green, {}, {}}));
    EXPECT_EQ(flowButtons(1)[1]->images(), ButtonImages{});
    ASSERT_TRUE(file.open(flowCache, settingsFor(f.dir()).recordPassword));
    EXPECT_EQ(file.recordCount(), 2);  // nothing stored twice
    file.close();

    // Without the caches the new images show at the next start.
    std::filesystem::remove(workbenchCache);
    std::filesystem::remove(flowCache);
    load();
    // With both caches gone, the updated normal images show and the hot and disabled images are
    // unchanged.
    EXPECT_EQ(console()[0]->images(), (ButtonImages{blue, green, blue}));
    EXPECT_EQ(flowButtons(1)[1]->images(), (ButtonImages{red, {}, {}}));
}

// A damaged cache is kept aside and a new one made, so the next start reads the images from it.
TEST_F(LoaderTest, ADamagedCacheIsReplacedAndNothingFails) {
    // A cache file holding plain text fails to open, so the loader sets it aside and writes a new
    // one.
    test::writeFile(f.dir() / "lib" / "kverpbutim.dat", "damaged");
    const std::string red = test::imageFile("PNG", 0xFF0000);
    WorkbenchRow w;
    w.normal = test::hexOf(red);
    f.addWorkbench(w);
    load();
    // The image still shows, decoded from the database.
    EXPECT_EQ(console()[0]->images().normal, red);
    EXPECT_EQ(test::readFile(f.dir() / "lib" / "kverpbutim.dat.damaged"), "damaged");
    TableFile file;
    ASSERT_TRUE(file.open(f.dir() / "lib" / "kverpbutim.dat", settingsFor(f.dir()).recordPassword));
    // The new cache holds the one record stored during this load.
    EXPECT_EQ(file.recordCount(), 1);
}

TEST_F(LoaderTest, TheLoadingWindowCountsTheWorkbenches) {
    for (int i = 0; i < 3; ++i) {
        WorkbenchRow w;
        w.id = std::to_string(101 + i);
        f.addWorkbench(w);
    }
    // Three rows advance the bar three steps from 0.
    EXPECT_EQ(loadCounting()->progressPosition(), 3);
}

// The progress bar's maximum is the number of workbench rows, those that place no button too.
TEST_F(LoaderTest, TheLoadingWindowsMaximumIsTheNumberOfWorkbenches) {
    // "abc" is no positive number, so it places no console button, yet its row still counts.
    for (const char* id : {"101", "102", "abc", "104", "105", "106", "107"}) {
        WorkbenchRow w;
        w.id = id;
        f.addWorkbench(w);
    }
    const std::unique_ptr<LoadingWindow> loading = loadCounting();
    auto* bar = loading->findChild<QProgressBar*>("进度条1");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->maximum(), 7);
    // All seven rows advance the bar, which ends at its maximum.
    EXPECT_EQ(bar->value(), 7);
}
