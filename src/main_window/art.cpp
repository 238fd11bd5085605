/*
 * Builds the main window's icons and pixmaps from PNG pictures under :/main_window/ in the
 * resources. One helper adds a picture and its @2x file for a given mode and state. Icons with
 * several states are built by chaining: the icon returned for one state is passed in as the base
 * for the next, so the files add up on one icon.
 */
#include "main_window/art.h"

#include "navigation/tree_items.h"

namespace atrium {
namespace {

// Adds the picture `name` of the resources, drawn at 1x and at 2x (name@2x.png), to `icon`.
QIcon withPicture(const QString& name, QIcon::Mode mode = QIcon::Normal,
                  QIcon::State state = QIcon::Off, QIcon icon = QIcon()) {
    const QString base = QStringLiteral(":/main_window/") + name;
    icon.addFile(base + QStringLiteral(".png"), QSize(), mode, state);
    icon.addFile(base + QStringLiteral("@2x.png"), QSize(), mode, state);
    return icon;
}

}  // namespace

QPixmap brandEmblem(int side, qreal ratio) {
    // The icon picks the file that best fits a side by side logical size at this pixel ratio, so a
    // ratio of 2 can use the @2x picture.
    return withPicture(QStringLiteral("emblem")).pixmap(QSize(side, side), ratio);
}

QPixmap platformPicture(QSize size, qreal ratio) {
    // Transparent around its drawing: the panel behind it gives the colour.
    return withPicture(QStringLiteral("home_picture")).pixmap(size, ratio);
}

QIcon navigationButtonIcon(int page) {
    const QString name = QStringLiteral("navigation_%1").arg(page);
    const QIcon icon = withPicture(name);
    // The _on picture goes into the On state over the plain one, so a checked button shows it.
    return withPicture(name + QStringLiteral("_on"), QIcon::Normal, QIcon::On, icon);
}

QIcon stepButtonIcon(bool forward) {
    const QString name = forward ? QStringLiteral("step_next") : QStringLiteral("step_previous");
    QIcon icon = withPicture(name);
    // Active and Disabled get their own pictures, so Qt does not derive them from the Normal one.
    icon = withPicture(name + QStringLiteral("_active"), QIcon::Active, QIcon::Off, icon);
    return withPicture(name + QStringLiteral("_disabled"), QIcon::Disabled, QIcon::Off, icon);
}

QIcon returnButtonIcon() {
    return withPicture(QStringLiteral("return"));
}

QIcon workbenchButtonIcon() {
    return withPicture(QStringLiteral("workbench"));
}

QIcon workbenchTemplateIcon() {
    return withPicture(QStringLiteral("workbench_template"));
}

QIcon flowTemplateIcon() {
    return withPicture(QStringLiteral("flow_template"));
}

QIcon arrowTemplateIcon() {
    return withPicture(QStringLiteral("arrow_template"));
}

QIcon cooperationTreeIcon(int index) {
    // Index 0 comes from treeIcon, not from cooperation_icons.
    if (index == 0) return treeIcon(0);  // the heading folder of every tree
    if (index < 0 || index >= kCooperationTreeIconCount) return {};
    // Indices 1 to 11 become two-digit names: 7 gives cooperation_icons/07.
    return withPicture(QStringLiteral("cooperation_icons/%1").arg(index, 2, 10, QChar('0')));
}

}  // namespace atrium
