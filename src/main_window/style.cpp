/*
 * Sets the Fusion style, a fixed light palette and a 12-pixel font for the whole application. It
 * also loads the main window's style sheet from a compiled-in resource.
 */
#include "main_window/style.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QPalette>
#include <QStyleFactory>

namespace atrium {

void applyApplicationLook(QApplication& app) {
    // If Fusion cannot be created, the platform's default style stays in place.
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) app.setStyle(fusion);

    QPalette palette;
    palette.setColor(QPalette::Window, QColor(238, 242, 248));
    palette.setColor(QPalette::WindowText, QColor(31, 45, 61));
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::AlternateBase, QColor(246, 248, 252));
    palette.setColor(QPalette::Text, QColor(31, 45, 61));
    palette.setColor(QPalette::Button, QColor(246, 248, 251));
    palette.setColor(QPalette::ButtonText, QColor(31, 45, 61));
    palette.setColor(QPalette::Highlight, QColor(42, 102, 201));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::ToolTipBase, QColor(255, 255, 238));
    palette.setColor(QPalette::ToolTipText, QColor(31, 45, 61));
    palette.setColor(QPalette::PlaceholderText, QColor(140, 150, 165));
    palette.setColor(QPalette::Link, QColor(42, 102, 201));
    // Only the three text roles get disabled colours; all other disabled roles keep the defaults
    // of a new QPalette.
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(150, 158, 170));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(150, 158, 170));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(150, 158, 170));
    app.setPalette(palette);

    QFont font = app.font();
    const QString cjk = QStringLiteral("Noto Sans CJK SC");
    // The CJK family is used only when it is installed, but the 12-pixel size is always applied.
    if (QFontDatabase::families().contains(cjk)) font.setFamilies({cjk});
    font.setPixelSize(12);
    app.setFont(font);
}

QString mainWindowStyleSheet() {
    QFile sheet(QStringLiteral(":/main_window/main_window.qss"));
    // A resource that cannot be opened gives an empty sheet rather than an error.
    if (!sheet.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(sheet.readAll());
}

}  // namespace atrium
