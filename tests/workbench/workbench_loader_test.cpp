// Loading the workbench into the real main window's templates, offscreen, from real SQLite
// databases through the SQLite3 ODBC driver.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QProgressBar>
#include <memory>
#include <tuple>

#include "config/settings.h"
#include "platform/table_file.h"
#include "shell/main_window.h"
#include "support/temp_dir.h"
#include "workbench/arrow_images.h"
#include "workbench/control_tags.h"
#include "workbench/image_button.h"
#include "workbench/workbench_fixture.h"
#include "workbench/workbench_loader.h"

using namespace atrium;
using test::FlowRow;
using test::WorkbenchRow;

namespace {

struct LoaderTest : testing::Test {
    test::WorkbenchFixture f;
    std::unique_ptr<MainWindow> window;
    std::vector<QAbstractButton*> workbenchClicks, flowClicks;

    const MainWindowControls& c() const { return window->controls(); }

    // A new main window with the workbench loaded into it, as a start of the program does;
    // statements() gives what the driver received from then on.
    void load() {
        f.markStatements();
        window = std::make_unique<MainWindow>(f.dir());
        WorkbenchClickRoutes routes;
        routes.workbench = [this](QAbstractButton* b) { workbenchClicks.push_back(b); };
        routes.flow = [this](QAbstractButton* b) { flowClicks.push_back(b); };
        loadWorkbench(f.db, window.get(), qobject_cast<ImageButton*>(c().真_工作台), nullptr,
                      routes);
    }

    // The image buttons of a page box, in creation order (the templates first).
    static std::vector<ImageButton*> buttonsIn(const QWidget* box) {
        std::vector<ImageButton*> out;
        for (ImageButton* b : box->findChildren<ImageButton*>(Qt::FindDirectChildrenOnly))
            out.push_back(b);
        return out;
    }
    std::vector<ImageButton*> console() const { return buttonsIn(c().医院_控制台图片框); }
    // The flow buttons of flow page box n (1 to 15): its template and the copies, no arrows.
    std::vector<ImageButton*> flowButtons(int n) const {
        std::vector<ImageButton*> out;
        for (ImageButton* b : buttonsIn(c().工作台图片框[n - 1]))
            if (b != c().真_流程箭头[n - 1] && tagNumberOf(controlTag(b).toStdString()) < 200000)
                out.push_back(b);
        return out;
    }
    std::vector<ImageButton*> arrows(int n) const {
        std::vector<ImageButton*> out;
        for (ImageButton* b : buttonsIn(c().工作台图片框[n - 1]))
            if (tagNumberOf(controlTag(b).toStdString()) >= 200000) out.push_back(b);
        return out;
    }

    // A purchasing workbench on page 2 whose flow buttons are 101001 to 101000 + count, with
    // one flow row, 101001 采购申请.
    void addPurchaseFlow(const std::string& flowTable, const std::string& count) {
        WorkbenchRow w;
        w.flowTable = flowTable;
        w.flowCount = count, w.flowFirst = "101001", w.flowLast = "10100" + count;
        f.addWorkbench(w);
        FlowRow r;
        r.id = "101001";
        r.title = "采购申请";
        f.addFlowButton(r);
    }

    // A purchasing workbench on page 2 with flow buttons 101001 to `last`, and a sales
    // workbench on `salesPage` with the one flow button `salesId`.
    void addTwoFlowWorkbenches(const std::string& count, const std::string& last,
                               const std::string& salesPage, const std::string& salesId) {
        WorkbenchRow a, b;
        a.flowCount = count, a.flowFirst = "101001", a.flowLast = last;
        b.title = "销售管理", b.id = "102", b.page = salesPage;
        b.flowCount = "1", b.flowFirst = salesId, b.flowLast = salesId;
        f.addWorkbench(a);
        f.addWorkbench(b);
    }

    // A sales workbench on page 3 (box 2) whose flow buttons are 102001 to 102000 + count.
    void addSalesFlow(int count, const std::string& countText) {
        WorkbenchRow w;
        w.title = "销售管理";
        w.id = "102";
        w.page = "3";
        w.flowCount = countText;
        w.flowFirst = "102001";
        w.flowLast = "102005";
        f.addWorkbench(w);
        for (int k = 1; k <= count; ++k) {
            FlowRow r;
            r.id = std::to_string(102000 + k);
            r.page = "3";
            r.left = std::to_string(10 * k);
            r.title = "步骤" + std::to_string(k);
            r.module = r.title;
            f.addFlowButton(r);
        }
    }
};

std::string tagOf(const QWidget* w) {
    return controlTag(w).toStdString();
}

}  // namespace

