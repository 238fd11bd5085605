/*
 * Lists the reports open to the logged-in account's role and turns a double-clicked row into a
 * launch request. reportListQuery reads every report for the unrestricted role, and otherwise only
 * those joined to the role through system_limit_bb. fillReportList stores the title, the shared
 * icon, the module id under kRowValueRole and the icon index under kRowIconRole in each item.
 * reportRowActivated rebuilds the module reference from the item's text and value, then looks up
 * the system_bb ID for that module.
 */
#include "navigation/report_list.h"

#include <QTreeWidget>

#include "company/role.h"
#include "company/row_ops.h"
#include "db/db_connection.h"
#include "db/sql_text.h"
#include "navigation/list_columns.h"
#include "navigation/list_icons.h"
#include "text/number.h"

namespace atrium {
namespace {

// The page of the list icons stands for a report.
constexpr int kReportIcon = 0;

}  // namespace

std::string reportListQuery(const std::string& role) {
    if (role == kUnrestrictedRole)
        return "select [模块身份证],[报表标题] from system_bb order by [报表标题];";
    return "select system_bb.[模块身份证],system_bb.[报表标题] from system_bb,system_limit_bb "
           "where system_bb.[报表编号]=system_limit_bb.[报表编号] and "
           "system_limit_bb.[角色策略]='" +
           sqlQuote(role) + "' order by system_bb.[报表标题];";
}

QIcon reportListIcon() {
    return listIcon(kReportIcon);
}

void fillReportList(DbConnection& db, QTreeWidget* list, const std::string& account) {
    list->clear();
    ResultSet rows = db.query(reportListQuery(rolePolicyFor(db, account)));
    const QIcon icon = reportListIcon();
    QList<QTreeWidgetItem*> items;
    // first() and next() report whether a row is present, so an empty result adds no items.
    for (bool more = rows.first(); more; more = rows.next()) {
        auto* item =
            new QTreeWidgetItem(QStringList{QString::fromStdString(rows.readField("报表标题"))});
        item->setIcon(0, icon);
        item->setData(0, kRowValueRole, readWholeNumber(rows.readField("模块身份证")));
        item->setData(0, kRowIconRole, kReportIcon);
        items << item;
    }
    rows.close();
    // All items go in with one call after the result set is closed.
    list->addTopLevelItems(items);
}

std::optional<LaunchRequest> reportRowActivated(DbConnection& db, const QTreeWidgetItem* item) {
    if (!item) return std::nullopt;
    ModuleRef ref{item->text(0).toStdString(), std::to_string(rowValue(item))};
    std::string reportId =
        readValue(db, "system_bb", "ID", "[模块身份证]='" + sqlQuote(ref.id) + "'");
    return LaunchRequest{std::move(ref), std::move(reportId), std::nullopt};
}

}  // namespace atrium
