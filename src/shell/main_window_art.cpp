#include "shell/main_window_art.h"

#include "navigation/tree_icons.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <functional>

namespace atrium {
namespace {

using Drawing = std::function<void(QPainter&)>;

// Every icon is drawn in a 16 x 16 box and scaled to the pixmap.
QPixmap drawn(int side, qreal ratio, const Drawing& draw) {
    QPixmap pixmap(QSize(side, side) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(side / 16.0, side / 16.0);
    draw(p);
    return pixmap;
}

QIcon iconOf(int side, const Drawing& draw, QIcon::Mode mode = QIcon::Normal,
             QIcon::State state = QIcon::Off, QIcon icon = QIcon()) {
    icon.addPixmap(drawn(side, 1.0, draw), mode, state);
    icon.addPixmap(drawn(side, 2.0, draw), mode, state);
    return icon;
}

QPen line(const QColor& color, qreal width = 1.4) {
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// --- shapes -------------------------------------------------------------------------------

void tile(QPainter& p, const QColor& color) {
    QLinearGradient shade(0, 0, 0, 16);
    shade.setColorAt(0, color.lighter(118));
    shade.setColorAt(1, color);
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3.5, 3.5);
}

// --- white glyphs for tiles and buttons -----------------------------------------------------

void plusGlyph(QPainter& p, const QColor& c) {
    p.setPen(line(c, 2));
    p.drawLine(QPointF(8, 4), QPointF(8, 12));
    p.drawLine(QPointF(4, 8), QPointF(12, 8));
}

void cameraGlyph(QPainter& p, const QColor& c) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawRoundedRect(QRectF(2.5, 5, 8, 6.5), 1.2, 1.2);
    const QPointF lens[] = {{10.5, 7.5}, {13.5, 5.5}, {13.5, 11}, {10.5, 9}};
    p.drawPolygon(lens, 4);
}

void checklistGlyph(QPainter& p, const QColor& c) {
    p.setPen(line(c, 1.3));
    for (qreal y : {4.5, 8.0, 11.5}) {
        p.drawLine(QPointF(3, y), QPointF(4.2, y + 1));
        p.drawLine(QPointF(4.2, y + 1), QPointF(5.8, y - 1));
        p.drawLine(QPointF(7.5, y), QPointF(13, y));
    }
}

void dotGlyph(QPainter& p, const QColor& c) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(QPointF(8, 8), 2.5, 2.5);
}

void monitorGlyph(QPainter& p, const QColor& c) {
    p.setPen(line(c, 1.3));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(3, 3.5, 10, 7), 1, 1);
    p.drawLine(QPointF(8, 10.5), QPointF(8, 12.5));
    p.drawLine(QPointF(5.5, 12.8), QPointF(10.5, 12.8));
}

void bellGlyph(QPainter& p, const QColor& c) {
    QPainterPath bell;
    bell.moveTo(3.5, 11);
    bell.cubicTo(5, 10, 4.5, 8, 4.8, 6.5);
    bell.cubicTo(5.2, 3.2, 10.8, 3.2, 11.2, 6.5);
    bell.cubicTo(11.5, 8, 11, 10, 12.5, 11);
    bell.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPath(bell);
    p.drawEllipse(QPointF(8, 12.4), 1.3, 1.3);
}

void bubbleGlyph(QPainter& p, const QColor& c) {
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(2.5, 3, 11, 7.5), 2.5, 2.5);
    bubble.moveTo(5, 10);
    bubble.lineTo(4.5, 13);
    bubble.lineTo(8, 10);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPath(bubble.simplified());
}

void envelopeGlyph(QPainter& p, const QColor& c) {
    p.setPen(line(c, 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(2.5, 4, 11, 8), 1, 1);
    p.drawLine(QPointF(2.8, 4.5), QPointF(8, 8.5));
    p.drawLine(QPointF(8, 8.5), QPointF(13.2, 4.5));
}

void linesGlyph(QPainter& p, const QColor& c) {
    p.setPen(line(c, 1.4));
    for (qreal y : {4.5, 8.0, 11.5}) p.drawLine(QPointF(3.5, y), QPointF(12.5, y));
}

void gridGlyph(QPainter& p, const QColor& c) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    for (int i = 0; i < 4; ++i) {
        p.drawRoundedRect(QRectF(2.5 + (i % 2) * 6, 2.5 + (i / 2) * 6, 5, 5), 1, 1);
    }
}

void briefcaseGlyph(QPainter& p, const QColor& c) {
    p.setPen(line(c, 1.3));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(2, 5, 12, 8.5), 1.5, 1.5);
    p.drawRoundedRect(QRectF(5.5, 2.5, 5, 2.5), 0.8, 0.8);
    p.drawLine(QPointF(2, 8.5), QPointF(14, 8.5));
}

void slidersGlyph(QPainter& p, const QColor& c) {
    p.setPen(line(c, 1.3));
    const qreal knobs[] = {10, 5, 8.5};
    for (int i = 0; i < 3; ++i) {
        const qreal y = 3.5 + i * 4.5;
        p.drawLine(QPointF(2, y), QPointF(14, y));
        p.setBrush(c);
        p.drawEllipse(QPointF(knobs[i], y), 1.6, 1.6);
    }
}