TEST_F(LoaderTest, AnEmptyTableLeavesTheTemplateAsTheFormDefinesIt) {
    load();
    ASSERT_EQ(console().size(), 1u);
    EXPECT_EQ(c().真_工作台->text(), "门诊管理");
    EXPECT_EQ(tagOf(c().真_工作台), "101");
    EXPECT_FALSE(c().真_工作台->isHidden());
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
    EXPECT_EQ(button, c().真_工作台);
    EXPECT_EQ(button->text(), "采购管理");
    EXPECT_EQ(button->accessibleName(), "采购管理");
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
        w.left = std::to_string(id * 2);
        f.addWorkbench(w);
    }
    load();
    const auto buttons = console();
    ASSERT_EQ(buttons.size(), 5u);
    EXPECT_EQ(buttons[0], c().真_工作台);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_EQ(buttons[i]->text().toStdString(), rows[i].first);
        EXPECT_EQ(buttons[i]->parentWidget(), c().医院_控制台图片框);
        EXPECT_EQ(buttons[i]->isHidden(), std::string(rows[i].second) != "Y") << i;
        EXPECT_EQ(buttons[i]->property("look"), c().真_工作台->property("look"));
        EXPECT_EQ(tagOf(buttons[i]), std::to_string(101 + i) + rows[i].first);
    }
}

