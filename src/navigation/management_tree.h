#pragma once
// The management tree `管理_树型框`: under six fixed headings (icon 0, value 0), what the current
// role may open besides the business modules:
//   "对象管理"  business objects with the number of their rows        icon 2, value module id
//   "单据管理"  document forms with the number of documents of today   icon 3, value module id
//   "报表管理"  report types; their reports are added on first selection  icon 1, value 0
//   "结存管理"  closing reports, for "管理员" only                      icon 4, value module id
//   "分析管理"  modules of the main module "分析管理"                   icon 5, value module id
//   "数据管理"  modules of the main module "数据管理"                   icon 6, value module id
// Headings without children are removed. The counts in parentheses are part of the item text;
// object and form items are recognised by the "(" in it.
#include <filesystem>
#include <string>
#include <vector>

class QLabel;
class QTreeWidget;

namespace atrium {

class DbConnection;

// The six headings, in their order in the tree.
const std::vector<std::string>& managementHeadings();

inline constexpr int kHeadingIcon = 0;
inline constexpr int kReportTypeIcon = 1;
inline constexpr int kObjectIcon = 2;
inline constexpr int kFormIcon = 3;
inline constexpr int kClosingReportIcon = 4;
inline constexpr int kAnalysisModuleIcon = 5;
inline constexpr int kDataModuleIcon = 6;

// The database kind of an Access file, whose date literals stand between "#".
inline constexpr int kAccessDatabaseKind = 5;

// Enabled business objects ([状态]='Y') of the role, in display order.
std::string businessObjectsQuery(const std::string& role);
// Shown document forms ([显示状态]='Y') of the role, by form name and order.
std::string documentFormsQuery(const std::string& role);
// The distinct report types.
std::string reportTypesQuery();
// The closing reports in their order (read for "管理员" only).
std::string closingReportsQuery();
// Enabled modules of one main module ("分析管理" or "数据管理") of the role.
std::string mainModuleModulesQuery(const std::string& role, const std::string& mainModule);

// "销售单" → "销售业务管理": a trailing "单" dropped, "业务管理" appended.
std::string formItemName(const std::string& formName);
// "客户", "120" → "客户(120)".
std::string countedItemText(const std::string& name, const std::string& count);
// "#" for an Access file, "'" for every other database kind.
std::string dateDelimiter(int databaseKind);
// The condition counting the documents of a day: "[单据日期]='2009-1-5'" (or #2009-1-5#).
std::string documentDayCondition(const std::string& dateField, const std::string& day,
                                 int databaseKind);

// Rebuilds the tree for the role of `account` (the logged-in user), counting every object's rows
// and every form's documents of the server's today. The label (`信息_标签`) is shown during the
// build when `showLabel` is set and hidden at its end. Pending window messages are processed once
// per row read and once per object or form counted. The first heading left is expanded. The
// database kind for the date condition comes from the connection settings of the installation in
// `programDir`, read when the first form is counted.
void buildManagementTree(const std::filesystem::path& programDir, DbConnection& db,
                         QTreeWidget* tree, const std::string& account, QLabel* infoLabel,
                         bool showLabel);

}  // namespace atrium
