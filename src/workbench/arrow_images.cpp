/*
 * Maps the direction code of a flow-page arrow to one of four pictures compiled into the program's
 * Qt resources and returns that picture's raw bytes.
 */
#include "workbench/arrow_images.h"

#include <QFile>

namespace atrium {

ArrowDirection arrowDirectionOf(std::string_view direction) {
    if (direction == "1") return ArrowDirection::Up;
    if (direction == "2") return ArrowDirection::Down;
    if (direction == "3") return ArrowDirection::Left;
    return ArrowDirection::Right;
}

std::string arrowImage(std::string_view direction) {
    // Ordered as the enum, so the enum value indexes the file: "3" gives Left, index 2, left.jpg.
    static const char* const kFiles[] = {":/workbench/arrows/up.jpg", ":/workbench/arrows/down.jpg",
                                         ":/workbench/arrows/left.jpg",
                                         ":/workbench/arrows/right.jpg"};
    QFile file(QString::fromLatin1(kFiles[static_cast<int>(arrowDirectionOf(direction))]));
    // A resource that cannot be opened yields an empty string.
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.readAll();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace atrium
