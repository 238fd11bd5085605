/*
 * Draws the seven 16 × 16 tree icons with QPainter and provides the item helpers that store the
 * icon index and value in item data roles. On its first call, treeIcon builds the array through
 * drawIcon, which paints one draw function onto a transparent, antialiased pixmap. The file also
 * holds a TreeBuild that marks a tree under the atriumTreeBuilding property. Its processEvents
 * runs the event loop after every row read by readRows, with no time limit between calls.
 */
#include "navigation/tree_icons.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <array>
#include <cmath>
#include <numbers>

#include "db/db_connection.h"

namespace atrium {
namespace {

// Every draw function works in this 16-unit square. Coordinates ending in .5 put the centre of a 1
// px pen on a pixel, which keeps antialiased outlines sharp.
constexpr int kSide = 16;
constexpr char kBuildingProperty[] = "atriumTreeBuilding";

void drawFolder(QPainter& p) {
    p.setPen(QColor(176, 128, 24));
    p.setBrush(QColor(240, 196, 80));
    // This path is the back of the folder, with its raised tab. The lighter rectangle painted
    // after it covers the lower part and forms the front.
    QPainterPath tab;
    tab.moveTo(1.5, 3.5);
    tab.lineTo(6.5, 3.5);
    tab.lineTo(8.0, 5.0);
    tab.lineTo(14.5, 5.0);
    tab.lineTo(14.5, 13.5);
    tab.lineTo(1.5, 13.5);
    tab.closeSubpath();
    p.drawPath(tab);
    p.setBrush(QColor(252, 220, 120));
    p.drawRect(QRectF(1.5, 6.5, 13, 7));
}

void drawChart(QPainter& p) {
    p.setPen(QColor(96, 96, 96));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
    // The bars are drawn without a pen, so each fills exactly its rectangle.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(42, 102, 201));
    p.drawRect(QRectF(3.5, 8, 2.5, 5));
    p.setBrush(QColor(224, 64, 48));
    p.drawRect(QRectF(7, 4, 2.5, 9));
    p.setBrush(QColor(40, 160, 72));
    p.drawRect(QRectF(10.5, 6, 2.5, 7));
}

void drawOperation(QPainter& p) {
    p.setPen(QColor(24, 72, 150));
    p.setBrush(QColor(58, 120, 216));
    p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF({QPointF(6, 4.5), QPointF(11.5, 8), QPointF(6, 11.5)}));
}

void drawDocument(QPainter& p) {
    QPainterPath sheet;
    sheet.moveTo(2.5, 1.5);
    sheet.lineTo(10.0, 1.5);
    sheet.lineTo(13.5, 5.0);
    sheet.lineTo(13.5, 14.5);
    sheet.lineTo(2.5, 14.5);
    sheet.closeSubpath();
    p.setPen(QColor(40, 120, 64));
    p.setBrush(Qt::white);
    p.drawPath(sheet);
    // These two lines draw the edges of the folded corner at the top right.
    p.drawLine(QPointF(10, 1.5), QPointF(10, 5));
    p.drawLine(QPointF(10, 5), QPointF(13.5, 5));
    p.setPen(QPen(QColor(48, 168, 80), 1));
    for (double y : {7.5, 9.5, 11.5}) p.drawLine(QPointF(4.5, y), QPointF(11.5, y));
}

void drawStar(QPainter& p) {
    QPolygonF star;
    // The star has ten points that alternate between radius 7 and radius 3, 36° apart, starting
    // straight up at -π/2. For example, i = 1 lies at -54° on the inner radius.
    for (int i = 0; i < 10; ++i) {
        const double radius = i % 2 == 0 ? 7.0 : 3.0;
        const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        star << QPointF(8 + radius * std::cos(angle), 8.5 + radius * std::sin(angle));
    }
    p.setPen(QColor(112, 48, 160));
    p.setBrush(QColor(168, 96, 224));
    p.drawPolygon(star);
}

void drawModule(QPainter& p) {
    p.setPen(QColor(40, 80, 140));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(1.5, 2.5, 13, 11));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(42, 102, 201));
    p.drawRect(QRectF(2, 3, 12, 3));
    p.setBrush(QColor(200, 216, 240));
    p.drawRect(QRectF(3.5, 8, 4, 4));
}

