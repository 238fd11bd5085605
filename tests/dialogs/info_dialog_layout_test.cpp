/*
 * Checks `layoutInfoDialog`, which takes the client width and height plus the current rectangles
 * and returns the frame, panel, close picture, title strip and detail box for that size. Margins
 * are taken from the rectangles passed in, not from fixed design numbers. Feeding a result back in
 * at the same size therefore returns it unchanged. Widths and heights stop at zero, but positions
 * derived from them may go negative.
 */
#include <gtest/gtest.h>

#include "dialogs/info_dialog_layout.h"

using namespace atrium;

namespace {

// Lays out from the design rectangles, which is how the dialog starts.
InfoDialogRects laidOut(int width, int height) {
    return layoutInfoDialog(width, height, infoDialogDesignRects());
}

}  // namespace

TEST(InfoDialogLayout, CollapsedSizeReproducesTheDesign) {
    const InfoDialogRects design = infoDialogDesignRects();
    const InfoDialogRects r = laidOut(423, 186);
    // The frame keeps its left and top as its right and bottom margins: 423 - 2 - 2 = 419 and 186
    // - 2 - 2 = 182.
    EXPECT_EQ(r.frame, (Rect{2, 2, 419, 182}));
    EXPECT_EQ(r.panel, (Rect{1, 16, 417, 165}));
    EXPECT_EQ(r.closePicture, (Rect{403, 1, 15, 15}));
    EXPECT_EQ(r.titleStrip, (Rect{1, 1, 402, 15}));
    EXPECT_EQ(r.frame, design.frame);
    EXPECT_EQ(r.panel, design.panel);
    EXPECT_EQ(r.closePicture, design.closePicture);
    EXPECT_EQ(r.titleStrip, design.titleStrip);
    // 165 - 169 - 17 is negative: the detail box keeps its place under the panel, 0 high.
    EXPECT_EQ(r.detailBox, (Rect{17, 169, 384, 0}));
}

TEST(InfoDialogLayout, ExpandedSizeOpensTheDetailBox) {
    const InfoDialogRects r = laidOut(423, 311);
    EXPECT_EQ(r.frame, (Rect{2, 2, 419, 307}));
    EXPECT_EQ(r.panel, (Rect{1, 16, 417, 290}));
    EXPECT_EQ(r.closePicture, (Rect{403, 1, 15, 15}));
    EXPECT_EQ(r.titleStrip, (Rect{1, 1, 402, 15}));
    // The detail box height is the panel height minus its top minus its left: 290 - 169 - 17 =
    // 104.
    EXPECT_EQ(r.detailBox, (Rect{17, 169, 384, 104}));
}

TEST(InfoDialogLayout, CollapsingAgainUsesTheCurrentRectangles) {
    const InfoDialogRects expanded = laidOut(423, 311);
    const InfoDialogRects collapsed = layoutInfoDialog(423, 186, expanded);
    EXPECT_EQ(collapsed, laidOut(423, 186));
    EXPECT_EQ(collapsed.detailBox.height, 0);
    // Laying out twice at one size changes nothing.
    EXPECT_EQ(layoutInfoDialog(423, 311, expanded), expanded);
}

TEST(InfoDialogLayout, MarginsFollowTheCurrentRectangles) {
    InfoDialogRects current = infoDialogDesignRects();
    current.frame.left = 5;
    current.frame.top = 3;
    current.panel.left = 2;
    current.closePicture.top = 3;
    current.titleStrip.left = 10;
    current.detailBox.left = 20;
    const InfoDialogRects r = layoutInfoDialog(500, 400, current);
    // Both sides use the frame's own margins: 500 - 5 - 5 = 490 and 400 - 3 - 3 = 394.
    EXPECT_EQ(r.frame, (Rect{5, 3, 490, 394}));
    EXPECT_EQ(r.panel, (Rect{2, 16, 486, 376}));        // 394 - 16 - 2
    EXPECT_EQ(r.closePicture, (Rect{472, 3, 15, 15}));  // 490 - 15 - 3
    EXPECT_EQ(r.titleStrip, (Rect{10, 1, 462, 15}));    // 472 - 10
    EXPECT_EQ(r.detailBox, (Rect{20, 169, 384, 187}));  // 376 - 169 - 20
}

TEST(InfoDialogLayout, TooSmallAClientGivesEmptyRectanglesNotNegativeOnes) {
    const InfoDialogRects r = laidOut(3, 3);
    EXPECT_EQ(r.frame, (Rect{2, 2, 0, 0}));
    EXPECT_EQ(r.panel, (Rect{1, 16, 0, 0}));
    // The close picture's left is not clamped: a frame width of 0 minus 15 minus the top margin of
    // 1 gives -16.
    EXPECT_EQ(r.closePicture, (Rect{-16, 1, 15, 15}));
    // The title strip runs up to the close picture, so -16 - 1 is negative and the width is
    // clamped to 0.
    EXPECT_EQ(r.titleStrip, (Rect{1, 1, 0, 15}));
    EXPECT_EQ(r.detailBox, (Rect{17, 169, 384, 0}));
}