void peopleGlyph(QPainter& p, const QColor& c) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(QPointF(6, 5), 2.4, 2.4);
    p.drawEllipse(QPointF(11.2, 5.8), 2, 2);
    QPainterPath bodies;
    bodies.moveTo(1.5, 14);
    bodies.cubicTo(1.5, 9, 10.5, 9, 10.5, 14);
    bodies.closeSubpath();
    p.drawPath(bodies);
    QPainterPath second;
    second.moveTo(11, 13.5);
    second.cubicTo(11, 11.5, 10.5, 10.5, 9.8, 9.8);
    second.cubicTo(12, 8.8, 14.8, 10.2, 14.8, 13.5);
    second.closeSubpath();
    p.drawPath(second);
}

void chevronGlyph(QPainter& p, const QColor& c, bool forward) {
    p.setPen(line(c, 2));
    if (forward) {
        p.drawLine(QPointF(6.5, 4), QPointF(10.5, 8));
        p.drawLine(QPointF(10.5, 8), QPointF(6.5, 12));
    } else {
        p.drawLine(QPointF(9.5, 4), QPointF(5.5, 8));
        p.drawLine(QPointF(5.5, 8), QPointF(9.5, 12));
    }
}

void backGlyph(QPainter& p, const QColor& c) {
    p.setPen(line(c, 1.8));
    p.setBrush(Qt::NoBrush);
    QPainterPath turn;
    turn.moveTo(4, 6.5);
    turn.lineTo(10, 6.5);
    turn.cubicTo(14.5, 6.5, 14.5, 13, 10, 13);
    turn.lineTo(6, 13);
    p.drawPath(turn);
    p.drawLine(QPointF(4, 6.5), QPointF(7, 3.5));
    p.drawLine(QPointF(4, 6.5), QPointF(7, 9.5));
}

void flowGlyph(QPainter& p, const QColor& c) {
    p.setPen(line(c, 1.2));
    p.drawLine(QPointF(4.5, 4.5), QPointF(11.5, 4.5));
    p.drawLine(QPointF(11.5, 4.5), QPointF(11.5, 11.5));
    p.drawLine(QPointF(4.5, 4.5), QPointF(4.5, 11.5));
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawRoundedRect(QRectF(2, 2, 5, 5), 1, 1);
    p.drawRoundedRect(QRectF(9, 2, 5, 5), 1, 1);
    p.drawEllipse(QPointF(4.5, 11.5), 2.5, 2.5);
    p.drawEllipse(QPointF(11.5, 11.5), 2.5, 2.5);
}

void arrowGlyph(QPainter& p, const QColor& c) {
    p.setPen(line(c, 2.2));
    p.drawLine(QPointF(2.5, 8), QPointF(12, 8));
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    const QPointF head[] = {{14.5, 8}, {9.5, 3.8}, {9.5, 12.2}};
    p.drawPolygon(head, 3);
}

using Glyph = void (*)(QPainter&, const QColor&);

// A coloured tile with a white glyph; large tiles keep the glyph at the size of a small one's
// proportions, inset from the edge.
QIcon tileIcon(const QColor& color, Glyph glyph, int side = 16) {
    return iconOf(side, [=](QPainter& p) {
        tile(p, color);
        if (side > 16) {
            p.translate(3, 3);
            p.scale(10 / 16.0, 10 / 16.0);
        }
        glyph(p, Qt::white);
    });
}

}  // namespace

QPixmap brandEmblem(int side, qreal ratio) {
    return drawn(side, ratio, [](QPainter& p) {
        // A white tile with an atrium: a roof over three columns, in the window's blue.
        QLinearGradient shade(0, 0, 0, 16);
        shade.setColorAt(0, QColor(255, 255, 255));
        shade.setColorAt(1, QColor(226, 236, 252));
        p.setPen(QPen(QColor(255, 255, 255, 160), 0.3));
        p.setBrush(shade);
        p.drawRoundedRect(QRectF(0.3, 0.3, 15.4, 15.4), 3.2, 3.2);
        p.setPen(Qt::NoPen);
        p.setBrush(kAtriumBlue);
        const QPointF roof[] = {{8, 2.6}, {13.4, 5.6}, {2.6, 5.6}};
        p.drawPolygon(roof, 3);
        for (qreal x : {3.6, 7.0, 10.4}) p.drawRoundedRect(QRectF(x, 6.6, 2, 5.4), 0.4, 0.4);
        p.drawRoundedRect(QRectF(2.6, 12.5, 10.8, 1.4), 0.4, 0.4);
    });
}

