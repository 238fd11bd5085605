#include "navigation/list_icons.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <array>
#include <cmath>

namespace atrium {
namespace {

// Ten shapes in three colours; index 24 is drawn as the reminder bell instead.
enum class Shape { Page, Folder, Dot, Square, Diamond, Triangle, Star, Flag, Arrow, Check };
constexpr int kShapeCount = 10;

QColor tone(int index) {
    static const std::array<QColor, 3> tones{QColor(0x2f, 0x6f, 0xd6), QColor(0x2e, 0x9e, 0x4f),
                                             QColor(0xe0, 0x7b, 0x1a)};
    return tones[static_cast<size_t>(index / kShapeCount)];
}

void drawShape(QPainter& p, Shape shape, const QColor& colour) {
    const QColor line = colour.darker(150);
    p.setPen(QPen(line, 1));
    p.setBrush(colour);
    switch (shape) {
        case Shape::Page: {
            p.setBrush(Qt::white);
            p.drawPolygon(QPolygonF({{3.5, 1.5}, {10, 1.5}, {12.5, 4}, {12.5, 14.5}, {3.5, 14.5}}));
            p.setPen(QPen(colour, 1));
            for (double y : {5.5, 8.5, 11.5}) p.drawLine(QPointF(5.5, y), QPointF(10.5, y));
            break;
        }
        case Shape::Folder:
            p.drawPolygon(
                QPolygonF({{1.5, 3.5}, {6, 3.5}, {7.5, 5}, {14.5, 5}, {14.5, 13.5}, {1.5, 13.5}}));
            break;
        case Shape::Dot:
            p.drawEllipse(QRectF(2.5, 2.5, 11, 11));
            break;
        case Shape::Square:
            p.drawRoundedRect(QRectF(2.5, 2.5, 11, 11), 2, 2);
            break;
        case Shape::Diamond:
            p.drawPolygon(QPolygonF({{8, 1.5}, {14.5, 8}, {8, 14.5}, {1.5, 8}}));
            break;
        case Shape::Triangle:
            p.drawPolygon(QPolygonF({{8, 1.5}, {14.5, 14}, {1.5, 14}}));
            break;
        case Shape::Star: {
            QPolygonF star;
            for (int i = 0; i < 10; ++i) {
                const double r = i % 2 == 0 ? 7 : 3, a = M_PI / 5 * i - M_PI / 2;
                star << QPointF(8 + r * std::cos(a), 8.5 + r * std::sin(a));
            }
            p.drawPolygon(star);
            break;
        }
        case Shape::Flag:
            p.drawPolygon(QPolygonF({{4, 2}, {13.5, 4.5}, {4, 8.5}}));
            p.setPen(QPen(line, 1.5));
            p.drawLine(QPointF(4, 2), QPointF(4, 14.5));
            break;
        case Shape::Arrow:
            p.drawPolygon(
                QPolygonF({{1.5, 6}, {8, 6}, {8, 2.5}, {14.5, 8}, {8, 13.5}, {8, 10}, {1.5, 10}}));
            break;
        case Shape::Check:
            p.setPen(QPen(colour, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(Qt::NoBrush);
            p.drawPolyline(QPolygonF({{2.5, 8.5}, {6.5, 12.5}, {13.5, 3.5}}));
            break;
    }
}

// A small gold bell with its clapper: the icon of reminder rows.
void drawBell(QPainter& p) {
    const QColor gold(0xe8, 0xb3, 0x1e);
    p.setPen(QPen(gold.darker(170), 1));
    p.setBrush(gold);
    QPainterPath bell;
    bell.moveTo(8, 2);
    bell.cubicTo(4, 2, 4, 6, 4, 9);
    bell.lineTo(2.5, 12);
    bell.lineTo(13.5, 12);
    bell.lineTo(12, 9);
    bell.cubicTo(12, 6, 12, 2, 8, 2);
    p.drawPath(bell);
    p.drawEllipse(QRectF(6.5, 12, 3, 3));
    p.drawEllipse(QRectF(7, 0.5, 2, 2));
}

QImage drawIcon(int index) {
    QImage image(kListIconSize, kListIconSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    if (index == kReminderIcon)
        drawBell(p);
    else
        drawShape(p, static_cast<Shape>(index % kShapeCount), tone(index));
    p.end();
    return image;
}

}  // namespace

QPixmap listIconPixmap(int index) {
    if (index < 0 || index >= kListIconCount) return {};
    // Kept as images: they need no window system and may outlive the application object.
    static std::array<QImage, kListIconCount> images;
    QImage& image = images[static_cast<size_t>(index)];
    if (image.isNull()) image = drawIcon(index);
    return QPixmap::fromImage(image);
}

QIcon listIcon(int index) {
    const QPixmap pixmap = listIconPixmap(index);
    return pixmap.isNull() ? QIcon() : QIcon(pixmap);
}

}  // namespace atrium