void drawMainModule(QPainter& p) {
    p.setPen(QColor(168, 80, 16));
    // Diagonal squares share a colour: 0 and 3 are darker, 1 and 2 lighter. Each square is placed
    // at column i % 2 and row i / 2, so i = 3 starts at (8.5, 8.5).
    const QColor fills[] = {QColor(248, 144, 48), QColor(252, 184, 96), QColor(252, 184, 96),
                            QColor(248, 144, 48)};
    for (int i = 0; i < 4; ++i) {
        p.setBrush(fills[i]);
        p.drawRect(QRectF(1.5 + (i % 2) * 7, 1.5 + (i / 2) * 7, 6, 6));
    }
}

QIcon drawIcon(void (*draw)(QPainter&)) {
    QPixmap pixmap(kSide, kSide);
    // A new pixmap's contents are undefined, so it is cleared to transparent before painting.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    // end() finishes painting before the pixmap is copied into the icon.
    p.end();
    return QIcon(pixmap);
}

}  // namespace

QIcon treeIcon(int index) {
    // An out-of-range index returns a null icon before the static array is ever built.
    if (index < 0 || index >= kTreeIconCount) return {};
    // Drawn once; never destroyed, so no pixmap outlives the application object at exit.
    static const auto* icons = new std::array<QIcon, kTreeIconCount>{
        drawIcon(drawFolder), drawIcon(drawChart),  drawIcon(drawOperation), drawIcon(drawDocument),
        drawIcon(drawStar),   drawIcon(drawModule), drawIcon(drawMainModule)};
    return (*icons)[index];
}

QTreeWidgetItem* makeTreeItem(const QString& text, int icon, qlonglong value) {
    auto* item = new QTreeWidgetItem(QStringList{text});
    item->setIcon(0, treeIcon(icon));
    item->setData(0, kIconIndexRole, icon);
    item->setData(0, kItemValueRole, value);
    return item;
}

QTreeWidgetItem* addTopLevelItem(QTreeWidget* tree, const QString& text, int icon,
                                 qlonglong value) {
    QTreeWidgetItem* item = makeTreeItem(text, icon, value);
    tree->addTopLevelItem(item);
    return item;
}

QTreeWidgetItem* addChildItem(QTreeWidgetItem* parent, const QString& text, int icon,
                              qlonglong value) {
    QTreeWidgetItem* item = makeTreeItem(text, icon, value);
    parent->addChild(item);
    return item;
}

qlonglong itemValue(const QTreeWidgetItem* item) {
    return item ? item->data(0, kItemValueRole).toLongLong() : 0;
}

int iconIndex(const QTreeWidgetItem* item) {
    if (!item) return -1;
    const QVariant index = item->data(0, kIconIndexRole);
    // An item not made by makeTreeItem has no index data. It gives -1 rather than 0, because 0 is
    // a real icon.
    return index.isValid() ? index.toInt() : -1;
}

TreeBuild::TreeBuild(QTreeWidget* tree) : tree_(tree) {
    // Only the first guard on a tree sets the mark. A later guard returns with started_ false and
    // leaves the tree alone.
    if (!tree || tree->property(kBuildingProperty).toBool()) return;
    tree->setProperty(kBuildingProperty, true);
    started_ = true;
}

TreeBuild::~TreeBuild() {
    // The mark is cleared only if this guard set it and the tree still exists; the QPointer is
    // null once the tree is deleted.
    if (started_ && tree_) tree_->setProperty(kBuildingProperty, QVariant());
}

bool TreeBuild::processEvents() {
    // This runs the event loop on every call, and a close or a refresh handled there can delete
    // the tree.
    QCoreApplication::processEvents();
    return !tree_.isNull();
}

bool TreeBuild::readRows(DbConnection& db, const std::string& sql,
                         const std::function<void(RecordSet&)>& readRow) {
    RecordSet rows = db.query(sql);
    for (rows.first(); !rows.isPastLast(); rows.next()) {
        readRow(rows);
        // A deleted tree ends the loop at once, and the caller must then stop touching it.
        if (!processEvents()) return false;
    }
    rows.close();
    return true;
}

}  // namespace atrium