QPixmap platformPicture(QSize size, qreal ratio) {
    // Drawn on a transparent ground: the panel behind it gives the colour.
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF area(0, 0, size.width(), size.height());

    // Soft rings on the right, inside the picture so that no edge cuts them.
    const struct {
        qreal x, y, r;
        int alpha;
    } rings[] = {{0.84, 0.50, 0.34, 26}, {0.92, 0.30, 0.18, 40}, {0.74, 0.74, 0.13, 34}};
    p.setPen(Qt::NoPen);
    for (const auto& ring : rings) {
        QColor c = kAtriumBlue;
        c.setAlpha(ring.alpha);
        p.setBrush(c);
        const qreal r = std::min(area.height() * ring.r, area.width() * 0.15);
        p.drawEllipse(QPointF(area.width() * ring.x, area.height() * ring.y), r, r);
    }

    // The emblem, the name of the platform and what it brings together.
    const qreal top = area.height() / 2 - 52;
    p.drawPixmap(QPointF(24, top + 4), brandEmblem(60, ratio));
    QFont title(QStringLiteral("Noto Sans CJK SC"));
    title.setPixelSize(26);
    title.setBold(true);
    p.setFont(title);
    p.setPen(kAtriumBlue.darker(115));
    p.drawText(QRectF(100, top, 320, 36), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Atrium 企业管理平台"));
    QFont small = title;
    small.setPixelSize(13);
    small.setBold(false);
    p.setFont(small);
    p.setPen(QColor(70, 96, 140));
    p.drawText(QRectF(102, top + 38, 320, 22), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("业务、管理与协作，汇于一处"));

    small.setPixelSize(12);
    p.setFont(small);
    const QFontMetricsF metrics(small);
    qreal x = 102;
    for (const QString& topic :
         {QStringLiteral("业务导航"), QStringLiteral("流程工作台"), QStringLiteral("协作提醒")}) {
        const QRectF pill(x, top + 72, metrics.horizontalAdvance(topic) + 20, 24);
        p.setPen(QPen(QColor(185, 205, 238), 1));
        p.setBrush(QColor(255, 255, 255, 215));
        p.drawRoundedRect(pill, 12, 12);
        p.setPen(kAtriumBlue);
        p.drawText(pill, Qt::AlignCenter, topic);
        x = pill.right() + 8;
    }
    return pixmap;
}

QIcon navigationButtonIcon(int page) {
    void (*glyph)(QPainter&, const QColor&) = page == 0   ? briefcaseGlyph
                                              : page == 1 ? slidersGlyph
                                                          : peopleGlyph;
    QIcon icon = iconOf(16, [=](QPainter& p) { glyph(p, kAtriumBlue); });
    return iconOf(
        16, [=](QPainter& p) { glyph(p, Qt::white); }, QIcon::Normal, QIcon::On, icon);
}

QIcon stepButtonIcon(bool forward) {
    auto round = [forward](const QColor& fill) {
        return [=](QPainter& p) {
            p.setPen(QPen(fill.darker(120), 0.5));
            p.setBrush(fill);
            p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
            chevronGlyph(p, Qt::white, forward);
        };
    };
    QIcon icon = iconOf(24, round(kAtriumBlue));
    icon = iconOf(24, round(kAtriumBlue.lighter(125)), QIcon::Active, QIcon::Off, icon);
    return iconOf(24, round(QColor(170, 178, 190)), QIcon::Disabled, QIcon::Off, icon);
}

QIcon returnButtonIcon() {
    return iconOf(16, [](QPainter& p) { backGlyph(p, Qt::white); });
}

QIcon workbenchButtonIcon() {
    return iconOf(16, [](QPainter& p) { gridGlyph(p, Qt::white); });
}

QIcon workbenchTemplateIcon() {
    return tileIcon(kAtriumBlue, flowGlyph, 48);
}

QIcon flowTemplateIcon() {
    return tileIcon(QColor(36, 150, 140), gridGlyph, 40);
}

QIcon arrowTemplateIcon() {
    return iconOf(24, [](QPainter& p) { arrowGlyph(p, QColor(128, 128, 128)); });
}

QIcon cooperationTreeIcon(int index) {
    const QColor green(52, 168, 96), purple(128, 92, 204), orange(236, 140, 40), teal(32, 150, 170),
        red(214, 76, 70), slate(84, 102, 128), grey(150, 160, 172);
    switch (index) {
        case 0:
            return treeIcon(0);  // the heading folder of every tree
        case 1:
            return tileIcon(green, plusGlyph);
        case 2:
            return tileIcon(purple, cameraGlyph);
        case 3:
            return tileIcon(kAtriumBlue, checklistGlyph);
        case 4:
            return tileIcon(grey, dotGlyph);
        case 5:
            return tileIcon(slate, monitorGlyph);
        case 6:
            return iconOf(16, [=](QPainter& p) {
                tile(p, orange);
                p.translate(-1.5, 0);
                bellGlyph(p, Qt::white);
                p.translate(1.5, 0);
                p.setPen(line(Qt::white, 1.4));
                p.drawLine(QPointF(12.5, 2.5), QPointF(12.5, 6.5));
                p.drawLine(QPointF(10.5, 4.5), QPointF(14.5, 4.5));
            });
        case 7:
            return tileIcon(teal, bubbleGlyph);
        case 8:
            return tileIcon(grey, linesGlyph);
        case 9:
            return tileIcon(orange, bellGlyph);
        case 10:
            return tileIcon(orange.darker(110), linesGlyph);
        case 11:
            return tileIcon(red, envelopeGlyph);
        default:
            return {};
    }
}

}  // namespace atrium
