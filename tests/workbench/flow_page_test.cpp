// Flow pages loaded into the real main window's templates: flow buttons, arrows and their
// clicks, offscreen, from real SQLite databases through the SQLite3 ODBC driver.
#include "workbench/loader_fixture.h"

using namespace atrium;
using test::FlowRow;
using test::LoaderTest;
using test::tagOf;
using test::WorkbenchRow;

// Five steps on the sales page: copy k gets tag 102000 + k followed by its title, so k = 3 gives
// "102003步骤3". It stands at x = 10 * k, e.g. 30, on the page box of the template it copies.
TEST_F(LoaderTest, FiveFlowButtonsNumbered102001To102005OnTheSalesPage) {
    addSalesFlow(5, "5");
    load();
    const auto buttons = flowButtons(2);
    ASSERT_EQ(buttons.size(), 5u);
    // The first button returned is the template itself, filled in, not a copy of it.
    EXPECT_EQ(buttons[0], c().workbench().templates()[1].button);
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

// A count of 4 against the five ids the range spans makes no copies. The template keeps its bare
// tag and no caption, while the console still gets its workbench button.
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

// 101002 is no template's tag, so no flow copies are made and the page holds only its untouched
// template. The arrow range starts at a button template's tag, so the one arrow present stays
// hidden.
TEST_F(LoaderTest, AFirstIdThatIsNoTemplatesTagGivesNoFlowButtons) {
    WorkbenchRow w;
    w.flowCount = "2", w.flowFirst = "101002", w.flowLast = "101003";
    w.arrowCount = "1", w.arrowFirst = "101001", w.arrowLast = "101001";  // a button template
    f.addWorkbench(w);
    load();
    EXPECT_EQ(flowButtons(1).size(), 1u);
    EXPECT_EQ(tagOf(c().workbench().templates()[0].button), "101001");
    EXPECT_TRUE(c().workbench().templates()[0].button->text().isEmpty());
    EXPECT_TRUE(arrows(1).size() == 1u && arrows(1)[0]->isHidden());
}

// Rows are inserted out of order, yet the per-id queries run in ascending id order after the two
// work-table reads and the id list. Each filters on the page '2' the workbench row carries, and
// only the per-id statements end in a semicolon.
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
    // All three ids have rows, so the page gets the template plus two copies.
    EXPECT_EQ(flowButtons(1).size(), 3u);
}

// A page of more than 1000 buttons gives its later copies the numbers of the next page's
// template; the template lookup still finds the form's template (it comes first in the
// window), so that page is built from it, in its own page box.
TEST_F(LoaderTest, APageBeyondItsThousandIdsLeavesTheNextTemplateToItsPage) {
    // The first page's range runs 1001 ids from 101001 and so ends on 102001, the second page's
    // template tag. Its last copy takes that id, while the second template is still filled from
    // page 3's row.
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
    EXPECT_EQ(c().workbench().templates()[1].button->text(), "销售报价");
    EXPECT_EQ(tagOf(c().workbench().templates()[1].button), "102001销售报价");
    EXPECT_EQ(buttonsIn(c().workbench().templates()[1].box).size(), 2u);
}

// Only ids the flow table holds get a copy; the template, the first id, is placed in any case
// and without a row becomes an empty hidden button.
TEST_F(LoaderTest, AFlowIdWithoutARowGetsNoButton) {
    // Of ids 101001 to 101004, 101002's row belongs to page 5 and 101004 has none. Only the
    // template and 101003 appear.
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

    // Deleting the template's own row leaves it in the list, but hidden at a zero rectangle with
    // no caption and its bare tag.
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
    // A count of a thousand million places only the four flow rows and the two page-2 arrows that
    // exist. 201002, on page 3, is left out.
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
    // Arrow tags are the bare ids, with no title after them.
    EXPECT_EQ(tags, (std::vector<std::string>{"201001", "201007"}));
}

// The table name carries extra words, so only the two work-table reads reach the driver. The
// template is then hidden and captionless, as with a failed query.
TEST_F(LoaderTest, AFlowTableNameThatWouldChangeTheStatementReadsAsARejectedQuery) {
    addPurchaseFlow("system_button_modea where 1=1 --", "1");
    load();
    EXPECT_EQ(f.statements().size(), 2u);
    EXPECT_TRUE(c().workbench().templates()[0].button->isHidden());
    EXPECT_TRUE(c().workbench().templates()[0].button->text().isEmpty());
}

// Seven arrows are counted but six have rows, including the direction values "9" and "". Each
// arrow is 28 x 28 at its row's x and y, so k = 2 stands at (102, 52). It shows its direction's
// picture as its normal and disabled image and has no hot image.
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
    EXPECT_EQ(placed[0], c().workbench().templates()[0].arrow);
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
    // Distinct pictures per direction show the direction value actually selects the image.
    EXPECT_NE(arrowImage("1"), arrowImage("2"));
    EXPECT_NE(arrowImage("3"), arrowImage("4"));
    // After the two work-table reads, the arrow queries follow the same shape as the flow queries:
    // an id list for the page, then one select per id.
    EXPECT_EQ(f.statements()[2], "select [箭头身份证] from system_button_jt where [流程子夹]='2'");
    EXPECT_EQ(f.statements()[3],
              "select * from system_button_jt where [箭头身份证]='201001' and [流程子夹]='2';");
    // Arrows are not buttons to click.
    placed[1]->click();
    // Neither click list grows, so arrows are not wired to either handler.
    EXPECT_TRUE(flowClicks.empty());
    EXPECT_TRUE(workbenchClicks.empty());
}

// Each built-in picture starts with the JPEG start-of-image bytes and decodes to 24 x 24, which
// fits inside the 28 x 28 arrow.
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

// Clicks are recorded in the order they happen, here the second console button before the first,
// each as the button clicked.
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
    // Both workbenches' ranges start at 101001, so one template serves both pages. A click on it,
    // or on a copy, is recorded exactly once.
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
    c().workbench().templates()[0].button->click();
    EXPECT_EQ(flowClicks, (std::vector<QAbstractButton*>{c().workbench().templates()[0].button}));
    flowClicks.clear();
    flowButtons(1)[1]->click();
    EXPECT_EQ(flowClicks.size(), 1u);
}

// A flow row shows its button only for an upper-case Y; every button carries its row's tooltip.
TEST_F(LoaderTest, FlowButtonsShowOnlyForYAndCarryTheirTooltips) {
    // Only an exact upper-case "Y" shows a button; "y", an empty value and " Y" hide it. Each
    // button still carries its tooltip and caption, even while hidden.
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
    // With schema-qualified table names the template still gets its caption and is shown. The
    // arrow lands at (70, 80) with direction 3's picture.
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
    EXPECT_EQ(c().workbench().templates()[0].button->text(), "采购申请");
    EXPECT_FALSE(c().workbench().templates()[0].button->isHidden());
    EXPECT_EQ(c().workbench().templates()[0].arrow->pos(), QPoint(70, 80));
    EXPECT_EQ(qobject_cast<ImageButton*>(c().workbench().templates()[0].arrow)->images().normal,
              arrowImage("3"));
}
