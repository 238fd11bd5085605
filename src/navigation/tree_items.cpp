/*
 * Loads the seven tree icons from resource images and builds the tree items. Each item stores its
 * icon index and integer value in data roles on column 0. Handlers read them back with iconIndex
 * and itemValue, which return -1 and 0 for an item without them.
 */
#include "navigation/tree_items.h"

#include <array>

namespace atrium {

QIcon treeIcon(int index) {
    if (index < 0 || index >= kTreeIconCount) return {};
    // Loaded once; never destroyed, so no pixmap outlives the application object at exit.
    static const auto* icons = [] {
        auto* loaded = new std::array<QIcon, kTreeIconCount>;
        for (int i = 0; i < kTreeIconCount; ++i)
            (*loaded)[static_cast<size_t>(i)] =
                QIcon(QStringLiteral(":/navigation/tree_icons/%1.png").arg(i));
        return loaded;
    }();
    return (*icons)[static_cast<size_t>(index)];
}

QTreeWidgetItem* makeTreeItem(const QString& text, int icon, qlonglong value) {
    auto* item = new QTreeWidgetItem(QStringList{text});
    item->setIcon(0, treeIcon(icon));
    item->setData(0, kIconIndexRole, icon);
    // The value goes in as qlonglong, so module ids beyond the int range survive the round trip
    // through itemValue.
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
    // A null item and an item without the value role both give 0, the value a heading carries.
    return item ? item->data(0, kItemValueRole).toLongLong() : 0;
}

int iconIndex(const QTreeWidgetItem* item) {
    if (!item) return -1;
    const QVariant index = item->data(0, kIconIndexRole);
    // The validity check keeps an item made elsewhere from reading as icon 0.
    return index.isValid() ? index.toInt() : -1;
}

}  // namespace atrium
