#pragma once
// The business tree `业务_树型框`: the modules the current role may use, in three levels —
// main module (icon 6, value 1000000000 + its position among the main module names), group
// ("业务操作", "业务辅助", "增值扩展"; icons 2 to 4, values 100000001 to 100000003) and module
// (icon 5, value the module id). The values of main modules and groups lie far above any module
// id, so the tree handlers never take them for modules.
#include <QPointer>
#include <string>
#include <vector>

#include "dialogs/loading_window.h"

class QTreeWidget;

namespace atrium {

class DbConnection;

inline constexpr long long kMainModuleValueBase = 1000000000;
inline constexpr long long kGroupValueBase = 100000000;
inline constexpr int kMainModuleIcon = 6;
inline constexpr int kModuleIcon = 5;
// Progress the loading window gains per main module node.
inline constexpr int kProgressPerMainModule = 6;

// The two main modules whose modules the management tree shows instead of this tree.
inline constexpr char kAnalysisMainModule[] = "分析管理";
inline constexpr char kDataMainModule[] = "数据管理";

// One enabled module as the module query gives it; tag and id truncated toward zero.
struct BusinessModule {
    std::string moduleName;
    std::string mainModuleName;
    long long tag = 0;
    long long moduleId = 0;
};

// A node of a tree to build: text, icon index, value and the nodes below it.
struct TreeNode {
    std::string text;
    int icon = 0;
    long long value = 0;
    std::vector<TreeNode> children;

    friend bool operator==(const TreeNode&, const TreeNode&) = default;
};

// The enabled modules of the role in main module order and order within it; "管理员" reads every
// enabled module, any other role those granted to it in system_soft_limit (once per grant row).
std::string businessModulesQuery(const std::string& role);

// The group names, in the order of their tags 2, 3 and 4.
const std::vector<std::string>& businessGroupNames();

// The main module nodes of the modules, in order of first appearance of each main module name.
// "分析管理" and "数据管理" get no node but keep their position for the values of the others. A
// group node exists only when it holds a module; modules of another tag belong to no group.
std::vector<TreeNode> businessTreeNodes(const std::vector<BusinessModule>& modules);

// Rebuilds the tree from the module table for the role of `account` (the logged-in user).
// Pending window messages are processed once per row read. Each main node advances the loading
// window's progress by 6 while that window is still there; every main node ends up expanded,
// every group collapsed.
void buildBusinessTree(DbConnection& db, QTreeWidget* tree, const std::string& account,
                       QPointer<LoadingWindow> loading = {});

}  // namespace atrium
