#pragma once
// One build of a tree from the company database, guarded against a second build of the same
// tree and against the tree going away while rows are read.
#include <QElapsedTimer>
#include <QPointer>
#include <QTreeWidget>
#include <functional>
#include <string>

namespace atrium {

class DbConnection;
class ResultSet;

// Marks a tree as being built for as long as it lives. Builds process pending window messages
// while they read, so a "刷新" or a closed window can arrive in the middle of one: a second build
// of the same tree then finds the mark and leaves the tree to the running build (which reads
// everything afresh anyway), and the running build stops once the tree is gone.
class TreeBuild {
  public:
    static constexpr qint64 kEventInterval = 16;  // milliseconds

    explicit TreeBuild(QTreeWidget* tree);
    ~TreeBuild();
    TreeBuild(const TreeBuild&) = delete;
    TreeBuild& operator=(const TreeBuild&) = delete;

    // False when another build of this tree is already running (or there is no tree).
    bool started() const { return started_; }
    // Processes pending window messages, at most once per kEventInterval (the first call always):
    // often enough that progress moves and the window answers, rarely enough that a long build
    // is not spent in the event loop. False when the tree was deleted meanwhile.
    bool processEvents();
    // Runs the query and hands each row to readRow, processing pending window messages (as
    // processEvents) after each; the result set is closed before returning. False when the tree
    // was deleted meanwhile (the build then stops).
    bool readRows(DbConnection& db, const std::string& sql,
                  const std::function<void(ResultSet&)>& readRow);
    QTreeWidget* tree() const { return tree_; }

  private:
    QPointer<QTreeWidget> tree_;
    bool started_ = false;
    QElapsedTimer sinceEvents_;
};

// Items gathered for one parent during a build and added to it in one step by add(); dropped
// (deleted) when the build stops before, for instance because the tree went away.
class ChildBatch {
  public:
    ChildBatch() = default;
    ~ChildBatch() { qDeleteAll(items_); }
    ChildBatch(const ChildBatch&) = delete;
    ChildBatch& operator=(const ChildBatch&) = delete;

    void gather(QTreeWidgetItem* item) { items_ << item; }
    void addTo(QTreeWidgetItem* parent);
    void addToTop(QTreeWidget* tree);
    const QList<QTreeWidgetItem*>& items() const { return items_; }

  private:
    QList<QTreeWidgetItem*> items_;
};

}  // namespace atrium
