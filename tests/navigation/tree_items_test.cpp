// The icon set of the trees and the data their items carry.
#include <gtest/gtest.h>

#include <QImage>
#include <QTreeWidget>

#include "navigation/tree_items.h"

using namespace atrium;

// Every index from 0 to kTreeIconCount - 1 gives a non-null 16x16 icon whose image differs from
// all earlier ones. Indices outside that range give a null icon.
TEST(TreeIcons, SevenDistinctIconsOfSixteenPixels) {
    std::vector<QImage> images;
    for (int i = 0; i < kTreeIconCount; ++i) {
        SCOPED_TRACE(i);
        const QIcon icon = treeIcon(i);
        ASSERT_FALSE(icon.isNull());
        EXPECT_EQ(icon.availableSizes(), QList<QSize>{QSize(16, 16)});
        const QImage image = icon.pixmap(16).toImage();
        for (const QImage& other : images) EXPECT_NE(image, other);
        images.push_back(image);
    }
    EXPECT_TRUE(treeIcon(-1).isNull());
    EXPECT_TRUE(treeIcon(kTreeIconCount).isNull());
}

// An item keeps its text, icon index and value, and iconIndex and itemValue read them back. A
// value wider than 32 bits survives.
TEST(TreeIcons, ItemsCarryTextIconIndexAndValue) {
    QTreeWidget tree;
    QTreeWidgetItem* heading = addTopLevelItem(&tree, QStringLiteral("对象管理"), 0, 0);
    QTreeWidgetItem* leaf = addChildItem(heading, QStringLiteral("客户(120)"), 2, 9876543210LL);
    EXPECT_EQ(tree.topLevelItem(0), heading);
    EXPECT_EQ(leaf->parent(), heading);
    EXPECT_EQ(leaf->text(0), QStringLiteral("客户(120)"));
    EXPECT_EQ(itemValue(leaf), 9876543210LL);
    EXPECT_EQ(iconIndex(leaf), 2);
    EXPECT_EQ(leaf->icon(0).pixmap(16).toImage(), treeIcon(2).pixmap(16).toImage());
    EXPECT_EQ(itemValue(heading), 0);
    EXPECT_EQ(iconIndex(heading), 0);

    // An item not made by addTopLevelItem or addChildItem reads as value 0 and icon -1, the same
    // as a null item.
    QTreeWidgetItem plain(QStringList{QStringLiteral("发起事务")});
    EXPECT_EQ(itemValue(&plain), 0);
    EXPECT_EQ(iconIndex(&plain), -1);
    EXPECT_EQ(itemValue(nullptr), 0);
    EXPECT_EQ(iconIndex(nullptr), -1);
}