// Only the console button of such a row is skipped: its flow buttons and arrows are placed.
TEST_F(LoaderTest, AWorkbenchIdThatIsNoPositiveNumberSkipsOnlyItsConsoleButton) {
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
    EXPECT_EQ(c().真_工作台->text(), "门诊管理");
    EXPECT_EQ(tagOf(c().真_工作台), "101");
    EXPECT_FALSE(c().真_工作台->isHidden());
    EXPECT_EQ(buttons[1]->text(), "财务管理");
    EXPECT_FALSE(buttons[1]->isHidden());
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

TEST_F(LoaderTest, FiveFlowButtonsNumbered102001To102005OnTheSalesPage) {
    addSalesFlow(5, "5");
    load();
    const auto buttons = flowButtons(2);
    ASSERT_EQ(buttons.size(), 5u);
    EXPECT_EQ(buttons[0], c().真_流程按钮[1]);
    for (int k = 1; k <= 5; ++k) {
        ImageButton* b = buttons[static_cast<std::size_t>(k - 1)];
        const std::string title = "步骤" + std::to_string(k);
        EXPECT_EQ(tagOf(b), std::to_string(102000 + k) + title);
        EXPECT_EQ(b->text().toStdString(), title);
        EXPECT_EQ(b->geometry(), QRect(10 * k, 6, 95, 80));
        EXPECT_EQ(b->parentWidget()->objectName(), "销售_工作台图片框");
        EXPECT_FALSE(b->isHidden());
        EXPECT_TRUE(b->isEnabled());
    }
}

TEST_F(LoaderTest, ACountThatDoesNotMatchTheIdsGivesNoFlowButtons) {
    addSalesFlow(5, "4");
    load();
    const auto buttons = flowButtons(2);
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(tagOf(buttons[0]), "102001");
    EXPECT_TRUE(buttons[0]->text().isEmpty());
    ASSERT_EQ(console().size(), 1u);
    EXPECT_EQ(console()[0]->text(), "销售管理");  // the workbench button is placed all the same
}

TEST_F(LoaderTest, AFirstIdThatIsNoTemplatesTagGivesNoFlowButtons) {
    WorkbenchRow w;
    w.flowCount = "2", w.flowFirst = "101002", w.flowLast = "101003";
    w.arrowCount = "1", w.arrowFirst = "101001", w.arrowLast = "101001";  // a button template
    f.addWorkbench(w);
    load();
    EXPECT_EQ(flowButtons(1).size(), 1u);
    EXPECT_EQ(tagOf(c().真_流程按钮[0]), "101001");
    EXPECT_TRUE(c().真_流程按钮[0]->text().isEmpty());
    EXPECT_TRUE(arrows(1).size() == 1u && arrows(1)[0]->isHidden());
}

TEST_F(LoaderTest, TheFlowRowsAreAskedForByIdAndPageAsTheDriverReceivesThem) {
    WorkbenchRow w;
    w.flowCount = "3", w.flowFirst = "101001", w.flowLast = "101003";
    f.addWorkbench(w);
    for (const char* id : {"101003", "101001", "101002"}) {
        FlowRow r;
        r.id = id;
        r.title = std::string("流程") + id;
        f.addFlowButton(r);
    }
    load();
    EXPECT_EQ(
        f.statements(),
        (std::vector<std::string>{
            "select count([ID]) from system_button_work",
            "select * from system_button_work",
            "select [流程身份证] from system_button_modea where [流程子夹]='2'",
            "select * from system_button_modea where [流程身份证]='101001' and [流程子夹]='2';",
            "select * from system_button_modea where [流程身份证]='101002' and [流程子夹]='2';",
            "select * from system_button_modea where [流程身份证]='101003' and [流程子夹]='2';",
        }));
    EXPECT_EQ(flowButtons(1).size(), 3u);
}

// A page of more than 1000 buttons gives its later copies the numbers of the next page's
// template; the template lookup still finds the form's template (it comes first in the
// window), so that page is built from it, in its own page box.
TEST_F(LoaderTest, APageBeyondItsThousandIdsLeavesTheNextTemplateToItsPage) {
    addTwoFlowWorkbenches("1001", "102001", "3", "102001");
    for (const auto& [id, page, title] :
         {std::tuple{"101001", "2", "采购申请"}, std::tuple{"102001", "2", "采购第一千零一"},
          std::tuple{"102001", "3", "销售报价"}}) {
        FlowRow r;
        r.id = id;
        r.page = page;
        r.title = title;
        f.addFlowButton(r);
    }
    load();
    std::vector<std::string> tags;
    for (ImageButton* button : flowButtons(1)) tags.push_back(tagOf(button));
    EXPECT_EQ(tags, (std::vector<std::string>{"101001采购申请", "102001采购第一千零一"}));
    EXPECT_EQ(c().真_流程按钮[1]->text(), "销售报价");
    EXPECT_EQ(tagOf(c().真_流程按钮[1]), "102001销售报价");
    EXPECT_EQ(buttonsIn(c().工作台图片框[1]).size(), 2u);
}

// Only ids the flow table holds get a copy; the template, the first id, is placed in any case
// and without a row becomes an empty hidden button.
TEST_F(LoaderTest, AFlowIdWithoutARowGetsNoButton) {
    addPurchaseFlow("system_button_modea", "4");
    FlowRow r;
    r.id = "101003";
    r.title = "采购入库";
    f.addFlowButton(r);
    r.id = "101002";
    r.page = "5";  // another page's row
    f.addFlowButton(r);
    load();
    auto buttons = flowButtons(1);
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(tagOf(buttons[0]), "101001采购申请");
    EXPECT_EQ(tagOf(buttons[1]), "101003采购入库");
    EXPECT_FALSE(buttons[1]->isHidden());

    f.run("delete from system_button_modea where [流程身份证]='101001'");
    load();
    buttons = flowButtons(1);
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_TRUE(buttons[0]->isHidden());
    EXPECT_EQ(buttons[0]->geometry(), QRect(0, 0, 0, 0));
    EXPECT_TRUE(buttons[0]->text().isEmpty());
    EXPECT_EQ(tagOf(buttons[0]), "101001");
    EXPECT_EQ(tagOf(buttons[1]), "101003采购入库");
}

// A typing slip in the count (a thousand million, with a matching last id) costs no more than
// the rows the tables hold.
TEST_F(LoaderTest, AHugeCountPlacesOnlyTheRowsTheTablesHold) {
    WorkbenchRow w;
    w.flowCount = "1000000000", w.flowFirst = "101001", w.flowLast = "1000101000";
    w.arrowCount = "1000000000", w.arrowFirst = "201001", w.arrowLast = "1000201000";
    f.addWorkbench(w);
    for (const char* id : {"101001", "101002", "101500", "101999"}) {
        FlowRow r;
        r.id = id;
        r.title = std::string("流程") + id;
        f.addFlowButton(r);
    }
    for (const char* id : {"201001", "201007"}) f.addArrow(id, "2", "1", "2", "1");
    f.addArrow("201002", "3", "1", "2", "1");  // another page
    load();
    std::vector<std::string> tags;
    for (ImageButton* b : flowButtons(1)) tags.push_back(tagOf(b));
    EXPECT_EQ(tags, (std::vector<std::string>{"101001流程101001", "101002流程101002",
                                              "101500流程101500", "101999流程101999"}));
    tags.clear();
    for (ImageButton* a : arrows(1)) tags.push_back(tagOf(a));
    EXPECT_EQ(tags, (std::vector<std::string>{"201001", "201007"}));
}

TEST_F(LoaderTest, AFlowTableNameThatWouldChangeTheStatementReadsAsARejectedQuery) {
    addPurchaseFlow("system_button_modea where 1=1 --", "1");
    load();
    EXPECT_EQ(f.statements().size(), 2u);
    EXPECT_TRUE(c().真_流程按钮[0]->isHidden());
    EXPECT_TRUE(c().真_流程按钮[0]->text().isEmpty());
}

TEST_F(LoaderTest, ArrowsStandAtTheirPlacesWithThePictureOfTheirDirection) {
    WorkbenchRow w;
    w.arrowCount = "7", w.arrowFirst = "201001", w.arrowLast = "201007";
    f.addWorkbench(w);
    const char* directions[] = {"1", "2", "3", "4", "9", ""};
    for (int k = 0; k < 6; ++k)
        f.addArrow(std::to_string(201001 + k), "2", std::to_string(100 + k), std::to_string(50 + k),
                   directions[k]);
    f.markStatements();
    load();
    const auto placed = arrows(1);
    // The 7th has no row: it gets no arrow.
    ASSERT_EQ(placed.size(), 6u);
    EXPECT_EQ(placed[0], c().真_流程箭头[0]);
    for (int k = 0; k < 6; ++k) {
        ImageButton* a = placed[static_cast<std::size_t>(k)];
        const std::string picture = arrowImage(directions[k]);
        EXPECT_EQ(tagOf(a), std::to_string(201001 + k));
        EXPECT_FALSE(a->isHidden()) << k;
        EXPECT_EQ(a->size(), QSize(28, 28)) << k;
        EXPECT_EQ(a->images(), (ButtonImages{picture, {}, picture})) << k;
        EXPECT_TRUE(a->text().isEmpty());
        EXPECT_TRUE(a->toolTip().isEmpty());
        EXPECT_EQ(a->pos(), QPoint(100 + k, 50 + k)) << k;
    }
    EXPECT_NE(arrowImage("1"), arrowImage("2"));
    EXPECT_NE(arrowImage("3"), arrowImage("4"));
    EXPECT_EQ(f.statements()[2], "select [箭头身份证] from system_button_jt where [流程子夹]='2'");
    EXPECT_EQ(f.statements()[3],
              "select * from system_button_jt where [箭头身份证]='201001' and [流程子夹]='2';");
    // Arrows are not buttons to click.
    placed[1]->click();
    EXPECT_TRUE(flowClicks.empty());
    EXPECT_TRUE(workbenchClicks.empty());
}

TEST_F(LoaderTest, TheBuiltInArrowPicturesAre24By24Jpeg) {
    for (const char* direction : {"1", "2", "3", "4"}) {
        const std::string bytes = arrowImage(direction);
        ASSERT_GT(bytes.size(), 3u);
        EXPECT_EQ(bytes.substr(0, 3), "\xFF\xD8\xFF");
        QImage image;
        ASSERT_TRUE(image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                                       static_cast<int>(bytes.size())));
        EXPECT_EQ(image.size(), QSize(24, 24));
    }
}

