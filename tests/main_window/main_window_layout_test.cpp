/*
 * Checks layoutMainWindow, which takes a window width and height plus a list of status parts and
 * returns control rectangles, status part widths and status label rectangles, without building any
 * widget. Rectangles are looked up with rectOf by control name, and a name outside the layout's
 * table gives an empty Rect. The cases start at the design size 780×588, then add one pixel of
 * width, one pixel of height, four pixels of height, and go up to 1024×768. They also check how
 * status parts share the width for different part counts.
 */
#include <gtest/gtest.h>

#include "main_window/layout.h"

using namespace atrium;

namespace {

// Pairs a control name, used as the trace label, with the rectangle expected for it.
struct Expected {
    const char* name;
    Rect rect;
};

// The widths requested here (298, 168, 130, -1) do not survive: every returned part gets the same
// computed share.
const std::vector<StatusPart> kFourParts = {{" 企业名称:示例公司", 298},
                                            {"服务器:db01", 168},
                                            {"角色策略:管理员", 130},
                                            {"登陆帐号:admin", -1}};

// Each control is checked under its own trace, so one wrong rectangle does not hide the others.
void expectRects(const MainWindowLayout& layout, const std::vector<Expected>& expected) {
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(layout.rectOf(e.name), e.rect);
    }
}

}  // namespace

TEST(MainWindowLayout, DesignSizeGivesTheFormulaValuesOfEveryMovedControl) {
    // The header strips are width - 4 (776), while the status bar and its frame take the full
    // width (780).
    const MainWindowLayout layout = layoutMainWindow(780, 588, kFourParts);
    expectRects(layout, {
                            {"宽顶横条", {0, 0, 776, 66}},
                            {"细顶横条", {0, 67, 776, 9}},
                            {"主细分界_外形框", {0, 66, 776, 1}},
                            {"主_公司主页_标签", {640, 38, 60, 20}},
                            {"主_帮助_标签", {705, 38, 50, 20}},
                            {"选择夹_外形框1", {1, 100, 218, 414}},
                            {"选择夹1", {1, 2, 216, 411}},
                            {"图片框3", {1, 0, 216, 414}},
                            {"业务_树型框", {0, 0, 215, 411}},
                            {"图片框5", {1, 0, 216, 414}},
                            {"管理_树型框", {0, 0, 215, 411}},
                            {"图片框6", {1, 0, 216, 414}},
                            {"图片框4", {0, 233, 216, 178}},  // 178, not the design 173
                            {"协作_树型框", {0, 0, 215, 226}},
                            {"提醒_超级框", {0, 47, 215, 131}},
                            {"欢迎用户_标签", {226, 5, 216, 20}},
                            {"下_超级按钮", {706, 78, 28, 28}},
                            {"右_超级按钮", {738, 86, 28, 28}},
                            {"工作台_超级按钮", {450, 5, 96, 20}},
                            {"平台信息_外形框", {2, 30, 546, 226}},
                            {"模块报表_图片框", {2, 258, 546, 185}},
                            {"模块_图片框", {2, 1, 269, 21}},
                            {"模块设置_超级按钮", {217, 0, 53, 22}},
                            {"模块_超级框", {2, 22, 268, 160}},  // 160, not the design 156
                            {"报表_图片框", {275, 1, 269, 21}},
                            {"报表刷新_超级按钮", {216, 0, 53, 22}},
                            {"报表_超级框", {275, 22, 268, 160}},
                            {"选择夹2", {222, 76, 550, 438}},
                            {"状态条1", {0, 514, 780, 20}},
                            {"状态外形框1", {0, 518, 780, 16}},
                            {"主_返回_超级按钮", {672, 466, 88, 32}},
                        });
    // The table has exactly 31 controls, ordered from "宽顶横条" to "主_返回_超级按钮".
    EXPECT_EQ(layout.controls.size(), 31u);
    EXPECT_EQ(layout.controls.front().name, "宽顶横条");
    EXPECT_EQ(layout.controls.back().name, "主_返回_超级按钮");
}

