// The image button offscreen: its three images as bytes of image files, caption, copies.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QIcon>
#include <QImage>
#include <QWidget>

#include "workbench/image_button.h"
#include "workbench/workbench_fixture.h"

using namespace atrium;

namespace {

// A 1 x 1 red GIF (Qt reads GIF but does not write it).
const std::string kGif(
    "GIF89a\x01\x00\x01\x00\x80\x00\x00\xFF\x00\x00\x00\x00\x00"
    "!\xF9\x04\x00\x00\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00\x00"
    "\x02\x02\x44\x01\x00;",
    43);

QRgb centreColour(const QIcon& icon, QIcon::Mode mode) {
    const QImage image = icon.pixmap(QSize(8, 8), mode).toImage();
    return image.isNull() ? 0 : image.pixel(image.width() / 2, image.height() / 2) & 0xFFFFFF;
}

}  // namespace

TEST(ImageButton, GivesItsImagesBackAsTheBytesOfAnyImageFormat) {
    for (const char* format : {"PNG", "JPG", "BMP"}) {
        ImageButton button;
        const ButtonImages images{test::imageFile(format, 0xFF0000),
                                  test::imageFile(format, 0x00FF00),
                                  test::imageFile(format, 0x0000FF)};
        button.setImages(images);
        EXPECT_EQ(button.images(), images) << format;
        EXPECT_FALSE(button.shownIcon().isNull()) << format;
    }
    ImageButton gif;
    gif.setImages({kGif, kGif, kGif});
    EXPECT_EQ(gif.images().normal, kGif);
    EXPECT_EQ(centreColour(gif.shownIcon(), QIcon::Normal), 0xFF0000u);
}

TEST(ImageButton, ShowsTheNormalHotAndDisabledImage) {
    ImageButton button;
    button.setImages({test::imageFile("PNG", 0xFF0000), test::imageFile("PNG", 0x00FF00),
                      test::imageFile("PNG", 0x0000FF)});
    EXPECT_EQ(centreColour(button.shownIcon(), QIcon::Normal), 0xFF0000u);
    EXPECT_EQ(centreColour(button.shownIcon(), QIcon::Active), 0x00FF00u);
    EXPECT_EQ(centreColour(button.shownIcon(), QIcon::Disabled), 0x0000FFu);
    EXPECT_TRUE(button.autoRaise());  // the style shows the hot image under the mouse
}

// The images are decoded when the button is first shown (or asked for its icon), not when they
// are set: the buttons of a page nobody opens cost no decoding.
TEST(ImageButton, ImagesAreDecodedWhenTheButtonIsFirstShown) {
    QWidget page;
    auto* button = new ImageButton(&page);
    button->resize(95, 80);
    button->setImages({test::imageFile("PNG", 0xFF0000), {}, {}});
    EXPECT_TRUE(button->icon().isNull());
    page.show();
    EXPECT_EQ(centreColour(button->icon(), QIcon::Normal), 0xFF0000u);

    auto* hidden = new ImageButton(&page);
    hidden->setImages({test::imageFile("PNG", 0x0000FF), {}, {}});
    EXPECT_TRUE(hidden->icon().isNull());  // a hidden button on a shown page
    EXPECT_EQ(centreColour(hidden->shownIcon(), QIcon::Normal), 0x0000FFu);
}

TEST(ImageButton, EmptyAndUnreadableImagesShowNothingButAreKept) {
    ImageButton button;
    const ButtonImages images{"", "not an image", ""};
    button.setImages(images);
    EXPECT_EQ(button.images(), images);
    EXPECT_TRUE(button.shownIcon().isNull());
}

TEST(ImageButton, CaptionIsItsAccessibleName) {
    ImageButton button;
    button.setObjectName("真_流程按钮1");
    button.setCaption("采购订单");
    EXPECT_EQ(button.text(), "采购订单");
    EXPECT_EQ(button.accessibleName(), "采购订单");
    EXPECT_EQ(button.toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    button.setCaption("");
    EXPECT_EQ(button.accessibleName(), "真_流程按钮1");
    EXPECT_EQ(button.toolButtonStyle(), Qt::ToolButtonIconOnly);
    button.setToolTip("提示");
    EXPECT_EQ(button.toolTip(), "提示");
}

TEST(ImageButton, ACopyKeepsSizeLookAndParentOfItsModel) {
    QWidget page;
    auto* model = new ImageButton(&page);
    model->setGeometry(30, 40, 95, 80);
    model->setProperty("look", "image");
    model->setIconSize(QSize(40, 40));
    model->setCaption("模板");
    model->setToolTip("模板提示");
    ImageButton* copy = ImageButton::copyOf(*model);
    EXPECT_EQ(copy->parentWidget(), &page);
    EXPECT_EQ(copy->geometry(), QRect(30, 40, 95, 80));
    EXPECT_EQ(copy->property("look").toString(), "image");
    EXPECT_EQ(copy->iconSize(), QSize(40, 40));
    EXPECT_EQ(copy->toolButtonStyle(), model->toolButtonStyle());
    EXPECT_TRUE(copy->isHidden());
    EXPECT_TRUE(copy->text().isEmpty());
    EXPECT_TRUE(copy->toolTip().isEmpty());
}

TEST(ImageButton, TheImageFitsBesideTheCaption) {
    ImageButton button;
    button.resize(95, 80);
    button.setCaption("采购订单");
    button.setImages({test::imageFile("PNG", 0xFF0000, 200), {}, {}});
    EXPECT_LE(button.iconSize().height(), 80 - button.fontMetrics().height());
    EXPECT_EQ(button.iconSize().width(), button.iconSize().height());
    ImageButton arrow;
    arrow.resize(28, 28);
    arrow.setImages({test::imageFile("PNG", 0xFF0000, 24), {}, {}});
    EXPECT_EQ(arrow.iconSize(), QSize(24, 24));
}

// A large image file is kept at the size the button shows it, not at its own: a 4000 x 4000
// picture on a 95 x 80 button holds three images that fit the button, also after a resize.
TEST(ImageButton, ImagesAreDecodedAtTheSizeTheButtonShows) {
    for (const char* format : {"PNG", "JPG"}) {
        const std::string large = test::imageFile(format, 0x00FF00, 4000);
        ImageButton button;
        button.resize(95, 80);
        button.setCaption("采购订单");
        button.setImages({large, large, large});
        EXPECT_EQ(button.images().normal, large) << format;  // the file's bytes, as given
        const QRect inside(QPoint(0, 0), button.size());
        for (QIcon::Mode mode : {QIcon::Normal, QIcon::Active, QIcon::Disabled}) {
            const QList<QSize> sizes = button.shownIcon().availableSizes(mode);
            ASSERT_EQ(sizes.size(), 1) << format << " mode " << mode;
            EXPECT_EQ(sizes[0], button.iconSize()) << format << " mode " << mode;
            EXPECT_TRUE(inside.contains(QRect(QPoint(0, 0), sizes[0]))) << format;
            if (std::string(format) == "PNG") {
                EXPECT_EQ(centreColour(button.shownIcon(), mode), 0x00FF00u) << mode;
            }
        }
        button.show();
        button.resize(300, 260);
        const QList<QSize> larger = button.icon().availableSizes(QIcon::Normal);
        ASSERT_EQ(larger.size(), 1);
        EXPECT_EQ(larger[0], button.iconSize());
        EXPECT_GT(larger[0].width(), 200) << format;
        EXPECT_LE(larger[0].height(), 260);
    }
}