TEST_F(LoaderTest, ClicksReachTheirHandlersWithTheClickedButton) {
    WorkbenchRow a, b;
    a.flowCount = "2", a.flowFirst = "101001", a.flowLast = "101002";
    b.title = "销售管理", b.id = "102", b.page = "3";
    f.addWorkbench(a);
    f.addWorkbench(b);
    for (const char* id : {"101001", "101002"}) {
        FlowRow r;
        r.id = id;
        r.title = std::string("流程") + id;
        f.addFlowButton(r);
    }
    load();
    console()[1]->click();
    console()[0]->click();
    EXPECT_EQ(workbenchClicks, (std::vector<QAbstractButton*>{console()[1], console()[0]}));
    flowButtons(1)[1]->click();
    EXPECT_EQ(flowClicks, (std::vector<QAbstractButton*>{flowButtons(1)[1]}));
}

// Two workbenches whose flow ids coincide share the page's template: one click on it is one
// click for its handler (one module start), however many pages placed it.
TEST_F(LoaderTest, ASharedTemplateHandsEachClickOnOnce) {
    addTwoFlowWorkbenches("2", "101002", "5", "101001");
    for (const char* page : {"2", "5"}) {
        for (const char* id : {"101001", "101002"}) {
            FlowRow r;
            r.id = id;
            r.page = page;
            r.title = std::string("流程") + id;
            f.addFlowButton(r);
        }
    }
    load();
    c().真_流程按钮[0]->click();
    EXPECT_EQ(flowClicks, (std::vector<QAbstractButton*>{c().真_流程按钮[0]}));
    flowClicks.clear();
    flowButtons(1)[1]->click();
    EXPECT_EQ(flowClicks.size(), 1u);
}

