/*
 * Checks that each list icon index from 0 up to kListIconCount gives a distinct, visibly drawn
 * 16×16 pixmap and a non-null icon, and that indices outside that range give null results.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <set>

#include "navigation/list_icons.h"

using namespace atrium;

TEST(ListIcons, ThirtyDistinctIconsOfSixteenPixels) {
    std::vector<QImage> images;
    for (int i = 0; i < kListIconCount; ++i) {
        const QPixmap pixmap = listIconPixmap(i);
        ASSERT_FALSE(pixmap.isNull()) << i;
        EXPECT_EQ(pixmap.size(), QSize(16, 16)) << i;
        const QImage image = pixmap.toImage();
        bool drawn = false;
        // The scan stops at the first pixel with any alpha, so only a fully transparent icon fails
        // the drawn check.
        for (int y = 0; y < 16 && !drawn; ++y)
            for (int x = 0; x < 16 && !drawn; ++x) drawn = qAlpha(image.pixel(x, y)) > 0;
        EXPECT_TRUE(drawn) << i;
        // Each image is compared with every earlier one, so two equal icons fail with both indices
        // reported.
        for (size_t j = 0; j < images.size(); ++j) EXPECT_NE(image, images[j]) << i << " " << j;
        images.push_back(image);
        EXPECT_FALSE(listIcon(i).isNull()) << i;
    }
    EXPECT_TRUE(listIcon(-1).isNull());
    EXPECT_TRUE(listIcon(kListIconCount).isNull());
    EXPECT_TRUE(listIconPixmap(30).isNull());
}
