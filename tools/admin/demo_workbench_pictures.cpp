/*
 * Draws the demo's workbench and flow pictures and turns them into SQL update statements for
 * system_button_work and system_button_modea. Each entry of kBenches yields a 64 x 64 rounded tile
 * with a white glyph (drawGlyph inside workbenchPicture) and a 40 x 40 document picture
 * (flowPicture), each in a normal, hot and disabled variant. hexOfPng turns each image into
 * uppercase hex, and imagesClause places the three hex strings into the three picture columns. The
 * statements are only returned, never run here.
 */
#include "demo_workbench_pictures.h"

#include <QBuffer>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace atrium::admin {
namespace {

enum class Glyph { Cart, Tag, Boxes, Gear, Coins, Chart, Check };

// id is matched against [工作台身份证] of system_button_work, and page against [流程子夹] of
// system_button_modea; colour tints both pictures.
struct Bench {
    int id;
    int page;
    QColor colour;
    Glyph glyph;
};

// Seven benches, so demoWorkbenchPictureStatements gives fourteen statements.
const Bench kBenches[] = {
    {101, 2, QColor(0x2A, 0x66, 0xC9), Glyph::Cart},
    {102, 3, QColor(0xE0, 0x7B, 0x24), Glyph::Tag},
    {103, 4, QColor(0x2E, 0x9E, 0x6A), Glyph::Boxes},
    {104, 8, QColor(0x7A, 0x52, 0xC7), Glyph::Gear},
    {105, 15, QColor(0xC9, 0x3B, 0x4F), Glyph::Coins},
    {106, 9, QColor(0x1F, 0x8F, 0xA8), Glyph::Chart},
    {107, 6, QColor(0x6B, 0x7A, 0x8F), Glyph::Check},
};

// The PNG bytes become uppercase hexadecimal, so the text holds only 0-9 and A-F and can sit
// between quotes in a statement without sqlQuote.
std::string hexOfPng(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toHex().toUpper().toStdString();
}

// Coordinates assume a 64 x 64 canvas. The pen is set first, and brushes are set per glyph where a
// shape is filled.
void drawGlyph(QPainter& p, Glyph glyph, const QColor& ink) {
    // On a 64 x 64 canvas.
    p.setPen(QPen(ink, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    switch (glyph) {
        case Glyph::Cart:
            // The basket outline, then two filled wheels; the brush changes to ink only after the
            // polyline so that the basket stays hollow.
            p.drawPolyline(QPolygonF({{12, 18}, {19, 18}, {24, 38}, {48, 38}, {52, 24}, {21, 24}}));
            p.setBrush(ink);
            p.drawEllipse(QPointF(27, 46), 3.5, 3.5);
            p.drawEllipse(QPointF(44, 46), 3.5, 3.5);
            break;
        case Glyph::Tag: {
            QPainterPath tag;
            tag.moveTo(14, 16);
            tag.lineTo(32, 16);
            tag.lineTo(50, 34);
            tag.lineTo(34, 50);
            tag.lineTo(14, 32);
            tag.closeSubpath();
            p.drawPath(tag);
            p.drawEllipse(QPointF(22, 24), 3, 3);
            break;
        }
        case Glyph::Boxes:
            p.drawRect(QRectF(14, 32, 16, 16));
            p.drawRect(QRectF(34, 32, 16, 16));
            p.drawRect(QRectF(24, 14, 16, 16));
            break;
        case Glyph::Gear:
            p.drawEllipse(QPointF(32, 32), 12, 12);
            p.drawEllipse(QPointF(32, 32), 4, 4);
            // Eight teeth at 45 degree steps, each running from radius 14 to 19, just outside the
            // rim of radius 12; save and restore undo each rotation.
            for (int i = 0; i < 8; ++i) {
                p.save();
                p.translate(32, 32);
                p.rotate(45 * i);
                p.drawLine(QPointF(0, -14), QPointF(0, -19));
                p.restore();
            }
            break;
        case Glyph::Coins:
            // Three ellipses at y 38, 29 and 20, each 11 high, so each overlaps the one below by 2
            // pixels.
            for (int i = 0; i < 3; ++i) p.drawEllipse(QRectF(16, 38 - 9 * i, 32, 11));
            break;
        case Glyph::Chart:
            p.drawLine(QPointF(14, 50), QPointF(50, 50));
            p.setBrush(ink);
            p.drawRect(QRectF(18, 36, 6, 12));
            p.drawRect(QRectF(29, 26, 6, 22));
            p.drawRect(QRectF(40, 16, 6, 32));
            break;
        case Glyph::Check:
            p.drawEllipse(QPointF(32, 32), 18, 18);
            p.drawPolyline(QPolygonF({{22, 32}, {29, 39}, {42, 25}}));
            break;
    }
}

// A rounded tile in the colour with the glyph in white, 64 x 64.
QImage workbenchPicture(const QColor& colour, Glyph glyph) {
    // Transparent canvas with a 2 pixel margin around the tile; the gradient runs from
    // colour.lighter(125) at the top to colour at the bottom.
    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, 64);
    fill.setColorAt(0, colour.lighter(125));
    fill.setColorAt(1, colour);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 14, 14);
    // The glyph is drawn after the fill, so it lies on top of the tile.
    drawGlyph(p, glyph, Qt::white);
    return image;
}

// A document with lines in the colour, 40 x 40.
QImage flowPicture(const QColor& colour) {
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath page;
    // Page outline with its top-right corner cut from (25,3) to (33,11); the two lines drawn after
    // it mark the fold.
    page.moveTo(8, 3);
    page.lineTo(25, 3);
    page.lineTo(33, 11);
    page.lineTo(33, 37);
    page.lineTo(8, 37);
    page.closeSubpath();
    p.setPen(QPen(colour.darker(115), 2));
    p.setBrush(colour.lighter(185));
    p.drawPath(page);
    p.drawLine(QPointF(25, 3), QPointF(25, 11));
    p.drawLine(QPointF(25, 11), QPointF(33, 11));
    p.setPen(QPen(colour, 2.5, Qt::SolidLine, Qt::RoundCap));
    // Three text lines at y 17, 23 and 29, each from x 13 to 28.
    for (int y : {17, 23, 29}) p.drawLine(QPointF(13, y), QPointF(28, y));
    return image;
}

QColor grey(const QColor& colour) {
    // Luminance by qGray, then lightened. For the first bench's 0x2A,0x66,0xC9, qGray gives 96,
    // and lighter(130) makes it roughly 125.
    const int g = qGray(colour.rgb());
    return QColor(g, g, g).lighter(130);
}

std::string imagesClause(const QImage& normal, const QImage& hot, const QImage& disabled) {
    // Columns in the order normal, hot, disabled, matching the argument order.
    return "[通常图片]='" + hexOfPng(normal) + "',[点燃图片]='" + hexOfPng(hot) + "',[禁止图片]='" +
           hexOfPng(disabled) + "'";
}

}  // namespace

std::vector<std::string> demoWorkbenchPictureStatements() {
    std::vector<std::string> statements;
    for (const Bench& b : kBenches) {
        // Per bench, the tile update comes first: normal, then lighter(120) for hot, then greyed
        // by grey() for disabled.
        statements.push_back("update system_button_work set " +
                             imagesClause(workbenchPicture(b.colour, b.glyph),
                                          workbenchPicture(b.colour.lighter(120), b.glyph),
                                          workbenchPicture(grey(b.colour), b.glyph)) +
                             " where [工作台身份证]=" + std::to_string(b.id));
        // Then the flow picture: normal, lighter(125) for hot, and a fixed grey (0x9A,0xA3,0xAF)
        // for disabled whatever the bench's colour.
        statements.push_back("update system_button_modea set " +
                             imagesClause(flowPicture(b.colour), flowPicture(b.colour.lighter(125)),
                                          flowPicture(QColor(0x9A, 0xA3, 0xAF))) +
                             " where [流程子夹]=" + std::to_string(b.page));
    }
    return statements;
}

}  // namespace atrium::admin