TEST(MainWindowLayout, ControlsOutsideTheTableAreNotMoved) {
    const MainWindowLayout layout = layoutMainWindow(1024, 768, kFourParts);
    for (const char* name : {"图片框1", "标签1", "图片框2", "标签3", "编辑框1", "真_工作台"}) {
        SCOPED_TRACE(name);
        // Rect{} is what rectOf gives for a name the layout does not move.
        EXPECT_EQ(layout.rectOf(name), Rect{});
    }
}

// With dx = 1 the header, the centre tabs and "平台信息_外形框" each grow by one pixel. The module and
// report halves move by dx / 2 rounded down, which is 0 here; at 1024 it is 122, so 269 becomes
// 391.
TEST(MainWindowLayout, OneExtraPixelOfWidthGoesToTheHeaderAndTheCentreNotTheLists) {
    const MainWindowLayout layout = layoutMainWindow(781, 588, kFourParts);
    expectRects(layout, {
                            {"宽顶横条", {0, 0, 777, 66}},
                            {"主_公司主页_标签", {641, 38, 60, 20}},
                            {"选择夹2", {222, 76, 551, 438}},
                            {"平台信息_外形框", {2, 30, 547, 226}},
                            {"模块_图片框", {2, 1, 269, 21}},
                            {"模块_超级框", {2, 22, 268, 160}},
                            {"报表_图片框", {275, 1, 269, 21}},
                            {"报表_超级框", {275, 22, 268, 160}},
                            {"报表刷新_超级按钮", {216, 0, 53, 22}},
                            {"主_返回_超级按钮", {673, 466, 88, 32}},
                        });
}

// dy = 1 grows the left trees, the centre tabs and the return button's y by one. The height shares
// are three quarters and one quarter of dy, each rounded down, so neither gets this pixel.
TEST(MainWindowLayout, OneExtraPixelOfHeightGrowsTheTreesButNotTheReminderPanel) {
    const MainWindowLayout layout = layoutMainWindow(780, 589, kFourParts);
    expectRects(layout, {
                            {"业务_树型框", {0, 0, 215, 412}},
                            {"管理_树型框", {0, 0, 215, 412}},
                            {"选择夹1", {1, 2, 216, 412}},
                            {"选择夹2", {222, 76, 550, 439}},
                            {"图片框4", {0, 233, 216, 178}},
                            {"协作_树型框", {0, 0, 215, 226}},
                            {"提醒_超级框", {0, 47, 215, 131}},
                            {"模块报表_图片框", {2, 258, 546, 185}},
                            {"模块_超级框", {2, 22, 268, 160}},
                            {"主_返回_超级按钮", {672, 467, 88, 32}},
                        });
}

// dy = 4 gives a three-quarter share of 3 and a quarter share of 1. "图片框4" moves from y 233 to 236
// and grows from 178 to 179. "平台信息_外形框" grows by 3, and "模块报表_图片框" moves down 3 and grows by 1.
TEST(MainWindowLayout, FourExtraPixelsOfHeightSplitThreeToOne) {
    const MainWindowLayout layout = layoutMainWindow(780, 592, kFourParts);
    expectRects(layout, {
                            {"图片框4", {0, 236, 216, 179}},
                            {"协作_树型框", {0, 0, 215, 229}},
                            {"提醒_超级框", {0, 47, 215, 132}},
                            {"平台信息_外形框", {2, 30, 546, 229}},
                            {"模块报表_图片框", {2, 261, 546, 186}},
                            {"模块_超级框", {2, 22, 268, 161}},
                        });
}

