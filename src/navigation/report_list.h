#pragma once
// "我的报表" (`报表_超级框`): every report the current role may open, as a plain one-column list.
// Each row has the report's title as its caption, a 16 x 16 report icon and the report's module
// id as its integer value (rowValue, list_columns.h).
#include <QIcon>
#include <optional>
#include <string>

#include "company/module_ref.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace atrium {

class DbConnection;

// The reports of a role sorted by title: "管理员" reads every report of system_bb, any other role
// those granted to it in system_limit_bb.
std::string reportListQuery(const std::string& role);

// The icon of every report row.
QIcon reportListIcon();

// Refills the list for the role of `account` (the logged-in user).
void fillReportList(DbConnection& db, QTreeWidget* list, const std::string& account);

// Double-click on a report row: the report's module, with the `ID` of the first system_bb row of
// that module id as the third argument. Nothing without a row.
std::optional<LaunchRequest> reportRowActivated(DbConnection& db, const QTreeWidgetItem* item);

}  // namespace atrium
