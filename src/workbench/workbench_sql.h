#pragma once
// The statements and number rules of the workbench, as plain functions.
#include <optional>
#include <string>
#include <string_view>

namespace atrium {

inline constexpr char kWorkbenchTable[] = "system_button_work";
inline constexpr char kFlowModuleTable[] = "system_button_modea";

// "select * from system_button_work"
std::string workbenchRowsQuery();
// "select * from system_button_work order by [流程子夹]"
std::string workbenchPagesQuery();

// Whether a table name read from system_button_work may stand in a statement: one name, or
// several joined by single dots (a schema-qualified name such as main.system_button_modea),
// each of letters, digits, "_" and non-ASCII characters only. Anything else would change the
// statement, so such a table is treated like one the server rejects.
bool isPlainTableName(std::string_view table);

// "select * from " table " where [流程身份证]='" id "' and [流程子夹]='" page "';"
std::string flowButtonQuery(const std::string& table, const std::string& id,
                            const std::string& page);
// "select * from " table " where [箭头身份证]='" id "' and [流程子夹]='" page "';"
std::string flowArrowQuery(const std::string& table, const std::string& id,
                           const std::string& page);

// "select [流程身份证] from " table " where [流程子夹]='" page "'": the flow ids a page has rows
// for, so that only those get buttons.
std::string flowButtonIdsQuery(const std::string& table, const std::string& page);
// "select [箭头身份证] from " table " where [流程子夹]='" page "'"
std::string flowArrowIdsQuery(const std::string& table, const std::string& page);

// "[工作台标题]='" title "' and [工作台身份证]='" id "'"
std::string workbenchButtonCondition(const std::string& title, long long id);
// "[流程台标题]='" title "' and [流程身份证]='" id "'"
std::string flowButtonCondition(const std::string& title, long long id);

// The numbering of a workbench's flow buttons (or arrows) is usable when count, first and last
// id are all above 0 and last - first + 1 equals count (as real numbers, within 0.0000001).
bool consistentNumbering(std::string_view count, std::string_view first, std::string_view last);

// The id of the k-th button (1-based) of a page: the first id's text unchanged for k = 1, else
// the decimal text of first + k - 1.
std::string nthId(const std::string& first, long long k);

// Whether an id lies beyond the last id of its page (by more than 0.0000001).
bool beyondLast(std::string_view id, std::string_view last);

// The position k (1-based) of the button that a row id of the page stands for: the id is first +
// k - 1 for a whole k from 1 to count, and not beyond the last id. Nothing for any other id.
std::optional<long long> positionOfId(std::string_view id, std::string_view first,
                                      std::string_view count, std::string_view last);

// Tag numbers of the form's templates: flow-button template n (1 to 15) is 100001 + 1000 n,
// arrow template n is 200001 + 1000 n.
inline constexpr int kFlowTemplateCount = 15;
bool isFlowButtonTemplateTag(long long tagNumber);
bool isFlowArrowTemplateTag(long long tagNumber);
// The page n of a flow-button or arrow template tag number; 0 for any other number.
int flowTemplatePage(long long tagNumber);

}  // namespace atrium