// A flow row shows its button only for an upper-case Y; every button carries its row's tooltip.
TEST_F(LoaderTest, FlowButtonsShowOnlyForYAndCarryTheirTooltips) {
    const std::pair<const char*, const char*> rows[] = {
        {"Y", "申请采购物料"}, {"y", "下采购订单"}, {"N", ""}, {"", "入库"}, {" Y", "付款"}};
    WorkbenchRow w;
    w.flowCount = "5", w.flowFirst = "101001", w.flowLast = "101005";
    f.addWorkbench(w);
    for (int k = 0; k < 5; ++k) {
        FlowRow r;
        r.id = std::to_string(101001 + k);
        r.title = "流程" + std::to_string(k);
        r.visible = rows[k].first;
        r.tooltip = rows[k].second;
        f.addFlowButton(r);
    }
    load();
    const auto buttons = flowButtons(1);
    ASSERT_EQ(buttons.size(), 5u);
    for (std::size_t k = 0; k < 5; ++k) {
        EXPECT_EQ(buttons[k]->isHidden(), std::string(rows[k].first) != "Y") << k;
        EXPECT_EQ(buttons[k]->toolTip().toStdString(), rows[k].second) << k;
        EXPECT_EQ(buttons[k]->text().toStdString(), "流程" + std::to_string(k));
    }
}

// Schema-qualified names of the flow and arrow tables reach the server as they stand.
TEST_F(LoaderTest, SchemaQualifiedFlowAndArrowTablesAreRead) {
    WorkbenchRow w;
    w.flowTable = "main.system_button_modea";
    w.arrowTable = "main.system_button_jt";
    w.flowCount = "1", w.flowFirst = "101001", w.flowLast = "101001";
    w.arrowCount = "1", w.arrowFirst = "201001", w.arrowLast = "201001";
    f.addWorkbench(w);
    FlowRow r;
    r.id = "101001";
    r.title = "采购申请";
    f.addFlowButton(r);
    f.addArrow("201001", "2", "70", "80", "3");
    load();
    EXPECT_EQ(c().真_流程按钮[0]->text(), "采购申请");
    EXPECT_FALSE(c().真_流程按钮[0]->isHidden());
    EXPECT_EQ(c().真_流程箭头[0]->pos(), QPoint(70, 80));
    EXPECT_EQ(qobject_cast<ImageButton*>(c().真_流程箭头[0])->images().normal, arrowImage("3"));
}

TEST_F(LoaderTest, ARoleMayNotStartModulesItWasNotGranted) {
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
    EXPECT_FALSE(buttons[0]->isEnabled());
    EXPECT_TRUE(buttons[1]->isEnabled());
    EXPECT_FALSE(buttons[2]->isEnabled());
    for (ImageButton* b : buttons) EXPECT_FALSE(b->isHidden());
    buttons[0]->click();
    buttons[1]->click();
    EXPECT_EQ(flowClicks, (std::vector<QAbstractButton*>{buttons[1]}));

    const auto statements = f.statements();
    EXPECT_NE(std::find(statements.begin(), statements.end(),
                        "select count([ID]) from system_soft_limit where [角色策略]='销售员' and "
                        "[模块名称]='采购申请';"),
              statements.end());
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
    load();  // manager, the built-in administrator
    for (ImageButton* b : flowButtons(1)) EXPECT_TRUE(b->isEnabled());
    for (const std::string& s : f.statements())
        EXPECT_EQ(s.find("system_soft_limit"), std::string::npos) << s;

    f.logIn("wang", "默认权限");
    load();
    for (ImageButton* b : flowButtons(1)) EXPECT_TRUE(b->isEnabled());
}

