#pragma once
// Items of the business and management trees. Each item carries a text, an icon index into the
// trees' set of seven 16 × 16 icons, and one integer value: the key the tree handlers act on (a
// module id, a main module or group number, 0 for a heading). Handlers read the index and the
// value back with iconIndex and itemValue, so they need no side tables.
#include <QIcon>
#include <QString>
#include <QTreeWidget>

namespace atrium {

// The icon set of the two trees:
//   0 heading folder          1 report type             2 "业务操作" group, business object
//   3 "业务辅助" group, form    4 "增值扩展" group, report  5 module
//   6 main module, data function
inline constexpr int kTreeIconCount = 7;

// Item data roles: the integer value (qlonglong) and the icon index (int).
inline constexpr int kItemValueRole = Qt::UserRole;
inline constexpr int kIconIndexRole = Qt::UserRole + 1;

// The icon of an index; a null icon for an index outside 0..6. Needs a QGuiApplication.
QIcon treeIcon(int index);

// A new item without a parent, to be added with others in one step.
QTreeWidgetItem* makeTreeItem(const QString& text, int icon, qlonglong value);
QTreeWidgetItem* addTopLevelItem(QTreeWidget* tree, const QString& text, int icon, qlonglong value);
QTreeWidgetItem* addChildItem(QTreeWidgetItem* parent, const QString& text, int icon,
                              qlonglong value);

// The integer value of an item; 0 for none.
qlonglong itemValue(const QTreeWidgetItem* item);
// The icon index of an item; -1 for none.
int iconIndex(const QTreeWidgetItem* item);

}  // namespace atrium
