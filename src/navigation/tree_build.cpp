/*
 * A dynamic property on the tree marks a running build. Only the TreeBuild that found the property
 * unset sets it, and only that same object clears it, while the QPointer notices if the tree is
 * deleted. ChildBatch passes its gathered items to a parent in one call and then forgets them, so
 * its destructor deletes only items that were never added.
 */
#include "navigation/tree_build.h"

#include <QCoreApplication>

#include "db/db_connection.h"

namespace atrium {
namespace {

constexpr char kBuildingProperty[] = "atriumTreeBuilding";

}  // namespace

TreeBuild::TreeBuild(QTreeWidget* tree) : tree_(tree) {
    if (!tree || tree->property(kBuildingProperty).toBool()) return;
    tree->setProperty(kBuildingProperty, true);
    started_ = true;
}

TreeBuild::~TreeBuild() {
    if (started_ && tree_) tree_->setProperty(kBuildingProperty, QVariant());
}

bool TreeBuild::processEvents() {
    // An invalid timer means events have not yet been processed, so the first call always runs the
    // event loop.
    if (!sinceEvents_.isValid() || sinceEvents_.elapsed() >= kEventInterval) {
        QCoreApplication::processEvents();
        sinceEvents_.start();
    }
    return !tree_.isNull();
}

bool TreeBuild::readRows(DbConnection& db, const std::string& sql,
                         const std::function<void(ResultSet&)>& readRow) {
    ResultSet rows = db.query(sql);
    for (rows.first(); !rows.isPastLast(); rows.next()) {
        readRow(rows);
        if (!processEvents()) return false;
    }
    rows.close();
    return true;
}

void ChildBatch::addTo(QTreeWidgetItem* parent) {
    parent->addChildren(items_);
    items_.clear();
}

void ChildBatch::addToTop(QTreeWidget* tree) {
    tree->addTopLevelItems(items_);
    items_.clear();
}

}  // namespace atrium
