#pragma once
// What selecting and double-clicking the items of the three trees mean: which workbench page
// to show, which reports to load under a report type, which module to start.
#include <QTreeWidgetItem>
#include <optional>
#include <string>

#include "company/module_ref.h"

namespace atrium {

class DbConnection;

// The text of an item up to its first "(" (the whole text without one).
std::string textBeforeParenthesis(const std::string& text);

// The page of the workbench titled `title` (its 流程子夹, truncated); 0 without a row.
int workbenchPageOf(DbConnection& db, const std::string& title);

// The reports of a report type for a role, in title order ("全部" lists every type's).
std::string reportsOfTypeQuery(const std::string& role, const std::string& type);

// True for an item whose parent is the heading `heading` and that has no children.
bool isLeafUnder(const QTreeWidgetItem* item, const std::string& heading);

// Adds the reports of a report type item as its children (text 报表标题, icon 4, value
// 模块身份证), once: an item that has children already keeps them.
void loadReportsOfType(DbConnection& db, QTreeWidgetItem* reportType, const std::string& role);

// The module a double-clicked leaf starts; nothing for an item with children. The leaf's
// text and value make the module; objects and forms are named by their table rows, forms and
// reports pass their name or report ID as the third argument.
std::optional<LaunchRequest> businessLeafRequest(const QTreeWidgetItem* item);
std::optional<LaunchRequest> managementLeafRequest(DbConnection& db, const QTreeWidgetItem* item);

}  // namespace atrium
