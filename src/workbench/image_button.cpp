#include "workbench/image_button.h"

#include <QFontMetrics>
#include <QIcon>
#include <QPixmap>
#include <QResizeEvent>

namespace atrium {
namespace {

QPixmap pixmapOf(const std::string& bytes) {
    QPixmap pixmap;
    if (!bytes.empty())
        pixmap.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                            static_cast<uint>(bytes.size()));
    return pixmap;
}

constexpr int kMargin = 2;

}  // namespace

ImageButton::ImageButton(QWidget* parent) : QToolButton(parent) {
    // The hot image shows while the mouse is over the button.
    setAutoRaise(true);
}

ImageButton* ImageButton::copyOf(const ImageButton& model) {
    auto* copy = new ImageButton(model.parentWidget());
    copy->hide();
    copy->setGeometry(model.geometry());
    copy->setProperty("look", model.property("look"));
    copy->setFont(model.font());
    copy->setIconSize(model.iconSize());
    copy->setToolButtonStyle(model.toolButtonStyle());
    copy->setCursor(model.cursor());
    copy->setFocusPolicy(model.focusPolicy());
    copy->setStyleSheet(model.styleSheet());
    copy->setIcon(model.icon());
    copy->imageSize_ = model.imageSize_;
    return copy;
}

void ImageButton::setImages(const ButtonImages& images) {
    images_ = images;
    const QPixmap normal = pixmapOf(images.normal);
    const QPixmap hot = pixmapOf(images.hot);
    const QPixmap disabled = pixmapOf(images.disabled);
    QIcon icon;
    if (!normal.isNull()) icon.addPixmap(normal, QIcon::Normal);
    if (!hot.isNull()) icon.addPixmap(hot, QIcon::Active);
    if (!disabled.isNull()) icon.addPixmap(disabled, QIcon::Disabled);
    setIcon(icon);
    imageSize_ = normal.isNull() ? QSize() : normal.size();
    fitIconSize();
}

void ImageButton::setCaption(const QString& caption) {
    setText(caption);
    setAccessibleName(caption.isEmpty() ? objectName() : caption);
    setToolButtonStyle(caption.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextUnderIcon);
    fitIconSize();
}

void ImageButton::resizeEvent(QResizeEvent* event) {
    QToolButton::resizeEvent(event);
    fitIconSize();
}

// The image at its own size, scaled down to what the button leaves it beside the caption.
void ImageButton::fitIconSize() {
    if (imageSize_.isEmpty()) return;
    int captionHeight = 0;
    if (toolButtonStyle() == Qt::ToolButtonTextUnderIcon && !text().isEmpty())
        captionHeight = QFontMetrics(font()).height() + kMargin;
    const QSize room(std::max(1, width() - 2 * kMargin),
                     std::max(1, height() - 2 * kMargin - captionHeight));
    setIconSize(imageSize_.boundedTo(room).isEmpty()
                    ? QSize(1, 1)
                    : imageSize_.scaled(imageSize_.boundedTo(room), Qt::KeepAspectRatio));
}

}  // namespace atrium
