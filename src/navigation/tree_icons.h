#pragma once
// Items of the business and management trees. Each item carries a text, an icon index into the
// trees' set of seven 16 × 16 icons, and one integer value: the key the tree handlers act on (a
// module id, a main module or group number, 0 for a heading). Handlers read the index and the
// value back with iconIndex and itemValue, so they need no side tables.
#include <QIcon>
#include <QPointer>
#include <QString>
#include <QTreeWidget>
#include <functional>
#include <string>

namespace atrium {

class DbConnection;
class RecordSet;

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

// Marks a tree as being built for as long as it lives. Builds process pending window messages
// while they read, so a "刷新" or a closed window can arrive in the middle of one: a second build
// of the same tree then finds the mark and leaves the tree to the running build (which reads
// everything afresh anyway), and the running build stops once the tree is gone.
class TreeBuild {
  public:
    explicit TreeBuild(QTreeWidget* tree);
    ~TreeBuild();
    TreeBuild(const TreeBuild&) = delete;
    TreeBuild& operator=(const TreeBuild&) = delete;

    // False when another build of this tree is already running (or there is no tree).
    bool started() const { return started_; }
    // Processes pending window messages; false when the tree was deleted meanwhile.
    bool processEvents();
    // Runs the query and hands each row to readRow, processing pending window messages after
    // each; the record set is closed before returning. False when the tree was deleted meanwhile
    // (the build then stops).
    bool readRows(DbConnection& db, const std::string& sql,
                  const std::function<void(RecordSet&)>& readRow);
    QTreeWidget* tree() const { return tree_; }

  private:
    QPointer<QTreeWidget> tree_;
    bool started_ = false;
};

}  // namespace atrium
