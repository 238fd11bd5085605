#include "shell/main_window_art.h"

#include <QImageReader>

#include "navigation/tree_items.h"

namespace atrium {
namespace {

// Adds a picture file to `icon` with its size read from the file's header: an icon told the size
// decodes the picture only when it is drawn at that size, one without decodes every picture at
// once to learn it.
void addPictureFile(QIcon& icon, const QString& file, QIcon::Mode mode, QIcon::State state) {
    icon.addFile(file, QImageReader(file).size(), mode, state);
}

// Adds the picture `name` of the resources, drawn at 1x and at 2x (name@2x.png), to `icon`.
QIcon withPicture(const QString& name, QIcon::Mode mode = QIcon::Normal,
                  QIcon::State state = QIcon::Off, QIcon icon = QIcon()) {
    const QString base = QStringLiteral(":/shell/") + name;
    addPictureFile(icon, base + QStringLiteral(".png"), mode, state);
    addPictureFile(icon, base + QStringLiteral("@2x.png"), mode, state);
    return icon;
}

}  // namespace

QPixmap brandEmblem(int side, qreal ratio) {
    return withPicture(QStringLiteral("emblem")).pixmap(QSize(side, side), ratio);
}

QPixmap platformPicture(QSize size, qreal ratio) {
    // Transparent around its drawing: the panel behind it gives the colour.
    return withPicture(QStringLiteral("home_picture")).pixmap(size, ratio);
}

QIcon navigationButtonIcon(int page) {
    const QString name = QStringLiteral("navigation_%1").arg(page);
    const QIcon icon = withPicture(name);
    return withPicture(name + QStringLiteral("_on"), QIcon::Normal, QIcon::On, icon);
}

QIcon stepButtonIcon(bool forward) {
    const QString name = forward ? QStringLiteral("step_next") : QStringLiteral("step_previous");
    QIcon icon = withPicture(name);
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
    if (index == 0) return treeIcon(0);  // the heading folder of every tree
    if (index < 0 || index >= kCooperationTreeIconCount) return {};
    return withPicture(QStringLiteral("cooperation_icons/%1").arg(index, 2, 10, QChar('0')));
}

}  // namespace atrium
