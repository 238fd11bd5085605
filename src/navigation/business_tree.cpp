#include "navigation/business_tree.h"

#include <QTreeWidget>
#include <algorithm>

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
    QTreeWidgetItem* item = makeTreeItem(QString::fromStdString(node.text), node.icon, node.value);
    QList<QTreeWidgetItem*> children;
    for (const TreeNode& child : node.children) children << makeItem(child);
    item->addChildren(children);
    return item;
}

}  // namespace

std::string businessModulesQuery(const std::string& role) {
    if (role == kUnrestrictedRole)
        return "select * from system_soft where [状态]='Y' order by [主模块编号],[顺序];";
    return "select system_soft.* from system_soft,system_soft_limit where "
           "system_soft.[模块编号]=system_soft_limit.[模块编号] and "
           "system_soft_limit.[角色策略]='" +
           sqlQuote(role) +
           "' and system_soft.[状态]='Y' order by system_soft.[主模块编号],system_soft.[顺序];";
}

const std::vector<std::string>& businessGroupNames() {
    static const std::vector<std::string> names{"业务操作", "业务辅助", "增值扩展"};
    return names;
}

std::vector<TreeNode> businessTreeNodes(const std::vector<BusinessModule>& modules) {
    std::vector<std::string> mainNames;
    for (const BusinessModule& m : modules)
        if (std::find(mainNames.begin(), mainNames.end(), m.mainModuleName) == mainNames.end())
            mainNames.push_back(m.mainModuleName);

    std::vector<TreeNode> nodes;
    for (size_t j = 1; j <= mainNames.size(); ++j) {
        const std::string& mainName = mainNames[j - 1];
        if (mainName == kAnalysisMainModule || mainName == kDataMainModule) continue;
        TreeNode main{
            mainName, kMainModuleIcon, kMainModuleValueBase + static_cast<long long>(j), {}};
        for (int k = 1; k <= 3; ++k) {
            TreeNode group{businessGroupNames()[k - 1], k + 1, kGroupValueBase + k, {}};
            for (const BusinessModule& m : modules)
                if (m.mainModuleName == mainName && sameNumber(double(m.tag), k + 1))
                    group.children.push_back({m.moduleName, kModuleIcon, m.moduleId, {}});
            if (!group.children.empty()) main.children.push_back(std::move(group));
        }
        nodes.push_back(std::move(main));
    }
    return nodes;
}

void buildBusinessTree(DbConnection& db, QTreeWidget* tree, const std::string& account,
                       QPointer<LoadingWindow> loading) {
    TreeBuild build(tree);
    if (!build.started()) return;
    tree->clear();

    std::vector<BusinessModule> modules;
    auto readModule = [&](ResultSet& row) {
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
        if (!build.processEvents()) return;
    }
    const QList<QTreeWidgetItem*> added = mains.items();
    mains.addToTop(tree);
    for (QTreeWidgetItem* main : added) main->setExpanded(true);
}

}  // namespace atrium
