/*
 * Renders the demo installation's three pictures and returns each as PNG bytes held in a
 * std::string. The logo and the home picture are the shell's own artwork from brandEmblem and
 * platformPicture, and the business panel is drawn here.
 */
#include "demo_pictures.h"

#include "shell/main_window_art.h"

#include <QBuffer>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace atrium::admin {
namespace {

// Encodes the image as PNG into a byte array through an in-memory QBuffer, then copies those bytes
// out.
std::string png(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

}  // namespace

std::string demoLogoPng() {
    return png(brandEmblem(50, 1).toImage());
}

std::string demoHomePicturePng() {
    return png(platformPicture(QSize(522, 178), 1).toImage());
}

std::string demoBusinessPanelPng() {
    // The panel is 216 x 390, filled top to bottom from near white to a pale blue; RGB32 has no
    // alpha, so the fill covers every pixel.
    QImage image(216, 390, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, 0, 390);
    g.setColorAt(0, QColor(250, 252, 255));
    g.setColorAt(1, QColor(228, 237, 250));
    p.fillRect(image.rect(), g);
    return png(image);
}

}  // namespace atrium::admin
