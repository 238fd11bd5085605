#include "demo/demo_pictures.h"

#include <QFile>

namespace atrium::demo {
namespace {

// The bytes of a picture of the resources; empty when it is missing.
std::string picture(const char* name) {
    QFile file(QStringLiteral(":/demo/") + QString::fromLatin1(name));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll().toStdString();
}

}  // namespace

std::string demoLogoPng() {
    return picture("logo.png");
}

std::string demoHomePicturePng() {
    return picture("home_picture.png");
}

std::string demoBusinessPanelPng() {
    return picture("business_panel.png");
}

}  // namespace atrium::demo
