#include "demo_pictures.h"

#include <QBuffer>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace atrium::admin {
namespace {

std::string png(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

const QColor kBlue(42, 102, 201);
const QColor kTeal(28, 160, 160);

}  // namespace

std::string demoLogoPng() {
    QImage image(50, 50, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 50, 50);
    g.setColorAt(0, kBlue.lighter(130));
    g.setColorAt(1, kBlue.darker(120));
    p.setBrush(g);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(3, 3, 44, 44), 10, 10);
    // An atrium: a roof over three columns.
    p.setBrush(Qt::white);
    QPainterPath roof;
    roof.moveTo(10, 21);
    roof.lineTo(25, 10);
    roof.lineTo(40, 21);
    roof.closeSubpath();
    p.drawPath(roof);
    for (int x : {13, 22, 31}) p.drawRect(QRectF(x, 24, 6, 14));
    p.drawRect(QRectF(10, 39, 30, 3));
    return png(image);
}

std::string demoHomePicturePng() {
    QImage image(240, 150, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, 150);
    g.setColorAt(0, QColor(236, 243, 252));
    g.setColorAt(1, QColor(206, 222, 244));
    p.fillRect(image.rect(), g);
    p.setPen(Qt::NoPen);
    // A small chart: bars and a trend line.
    const int heights[] = {40, 62, 55, 80, 96, 88, 110};
    for (int i = 0; i < 7; ++i) {
        p.setBrush(i % 2 ? kBlue : kBlue.lighter(140));
        p.drawRoundedRect(QRectF(24 + i * 28, 135 - heights[i], 16, heights[i]), 3, 3);
    }
    p.setPen(QPen(kTeal, 3));
    QPainterPath line;
    line.moveTo(32, 100);
    for (int i = 1; i < 7; ++i) line.lineTo(32 + i * 28, 100 - i * 11 + (i % 2) * 8);
    p.setBrush(Qt::NoBrush);
    p.drawPath(line);
    return png(image);
}

std::string demoBusinessPanelPng() {
    QImage image(216, 390, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, 0, 390);
    g.setColorAt(0, QColor(250, 252, 255));
    g.setColorAt(1, QColor(228, 237, 250));
    p.fillRect(image.rect(), g);
    return png(image);
}

}  // namespace atrium::admin
