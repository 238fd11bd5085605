#include "navigation/list_icons.h"

#include <QImage>
#include <array>

namespace atrium {

QPixmap listIconPixmap(int index) {
    if (index < 0 || index >= kListIconCount) return {};
    // Kept as images: they need no window system and may outlive the application object.
    static std::array<QImage, kListIconCount> images;
    QImage& image = images[static_cast<size_t>(index)];
    if (image.isNull())
        image =
            QImage(QStringLiteral(":/navigation/list_icons/%1.png").arg(index, 2, 10, QChar('0')))
                .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return QPixmap::fromImage(image);
}

QIcon listIcon(int index) {
    const QPixmap pixmap = listIconPixmap(index);
    return pixmap.isNull() ? QIcon() : QIcon(pixmap);
}

}  // namespace atrium