// Images are decoded once per computer: the first start stores them in the caches, later starts
// take them from there, whatever the database holds by then.
TEST_F(LoaderTest, AColdStartFillsTheCachesAndAWarmStartReadsThem) {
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
    EXPECT_EQ(console()[0]->images(), (ButtonImages{red, green, blue}));
    EXPECT_EQ(flowButtons(1)[0]->images(), (ButtonImages{green, {}, {}}));
    const auto workbenchCache = f.dir() / "lib" / "kverpbutim.dat";
    const auto flowCache = f.dir() / "lib" / "kvliubutim.dat";
    TableFile file;
    ASSERT_TRUE(file.open(workbenchCache, settingsFor(f.dir()).recordPassword));
    EXPECT_EQ(file.recordCount(), 1);
    ASSERT_TRUE(file.open(flowCache, settingsFor(f.dir()).recordPassword));
    EXPECT_EQ(file.recordCount(), 2);
    file.close();

    // The database's images change; a warm start does not look at them.
    f.run("update system_button_work set [通常图片]='" + test::hexOf(blue) + "'");
    f.run("update system_button_modea set [通常图片]='" + test::hexOf(red) + "'");
    load();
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
    EXPECT_EQ(console()[0]->images(), (ButtonImages{blue, green, blue}));
    EXPECT_EQ(flowButtons(1)[1]->images(), (ButtonImages{red, {}, {}}));
}

// A damaged cache is kept aside and a new one made, so the next start reads the images from it.
TEST_F(LoaderTest, ADamagedCacheIsReplacedAndNothingFails) {
    test::writeFile(f.dir() / "lib" / "kverpbutim.dat", "damaged");
    const std::string red = test::imageFile("PNG", 0xFF0000);
    WorkbenchRow w;
    w.normal = test::hexOf(red);
    f.addWorkbench(w);
    load();
    EXPECT_EQ(console()[0]->images().normal, red);
    EXPECT_EQ(test::readFile(f.dir() / "lib" / "kverpbutim.dat.damaged"), "damaged");
    TableFile file;
    ASSERT_TRUE(file.open(f.dir() / "lib" / "kverpbutim.dat", settingsFor(f.dir()).recordPassword));
    EXPECT_EQ(file.recordCount(), 1);
}

TEST_F(LoaderTest, TheLoadingWindowCountsTheWorkbenches) {
    for (int i = 0; i < 3; ++i) {
        WorkbenchRow w;
        w.id = std::to_string(101 + i);
        f.addWorkbench(w);
    }
    window = std::make_unique<MainWindow>(f.dir());
    QPointer<LoadingWindow> loading = new LoadingWindow(window.get());
    loading->setProgressMaximum(100);
    loading->setProgressPosition(0);
    loadWorkbench(f.db, window.get(), qobject_cast<ImageButton*>(c().真_工作台), loading, {});
    EXPECT_EQ(loading->progressPosition(), 3);
    delete loading;
}

// The progress bar's maximum is the number of workbench rows, those that place no button too.
TEST_F(LoaderTest, TheLoadingWindowsMaximumIsTheNumberOfWorkbenches) {
    for (const char* id : {"101", "102", "abc", "104", "105", "106", "107"}) {
        WorkbenchRow w;
        w.id = id;
        f.addWorkbench(w);
    }
    window = std::make_unique<MainWindow>(f.dir());
    QPointer<LoadingWindow> loading = new LoadingWindow(window.get());
    auto* bar = loading->findChild<QProgressBar*>("进度条1");
    ASSERT_NE(bar, nullptr);
    loading->setProgressMaximum(100);
    loading->setProgressPosition(0);
    loadWorkbench(f.db, window.get(), qobject_cast<ImageButton*>(c().真_工作台), loading, {});
    EXPECT_EQ(bar->maximum(), 7);
    EXPECT_EQ(bar->value(), 7);
    delete loading;
}
