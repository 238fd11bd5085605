#include "workbench/image_button.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QResizeEvent>

namespace atrium {
namespace {

constexpr int kMargin = 2;

// A reader over the bytes of an image file; the bytes outlive it.
struct ImageBytesReader {
    QByteArray data;
    QBuffer buffer;
    QImageReader reader;

    explicit ImageBytesReader(const std::string& bytes)
        : data(QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()))),
          buffer(&data) {
        buffer.open(QIODevice::ReadOnly);
        reader.setDevice(&buffer);
    }
};

// The size an image of `natural` size is shown at within `bound`: its own size, or smaller with
// its proportions kept, never larger.
QSize shownSize(const QSize& natural, const QSize& bound) {
    if (natural.isEmpty()) return natural;
    const QSize fitted = natural.scaled(natural.boundedTo(bound), Qt::KeepAspectRatio);
    return fitted.isEmpty() ? QSize(1, 1) : fitted;
}

// The natural size of an image file as its header tells it; empty when the bytes are no image.
QSize naturalSizeOf(const std::string& bytes) {
    if (bytes.empty()) return {};
    ImageBytesReader r(bytes);
    const QSize size = r.reader.size();
    if (size.isValid()) return size;
    // A format whose header does not tell the size: decode it once to learn it.
    return r.reader.read().size();
}

// The image decoded at the size it is shown (within `bound`), so that a large image file costs
// no more memory than the button shows. Formats that can decode at a smaller size do so; the
// others are decoded and scaled down at once.
QPixmap pixmapAt(const std::string& bytes, const QSize& bound) {
    if (bytes.empty()) return {};
    ImageBytesReader r(bytes);
    const QSize natural = r.reader.size();
    const QSize shown = natural.isValid() ? shownSize(natural, bound) : QSize();
    if (shown.isValid() && shown != natural) r.reader.setScaledSize(shown);
    QImage image = r.reader.read();
    if (image.isNull()) return {};
    const QSize fitted = shownSize(image.size(), bound);
    if (image.size() != fitted)
        image = image.scaled(fitted, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return QPixmap::fromImage(std::move(image));
}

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
    hasOwnImages_ = true;
    imageSize_ = naturalSizeOf(images.normal);
    decodedAt_ = QSize();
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

void ImageButton::showEvent(QShowEvent* event) {
    fitIconSize();
    QToolButton::showEvent(event);
}

QIcon ImageButton::shownIcon() {
    if (decodePending()) decodeImages();
    return icon();
}

// The image at its own size, scaled down to what the button leaves it beside the caption; the
// images of a shown button are decoded again whenever that size changes (a hidden one's when it
// is shown).
void ImageButton::fitIconSize() {
    if (!imageSize_.isEmpty()) {
        int captionHeight = 0;
        if (toolButtonStyle() == Qt::ToolButtonTextUnderIcon && !text().isEmpty())
            captionHeight = QFontMetrics(font()).height() + kMargin;
        const QSize room(std::max(1, width() - 2 * kMargin),
                         std::max(1, height() - 2 * kMargin - captionHeight));
        setIconSize(shownSize(imageSize_, room));
    }
    if (decodePending() && isVisible()) decodeImages();
}

bool ImageButton::decodePending() const {
    return hasOwnImages_ && decodedAt_ != iconSize();
}

void ImageButton::decodeImages() {
    decodedAt_ = iconSize();
    const QPixmap normal = pixmapAt(images_.normal, decodedAt_);
    const QPixmap hot = pixmapAt(images_.hot, decodedAt_);
    const QPixmap disabled = pixmapAt(images_.disabled, decodedAt_);
    QIcon icon;
    if (!normal.isNull()) icon.addPixmap(normal, QIcon::Normal);
    if (!hot.isNull()) icon.addPixmap(hot, QIcon::Active);
    if (!disabled.isNull()) icon.addPixmap(disabled, QIcon::Disabled);
    setIcon(icon);
}

}  // namespace atrium