TEST(MainWindowLayout, At1024By768EveryShareIsApplied) {
    // dx = 244, dy = 180, dx2 = 122, dy3 = 135, dy1 = 45.
    const MainWindowLayout layout = layoutMainWindow(1024, 768, kFourParts);
    expectRects(
        layout,
        {
            {"宽顶横条", {0, 0, 1020, 66}},          {"主_帮助_标签", {949, 38, 50, 20}},
            {"选择夹_外形框1", {1, 100, 218, 594}},  {"图片框3", {1, 0, 216, 594}},
            {"业务_树型框", {0, 0, 215, 591}},       {"图片框4", {0, 368, 216, 223}},
            {"协作_树型框", {0, 0, 215, 361}},       {"提醒_超级框", {0, 47, 215, 176}},
            {"欢迎用户_标签", {470, 5, 216, 20}},    {"下_超级按钮", {950, 78, 28, 28}},
            {"右_超级按钮", {982, 86, 28, 28}},      {"工作台_超级按钮", {694, 5, 96, 20}},
            {"平台信息_外形框", {2, 30, 790, 361}},  {"模块报表_图片框", {2, 393, 790, 230}},
            {"模块_图片框", {2, 1, 391, 21}},        {"模块设置_超级按钮", {339, 0, 53, 22}},
            {"模块_超级框", {2, 22, 390, 205}},      {"报表_图片框", {397, 1, 391, 21}},
            {"报表刷新_超级按钮", {338, 0, 53, 22}}, {"报表_超级框", {397, 22, 390, 205}},
            {"选择夹2", {222, 76, 794, 618}},        {"状态条1", {0, 694, 1024, 20}},
            {"状态外形框1", {0, 698, 1024, 16}},     {"主_返回_超级按钮", {916, 646, 88, 32}},
        });

    // All four parts come out 254 wide whatever width they asked for: floor(244 / 4 + 193.5) =
    // 254.
    ASSERT_EQ(layout.statusParts.size(), 4u);
    for (const StatusPart& part : layout.statusParts) EXPECT_EQ(part.width, 254);
    EXPECT_EQ(layout.statusParts[0].text, " 企业名称:示例公司");
    // The labels sit side by side at multiples of the share (0, 254, 508, 762), each 16 high and
    // holding its part's text.
    const std::vector<StatusLabelText> mirror = {{{0, 0, 254, 16}, " 企业名称:示例公司"},
                                                 {{254, 0, 254, 16}, "服务器:db01"},
                                                 {{508, 0, 254, 16}, "角色策略:管理员"},
                                                 {{762, 0, 254, 16}, "登陆帐号:admin"}};
    EXPECT_EQ(layout.statusLabels, mirror);
}

TEST(MainWindowLayout, StatusPartsShareTheExtraWidthEquallyWhateverTheirCount) {
    struct Case {
        int width;
        std::size_t parts;
        int share;
    };
    // floor(dx / n + 193.5)
    const Case cases[] = {{780, 4, 193}, {781, 4, 193},  {782, 4, 194}, {1024, 4, 254},
                          {781, 2, 194}, {1024, 3, 274}, {780, 1, 193}, {779, 1, 192}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " wide, " << c.parts << " parts");
        // Every part asks for 100, which shows that the requested width has no effect on the
        // result.
        const std::vector<StatusPart> parts(c.parts, StatusPart{"x", 100});
        const MainWindowLayout layout = layoutMainWindow(c.width, 588, parts);
        ASSERT_EQ(layout.statusParts.size(), c.parts);
        for (const StatusPart& part : layout.statusParts) EXPECT_EQ(part.width, c.share);
    }
}

TEST(MainWindowLayout, LabelsWithoutAPartAreLeftAlone) {
    // With no parts there are no labels, but the status frame is still laid out to the full width.
    const MainWindowLayout none = layoutMainWindow(1024, 768, {});
    EXPECT_TRUE(none.statusParts.empty());
    EXPECT_TRUE(none.statusLabels.empty());
    EXPECT_EQ(none.rectOf("状态外形框1"), (Rect{0, 698, 1024, 16}));

    const MainWindowLayout two = layoutMainWindow(780, 588, {{"a", 298}, {"b", -1}});
    const std::vector<StatusLabelText> mirror = {{{0, 0, 193, 16}, "a"}, {{193, 0, 193, 16}, "b"}};
    EXPECT_EQ(two.statusLabels, mirror);

    // A fifth part has no label of its own.
    const MainWindowLayout five = layoutMainWindow(780, 588, std::vector<StatusPart>(5, {"p", 0}));
    EXPECT_EQ(five.statusParts.size(), 5u);
    EXPECT_EQ(five.statusLabels.size(), 4u);
}
