// The window's artwork from its resources: every picture present, at both scales.
#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>

#include "main_window/art.h"
#include "navigation/tree_items.h"

using namespace atrium;

namespace {

// True when the icon holds a picture of `side` pixels and one of twice that for `mode`/`state`.
bool atBothScales(const QIcon& icon, int side, QIcon::Mode mode = QIcon::Normal,
                  QIcon::State state = QIcon::Off) {
    // availableSizes lists only the pictures added for that mode and state, so both the 1x and 2x
    // pictures must have been added.
    const QList<QSize> sizes = icon.availableSizes(mode, state);
    return sizes.contains(QSize(side, side)) && sizes.contains(QSize(2 * side, 2 * side));
}

}  // namespace

TEST(MainWindowArt, PicturesAtTheScaleAskedFor) {
    for (qreal ratio : {1.0, 2.0}) {
        const QPixmap emblem = brandEmblem(50, ratio);
        // QSize times the ratio scales both sides: 50 at ratio 2 gives a 100×100 pixmap whose
        // logical size stays 50 through its device pixel ratio.
        EXPECT_EQ(emblem.size(), QSize(50, 50) * ratio) << ratio;
        EXPECT_EQ(emblem.devicePixelRatio(), ratio);
        const QPixmap picture = platformPicture(QSize(522, 178), ratio);
        EXPECT_EQ(picture.size(), QSize(522, 178) * ratio) << ratio;
        // Transparent in its corner: the panel behind gives the colour.
        EXPECT_EQ(qAlpha(picture.toImage().pixel(0, 0)), 0);
    }
}

TEST(MainWindowArt, EveryIconAtBothScales) {
    const struct {
        const char* name;
        QIcon icon;
        int side;
    } icons[] = {
        {"return", returnButtonIcon(), 16},
        {"workbench", workbenchButtonIcon(), 16},
        {"workbench template", workbenchTemplateIcon(), 48},
        {"flow template", flowTemplateIcon(), 40},
        {"arrow template", arrowTemplateIcon(), 24},
    };
    for (const auto& icon : icons) EXPECT_TRUE(atBothScales(icon.icon, icon.side)) << icon.name;
    // Each of the three page icons needs separate On and Off pictures at both scales, and the two
    // must differ.
    for (int page = 0; page < 3; ++page) {
        const QIcon icon = navigationButtonIcon(page);
        EXPECT_TRUE(atBothScales(icon, 16)) << page;
        EXPECT_TRUE(atBothScales(icon, 16, QIcon::Normal, QIcon::On)) << page;
        EXPECT_NE(icon.pixmap(16, QIcon::Normal, QIcon::Off).toImage(),
                  icon.pixmap(16, QIcon::Normal, QIcon::On).toImage())
            << page;
    }
    for (bool forward : {false, true}) {
        const QIcon icon = stepButtonIcon(forward);
        // Step icons need their own pictures for the Normal, Active and Disabled modes.
        for (QIcon::Mode mode : {QIcon::Normal, QIcon::Active, QIcon::Disabled})
            EXPECT_TRUE(atBothScales(icon, 24, mode)) << forward << " " << mode;
    }
    EXPECT_NE(stepButtonIcon(false).pixmap(24).toImage(),
              stepButtonIcon(true).pixmap(24).toImage());
}

TEST(MainWindowArt, TwelveCooperationIconsTheFirstTheTreesFolder) {
    // Index 0 reuses the tree's folder icon; every later index must differ from every earlier one,
    // and indexes outside 0 to kCooperationTreeIconCount - 1 give a null icon.
    EXPECT_EQ(cooperationTreeIcon(0).pixmap(16).toImage(), treeIcon(0).pixmap(16).toImage());
    std::vector<QImage> images;
    for (int i = 1; i < kCooperationTreeIconCount; ++i) {
        const QIcon icon = cooperationTreeIcon(i);
        EXPECT_TRUE(atBothScales(icon, 16)) << i;
        const QImage image = icon.pixmap(16).toImage();
        for (const QImage& other : images) EXPECT_NE(image, other) << i;
        images.push_back(image);
    }
    EXPECT_TRUE(cooperationTreeIcon(-1).isNull());
    EXPECT_TRUE(cooperationTreeIcon(kCooperationTreeIconCount).isNull());
}
