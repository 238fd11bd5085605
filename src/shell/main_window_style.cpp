/*
 * Gives the application its widget style, palette and font, and returns the style sheet of the
 * main window. Most rules in the sheet select widgets by a dynamic "look" property (one also by
 * "clickable"), so a widget takes a rule only when its code sets that property to the matching
 * value; a widget without it gets only the rules with no property in their selector (tree, header,
 * menu bar, menu). Per Qt's usual behaviour, a "look" changed after the sheet is applied takes
 * effect only once the widget is polished again.
 */
#include "shell/main_window_style.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QPalette>
#include <QStyleFactory>

namespace atrium {

void applyApplicationLook(QApplication& app) {
    // QStyleFactory returns null when the Fusion style is not available, and the platform's
    // default style then stays; QApplication takes ownership of a style passed to setStyle.
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) app.setStyle(fusion);

    // Starts from a default-constructed palette, so any role not set below keeps the toolkit's
    // default color.
    QPalette palette;
    // The two-argument setColor sets the role in every color group, active, inactive and disabled
    // alike.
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
    // These three Disabled colors must come after the all-group calls above, which would otherwise
    // overwrite them and leave disabled text as dark as enabled text.
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(150, 158, 170));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(150, 158, 170));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(150, 158, 170));
    app.setPalette(palette);

    // Copies the current application font so that its other attributes survive and only the family
    // and size change.
    QFont font = app.font();
    const QString cjk = QStringLiteral("Noto Sans CJK SC");
    // The family is matched by exact, case-sensitive name among the installed families; when it is
    // missing the default family stays and only the size below changes.
    if (QFontDatabase::families().contains(cjk)) font.setFamilies({cjk});
    // A pixel size, unlike a point size, does not scale with the screen's logical DPI; it matches
    // the px sizes the style sheet uses.
    font.setPixelSize(12);
    app.setFont(font);
}

// Where two selectors match, the one with the property is the more specific and wins, e.g.
// QTreeWidget[look="open"] clears the general tree border and makes the background transparent.
// The font-size values here override the 12-pixel application font for those labels only. The
// panelTitle hover rule applies only when "clickable" is also set to true.
QString mainWindowStyleSheet() {
    return QStringLiteral(R"(
QWidget[look="client"] { background: #EEF2F8; }

QLabel[look="header"] {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #3476DC, stop:1 #2458B3);
}
QFrame[look="headerLine"] { background: #1B4A96; }
QLabel[look="headerStrip"] {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #E3ECFA, stop:1 #CCDBF2);
    border-bottom: 1px solid #B7C8E4;
}
QLabel[look="brand"] { color: white; font-size: 21px; font-weight: bold; }
QLabel[look="motto"] { color: #D6E4FA; font-size: 12px; }
QLabel[look="link"] { color: white; font-size: 12px; }
QLabel[look="link"]:hover { color: #FFE08A; text-decoration: underline; }

QToolButton[look="navigation"] {
    background: #F7F9FC; color: #2A66C9; border: 1px solid #C5D1E3; border-bottom: none;
    border-top-left-radius: 4px; border-top-right-radius: 4px; padding: 0 4px;
}
QToolButton[look="navigation"]:hover { background: #E6EFFC; }
QToolButton[look="navigation"]:checked {
    background: #2A66C9; color: white; border-color: #2A66C9; font-weight: bold;
}

QFrame[look="panel"] { background: white; border: 1px solid #C5D1E3; }
QLabel[look="canvas"] { background: transparent; }
QLabel[look="reminders"] { background: #F7F9FC; border-top: 1px solid #D3DCEA; }
QTabWidget[look="pages"]::pane { border: none; }
QWidget[look="plainPage"] { background: white; }
QWidget[look="page"] { background: white; border: 1px solid #C5D1E3; }

QTreeWidget { border: none; background: white; outline: 0; }
QTreeWidget[look="boxed"] { border: 1px solid #D3DCEA; }
QTreeWidget[look="open"] { border: none; background: transparent; }
QTreeWidget::item { padding: 2px 0; }
QTreeWidget::item:hover { background: #EEF4FD; }
QTreeWidget::item:selected { background: #D5E4FA; color: #1F2D3D; }
QHeaderView::section {
    background: #F3F6FB; color: #3A4A5E; border: none; border-right: 1px solid #DCE3EE;
    border-bottom: 1px solid #D3DCEA; padding: 2px 4px;
}

QLabel[look="notice"] {
    background: #FFF8DC; color: #7A5B00; border: 1px solid #E8D48A; border-radius: 3px;
}
QLabel[look="panelTitle"] { color: #1F2D3D; }
QLabel[look="count"] { color: #D0342C; font-weight: bold; }
QLabel[look="count"]:hover { text-decoration: underline; }
QLabel[look="panelTitle"]:hover[clickable="true"] { color: #2A66C9; }
QLineEdit[look="count"] {
    border: 1px solid #B9C6DA; border-radius: 2px; padding: 0 2px; background: white;
}
QLineEdit[look="count"]:focus { border-color: #2A66C9; }

QFrame[look="info"] {
    background: qlineargradient(x1:0, y1:0, x2:1, y2:0.4, stop:0 #F4F8FE, stop:0.5 #E4EEFC, stop:1 #D3E2F8);
    border: 1px solid #C5D1E3; border-radius: 4px;
}
QLabel[look="picture"] { background: transparent; }
QLabel[look="company"] { color: #24549F; font-size: 16px; font-weight: bold; }
QLabel[look="welcome"] { color: #3A4A5E; }

QLabel[look="lists"] { background: transparent; }
QLabel[look="strip"] {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #F6F9FE, stop:1 #E1EAF8);
    border: 1px solid #C5D1E3; border-bottom: 2px solid #2A66C9;
    color: #24549F; font-weight: bold; padding-left: 8px;
}

QToolButton[look="primary"] {
    background: #2A66C9; color: white; border: 1px solid #2258B0; border-radius: 3px;
    padding: 0 6px;
}
QToolButton[look="primary"]:hover { background: #3A78DD; }
QToolButton[look="primary"]:pressed { background: #1F55AE; }
QToolButton[look="flat"] {
    background: transparent; color: #2A66C9; border: none; padding: 0;
}
QToolButton[look="flat"]:hover { color: #174A9E; text-decoration: underline; }
QToolButton[look="round"] { background: transparent; border: none; }
QToolButton[look="image"] {
    background: transparent; border: 1px solid transparent; border-radius: 6px; color: #1F2D3D;
}
QToolButton[look="image"]:hover { background: #EEF4FD; border-color: #C5D6F0; }
QToolButton[look="image"]:pressed { background: #DCE8FB; }

QFrame[look="status"] { background: #E4EAF3; border-top: 1px solid #C5D1E3; }
QLabel[look="statusPart"] {
    color: #3A4A5E; padding-left: 6px; border-right: 1px solid #C5D1E3; background: transparent;
}

QMenuBar { background: #F7F9FC; border-bottom: 1px solid #D3DCEA; }
QMenuBar::item { padding: 3px 10px; background: transparent; }
QMenuBar::item:selected { background: #DCE8FB; color: #1F2D3D; }
QMenu { background: white; border: 1px solid #C5D1E3; padding: 3px 0; }
QMenu::item { padding: 4px 24px 4px 20px; }
QMenu::item:selected { background: #DCE8FB; color: #1F2D3D; }
QMenu::separator { height: 1px; background: #E1E7F0; margin: 3px 8px; }
)");
}

}  // namespace atrium
