/*
 * Reads the enabled modules the user's role may use, groups them by main module and tag into plain
 * TreeNode values, and turns those into tree items. buildBusinessTree drives the path: it builds
 * the query from businessModulesQuery, reads the rows, passes them to businessTreeNodes and
 * converts the nodes with makeItem. Window events are processed between main nodes, and all items
 * are added to the tree in one step at the end. Keeping node building free of Qt lets
 * businessTreeNodes be compared by value.
 */
#include "navigation/business_tree.h"

#include <QTreeWidget>
#include <array>
#include <string_view>
#include <unordered_map>

#include "company/role.h"
#include "db/db_connection.h"
#include "db/sql_text.h"
#include "navigation/tree_build.h"
#include "navigation/tree_items.h"
#include "text/number.h"

namespace atrium {
namespace {

// An item with its whole subtree; children are added in one step.
QTreeWidgetItem* makeItem(const TreeNode& node) {
    // Recurses once per node, so the depth of the recursion equals the depth of the tree.
    QTreeWidgetItem* item = makeTreeItem(QString::fromStdString(node.text), node.icon, node.value);
    QList<QTreeWidgetItem*> children;
    for (const TreeNode& child : node.children) children << makeItem(child);
    item->addChildren(children);
    return item;
}

}  // namespace

std::string businessModulesQuery(const std::string& role) {
    // The unrestricted role reads every enabled module with no join. Any other role is joined with
    // its grant rows, with the role quoted by sqlQuote.
    if (role == kUnrestrictedRole)
        return "select * from system_soft where [状态]='Y' order by [主模块编号],[顺序];";
    return "select system_soft.* from system_soft,system_soft_limit where "
           "system_soft.[模块编号]=system_soft_limit.[模块编号] and "
           "system_soft_limit.[角色策略]='" +
           sqlQuote(role) +
           "' and system_soft.[状态]='Y' order by system_soft.[主模块编号],system_soft.[顺序];";
}

const std::vector<std::string>& businessGroupNames() {
    // Static, so the returned reference stays valid for the whole program.
    static const std::vector<std::string> names{"业务操作", "业务辅助", "增值扩展"};
    return names;
}

std::vector<TreeNode> businessTreeNodes(const std::vector<BusinessModule>& modules) {
    // One pass: the main modules in the order they first appear, each with its three groups
    // holding their modules in the order read.
    struct Main {
        // Points into the input vector, as do the string_view keys of mainOf, so the modules must
        // stay unchanged during the call.
        const std::string* name;
        std::array<std::vector<const BusinessModule*>, 3> groups;
    };
    std::vector<Main> mains;
    std::unordered_map<std::string_view, size_t> mainOf;
    for (const BusinessModule& m : modules) {
        // try_emplace keeps the first index for a repeated name, so each main module keeps the
        // position where it first appears.
        auto [at, added] = mainOf.try_emplace(m.mainModuleName, mains.size());
        if (added) mains.push_back({&m.mainModuleName, {}});
        // Tags 2, 3 and 4 go to groups 0, 1 and 2. A module with any other tag is counted for its
        // main module but placed in no group.
        for (int k = 1; k <= 3; ++k)
            if (sameNumber(double(m.tag), k + 1)) {
                mains[at->second].groups[k - 1].push_back(&m);
                break;
            }
    }

    std::vector<TreeNode> nodes;
    // j starts at 1, so the first main module gets value 1000000001.
    for (size_t j = 1; j <= mains.size(); ++j) {
        const Main& source = mains[j - 1];
        // A skipped main module still uses up its j. For example, if "分析管理" comes first, the next
        // main module gets 1000000002.
        if (*source.name == kAnalysisMainModule || *source.name == kDataMainModule) continue;
        TreeNode main{
            *source.name, kMainModuleIcon, kMainModuleValueBase + static_cast<long long>(j), {}};
        for (int k = 1; k <= 3; ++k) {
            // Example: k = 2 gives "业务辅助" with icon 3 and value 100000002.
            TreeNode group{businessGroupNames()[k - 1], k + 1, kGroupValueBase + k, {}};
            for (const BusinessModule* m : source.groups[k - 1])
                group.children.push_back({m->moduleName, kModuleIcon, m->moduleId, {}});
            // Empty groups are dropped, but a main module with no groups still gets its node.
            if (!group.children.empty()) main.children.push_back(std::move(group));
        }
        nodes.push_back(std::move(main));
    }
    return nodes;
}

void buildBusinessTree(DbConnection& db, QTreeWidget* tree, const std::string& account,
                       QPointer<LoadingWindow> loading) {
    TreeBuild build(tree);
    // When the build cannot start, the tree is left untouched.
    if (!build.started()) return;
    // Cleared before reading, so a failed read below leaves the tree empty.
    tree->clear();

    std::vector<BusinessModule> modules;
    auto readModule = [&](ResultSet& row) {
        // The fields are read in BusinessModule's member order, and the tag and id are read as
        // whole numbers.
        modules.push_back({row.readField("模块名称"), row.readField("主模块名称"),
                           readWholeNumber(row.readField("标")),
                           readWholeNumber(row.readField("模块身份证"))});
    };
    if (!build.readRows(db, businessModulesQuery(rolePolicyFor(db, account)), readModule)) return;

    // The main nodes are made one by one, so the loading window's progress moves, and added
    // in one step.
    ChildBatch mains;
    for (const TreeNode& node : businessTreeNodes(modules)) {
        mains.gather(makeItem(node));
        if (loading)
            loading->setProgressPosition(loading->progressPosition() + kProgressPerMainModule);
        // Stops before any main node reaches the tree.
        if (!build.processEvents()) return;
    }
    // The list is taken first so that each main node can be expanded once it is in the tree, since
    // setExpanded has effect only on items that belong to a tree widget.
    const QList<QTreeWidgetItem*> added = mains.items();
    mains.addToTop(tree);
    // Only main nodes are expanded; their groups stay collapsed.
    for (QTreeWidgetItem* main : added) main->setExpanded(true);
}

}  // namespace atrium
