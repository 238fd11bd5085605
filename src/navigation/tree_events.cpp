/*
 * Turns selections and double-clicks in the trees into database reads and launch requests. Each
 * item carries its module id as its integer value, which idOf and byModuleId turn into a quoted
 * condition for readValue. loadReportsOfType fills a report type item once from
 * reportsOfTypeQuery. The leaf request functions choose the module name and the third argument
 * from where the item sits under its headings.
 */
#include "navigation/tree_events.h"

#include "company/role.h"
#include "company/row_ops.h"
#include "db/db_connection.h"
#include "db/sql_text.h"
#include "navigation/tree_items.h"
#include "text/number.h"

namespace atrium {
namespace {

std::string textOf(const QTreeWidgetItem* item) {
    return item ? item->text(0).toStdString() : std::string();
}

std::string idOf(const QTreeWidgetItem* item) {
    return std::to_string(itemValue(item));
}

std::string byModuleId(const std::string& id) {
    return "[模块身份证]='" + sqlQuote(id) + "'";
}

}  // namespace

std::string textBeforeParenthesis(const std::string& text) {
    // With no "(", find returns npos, which as a length takes the whole text: "Orders(3)" gives
    // "Orders" and "Orders" stays "Orders".
    return text.substr(0, text.find('('));
}

int workbenchPageOf(DbConnection& db, const std::string& title) {
    return static_cast<int>(
        readWholeNumber(readValueByKey(db, "system_button_work", "流程子夹", "工作台标题", title)));
}

std::string reportsOfTypeQuery(const std::string& role, const std::string& type) {
    if (role == kUnrestrictedRole) {
        if (type == "全部")
            return "select [模块身份证],[报表标题] from system_bb order by [报表标题]";
        return "select [模块身份证],[报表标题] from system_bb where system_bb.[报表类型]='" +
               sqlQuote(type) + "' order by [报表标题];";
    }
    std::string sql =
        "select system_bb.[模块身份证],system_bb.[报表标题] from system_bb,system_limit_bb where "
        "system_bb.[报表编号]=system_limit_bb.[报表编号] and system_limit_bb.[角色策略]='" +
        sqlQuote(role);
    // The role clause is left open so that the type filter can follow before the closing quote.
    if (type == "全部") return sql + "' order by system_bb.[报表标题];";
    return sql + "' and system_bb.[报表类型]='" + sqlQuote(type) +
           "' order by system_bb.[报表标题];";
}

bool isLeafUnder(const QTreeWidgetItem* item, const std::string& heading) {
    return item && item->childCount() == 0 && item->parent() && textOf(item->parent()) == heading;
}

void loadReportsOfType(DbConnection& db, QTreeWidgetItem* reportType, const std::string& role) {
    // Any child means the type was already loaded. A type with no reports gets no children, so it
    // is queried again each time.
    if (!reportType || reportType->childCount() > 0) return;
    ResultSet rs = db.query(reportsOfTypeQuery(role, textOf(reportType)));
    for (rs.first(); !rs.isPastLast(); rs.next())
        addChildItem(reportType, QString::fromStdString(rs.readField("报表标题")), 4,
                     readWholeNumber(rs.readField("模块身份证")));
    rs.close();
}

std::optional<LaunchRequest> businessLeafRequest(const QTreeWidgetItem* item) {
    if (!item || item->childCount() > 0) return std::nullopt;
    return LaunchRequest{{textOf(item), idOf(item)}, std::nullopt, std::nullopt};
}

std::optional<LaunchRequest> managementLeafRequest(DbConnection& db, const QTreeWidgetItem* item) {
    if (!item || item->childCount() > 0) return std::nullopt;
    const std::string text = textOf(item), id = idOf(item);
    const std::string parent = textOf(item->parent());
    const std::string grandparent =
        item->parent() ? textOf(item->parent()->parent()) : std::string();
    // A "(" marks an item whose text carries a count, so its real name is read from the table
    // rather than taken from the text.
    const bool counted = text.find('(') != std::string::npos;
    std::string name = text;
    if (parent == "对象管理" && counted)
        name = readValue(db, "system_dx", "对象名称", byModuleId(id));
    // Forms return here: the form name serves both as the module name and as the third argument.
    if (parent == "单据管理" && counted) {
        const std::string form = readValue(db, "setup_biaodan", "表单名称", byModuleId(id));
        return LaunchRequest{{form, id}, form, std::nullopt};
    }
    // Reports sit two levels below 报表管理, under their type. They keep the item text and pass the
    // system_bb ID.
    if (grandparent == "报表管理")
        return LaunchRequest{
            {text, id}, readValue(db, "system_bb", "ID", byModuleId(id)), std::nullopt};
    return LaunchRequest{{name, id}, std::nullopt, std::nullopt};
}

}  // namespace atrium
