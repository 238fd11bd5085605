/*
 * Builds the management tree. All six headings are created first, then each is filled in turn from
 * a role-dependent query, with child items gathered in a ChildBatch and attached in one step.
 * TreeBuild drives the run: when its readRows or processEvents returns false, the adder returns
 * false and the && chain skips every later section. Only a complete build deletes the empty
 * headings and expands the first one left; an interrupted build keeps all six headings, partly
 * filled. The query and text helpers only build strings, so they can be called without a tree.
 */
#include "navigation/management_tree.h"

#include <QLabel>
#include <QPointer>
#include <QTreeWidget>
#include <optional>

#include "company/connection_settings.h"
#include "company/open_connection.h"
#include "company/role.h"
#include "company/row_ops.h"
#include "db/datetime.h"
#include "db/db_connection.h"
#include "db/sql_text.h"
#include "navigation/business_tree.h"
#include "navigation/tree_build.h"
#include "navigation/tree_items.h"
#include "platform/program_dir.h"
#include "text/number.h"

namespace atrium {
namespace {

// The order matches managementHeadings, and the values index the headings vector.
enum Heading { kObjects, kForms, kReports, kClosing, kAnalysis, kData };

bool unrestricted(const std::string& role) {
    // The unrestricted role's queries read the tables directly instead of joining the rule tables.
    return role == kUnrestrictedRole;
}

QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

// A table whose rows are counted into the item text: a business object's rows, or a
// form's documents of one day.
struct CountedTable {
    std::string name;
    std::string table;
    std::string dateField;
    long long moduleId = 0;
};

bool addObjects(TreeBuild& build, DbConnection& db, const std::string& role,
                QTreeWidgetItem* heading) {
    std::vector<CountedTable> objects;
    auto readObject = [&](ResultSet& row) {
        objects.push_back({row.readField("对象名称"),
                           row.readField("数据表"),
                           {},
                           readWholeNumber(row.readField("模块身份证"))});
    };
    // Rows are collected first and counted only after readRows returns, so each count query runs
    // after the object query has finished.
    if (!build.readRows(db, businessObjectsQuery(role), readObject)) return false;
    ChildBatch children;
    for (const CountedTable& object : objects) {
        const std::string count = countRows(db, object.table);
        children.gather(
            makeTreeItem(qt(countedItemText(object.name, count)), kObjectIcon, object.moduleId));
        // On a stop, the children gathered so far are dropped and never attached to the heading.
        if (!build.processEvents()) return false;
    }
    children.addTo(heading);
    return true;
}

bool addForms(TreeBuild& build, const std::filesystem::path& programDir, DbConnection& db,
              const std::string& role, QTreeWidgetItem* heading) {
    std::vector<CountedTable> forms;
    auto readForm = [&](ResultSet& row) {
        forms.push_back({row.readField("表单名称"), row.readField("库"), row.readField("日期字段"),
                         readWholeNumber(row.readField("模块身份证"))});
    };
    if (!build.readRows(db, documentFormsQuery(role), readForm)) return false;
    ChildBatch children;
    // The connection settings cannot change during one build: read once, at the first form.
    std::optional<int> kind;
    for (const CountedTable& form : forms) {
        // The server's date is read again for every form.
        const std::string today = dateAfterDays(serverNow(db), 0);
        // The settings are read only when there is at least one form.
        if (!kind) kind = databaseKind(readConnectionSettings(programDir).kindText);
        const std::string count =
            countRows(db, form.table, documentDayCondition(form.dateField, today, *kind));
        children.gather(makeTreeItem(qt(countedItemText(formItemName(form.name), count)), kFormIcon,
                                     form.moduleId));
        if (!build.processEvents()) return false;
    }
    children.addTo(heading);
    return true;
}

// Report types carry no value: their reports are added below them on first selection.
bool addReportTypes(TreeBuild& build, DbConnection& db, QTreeWidgetItem* heading) {
    ChildBatch children;
    if (!build.readRows(db, reportTypesQuery(), [&](ResultSet& row) {
            // Report type items carry value 0, unlike every other child, which carries a module
            // id.
            children.gather(makeTreeItem(qt(row.readField(1)), kReportTypeIcon, 0));
        }))
        return false;
    children.addTo(heading);
    return true;
}

// Children read straight from a query: the text of one column, the module id as value.
bool addRows(TreeBuild& build, DbConnection& db, const std::string& sql, QTreeWidgetItem* heading,
             int icon, const char* textColumn) {
    ChildBatch children;
    if (!build.readRows(db, sql, [&](ResultSet& row) {
            children.gather(makeTreeItem(qt(row.readField(textColumn)), icon,
                                         readWholeNumber(row.readField("模块身份证"))));
        }))
        return false;
    children.addTo(heading);
    return true;
}

}  // namespace

const std::vector<std::string>& managementHeadings() {
    // This order must match the Heading enum, which indexes the headings built from this list.
    static const std::vector<std::string> headings{"对象管理", "单据管理", "报表管理",
                                                   "结存管理", "分析管理", "数据管理"};
    return headings;
}

std::string businessObjectsQuery(const std::string& role) {
    if (unrestricted(role)) return "select * from system_dx where [状态]='Y' order by [序号];";
    return "select system_dx.* from guize_cl,system_dx where guize_cl.[权限策略]='" +
           sqlQuote(role) +
           "' and guize_cl.[对象类型]=system_dx.[对象名称] and system_dx.[状态]='Y' order by "
           "system_dx.[序号];";
}

std::string documentFormsQuery(const std::string& role) {
    if (unrestricted(role))
        return "select * from setup_biaodan where [显示状态]='Y' order by [表单名称],[序号];";
    return "select setup_biaodan.* from guize_cl_yw ,setup_biaodan where guize_cl_yw.[角色]='" +
           sqlQuote(role) +
           "' and setup_biaodan.[表单名称]=guize_cl_yw.[业务名称] and "
           "setup_biaodan.[显示状态]='Y' order by setup_biaodan.[表单名称],setup_biaodan.[序号];";
}

std::string reportTypesQuery() {
    return "select distinct [报表类型] from system_bb";
}

std::string closingReportsQuery() {
    return "select [模块身份证],[报表标题],[顺序] from system_jcbb order by [顺序];";
}

std::string mainModuleModulesQuery(const std::string& role, const std::string& mainModule) {
    if (unrestricted(role))
        return "select * from system_soft where [主模块名称]='" + sqlQuote(mainModule) +
               "' and [状态]='Y' order by [主模块编号],[顺序];";
    return "select system_soft.* from system_soft,system_soft_limit where "
           "system_soft.[主模块名称]='" +
           sqlQuote(mainModule) +
           "' and system_soft.[模块编号]=system_soft_limit.[模块编号] and "
           "system_soft_limit.[角色策略]='" +
           sqlQuote(role) +
           "' and system_soft.[状态]='Y' order by system_soft.[主模块编号],system_soft.[顺序];";
}

std::string formItemName(const std::string& formName) {
    static const std::string kFormSuffix = "单";
    std::string name = formName;
    // The suffix is compared byte by byte on the UTF-8 text: "销售单" gives "销售业务管理", and "库存" gives
    // "库存业务管理".
    if (name.ends_with(kFormSuffix)) name.resize(name.size() - kFormSuffix.size());
    return name + "业务管理";
}

std::string countedItemText(const std::string& name, const std::string& count) {
    return name + "(" + count + ")";
}

std::string dateDelimiter(int databaseKind) {
    // Every database kind other than 5 gets a single quote.
    return databaseKind == kAccessDatabaseKind ? "#" : "'";
}

std::string documentDayCondition(const std::string& dateField, const std::string& day,
                                 int databaseKind) {
    const std::string q = dateDelimiter(databaseKind);
    return "[" + dateField + "]=" + q + day + q;
}

void buildManagementTree(const std::filesystem::path& programDir, DbConnection& db,
                         QTreeWidget* tree, const std::string& account, QLabel* infoLabel,
                         bool showLabel) {
    TreeBuild build(tree);
    // A build that does not start leaves the tree untouched.
    if (!build.started()) return;
    QPointer<QLabel> label(infoLabel);
    if (showLabel && label) label->show();
    tree->clear();

    std::vector<QTreeWidgetItem*> headings;
    // All headings exist before any query runs, so an interrupted build still shows all six.
    for (const std::string& text : managementHeadings())
        headings.push_back(addTopLevelItem(tree, qt(text), kHeadingIcon, 0));

    // The role is looked up once and shared by every query in the chain.
    const std::string role = rolePolicyFor(db, account);
    const bool complete =
        addObjects(build, db, role, headings[kObjects]) &&
        addForms(build, programDir, db, role, headings[kForms]) &&
        addReportTypes(build, db, headings[kReports]) &&
        (!unrestricted(role) || addRows(build, db, closingReportsQuery(), headings[kClosing],
                                        kClosingReportIcon, "报表标题")) &&
        addRows(build, db, mainModuleModulesQuery(role, kAnalysisMainModule), headings[kAnalysis],
                kAnalysisModuleIcon, "模块名称") &&
        addRows(build, db, mainModuleModulesQuery(role, kDataMainModule), headings[kData],
                kDataModuleIcon, "模块名称");

    if (complete) {
        for (QTreeWidgetItem* heading : headings)
            if (heading->childCount() == 0) delete heading;
        // After pruning, the first top-level item is the first heading with children; it is null
        // when every heading was removed.
        if (QTreeWidgetItem* first = tree->topLevelItem(0)) first->setExpanded(true);
    }
    // The label is hidden even after an interrupted build, unless the label itself has been
    // deleted.
    if (label) label->hide();
}

}  // namespace atrium
