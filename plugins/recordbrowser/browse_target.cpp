/*
 * Turns the browser's argument into a caption and a query. resolveTarget tries, in order, a record
 * ID looked up as a report in system_bb, then an existing table, then a form in setup_biaodan.
 * Each table name is checked against the catalog before it goes into a select. A failed lookup
 * leaves sql empty and gives a note saying why.
 */
#include "browse_target.h"

#include <utility>

namespace recordbrowser {
namespace {

// Columns of system_bb that may name the table a report shows.
const char* const kReportSourceColumns[] = {"数据表", "数据源"};

std::string listing(const std::string& bracketedTable) {
    return "select * from " + bracketedTable;
}

// The listing of a table that exists, or nothing.
std::optional<std::string> tableListing(const OdbcReader& db, const std::string& table) {
    // A name reaches the statement only in the catalog's own spelling, and only when bracketed
    // accepts it.
    auto existing = db.existingTable(table);
    if (!existing) return std::nullopt;
    auto name = bracketed(*existing);
    if (!name) return std::nullopt;
    return listing(*name);
}

std::string field(const std::vector<std::pair<std::string, std::string>>& row,
                  const std::string& column) {
    for (const auto& [name, value] : row)
        if (name == column) return value;
    return {};
}

BrowseTarget report(const OdbcReader& db, const std::string& id) {
    BrowseTarget target{"报表 " + id, {}, {}};
    auto reports = tableListing(db, "system_bb");
    // The ID goes in unquoted. resolveTarget calls report only for digit-only text, so the ID is a
    // numeric literal.
    auto row = reports ? db.firstRow(*reports + " where [ID]=" + id) : std::nullopt;
    if (!row) {
        target.note = "找不到编号为 " + id + " 的报表。";
        return target;
    }
    if (std::string title = field(*row, "报表标题"); !title.empty()) target.title = title;
    // The first source column that names an existing table wins, so 数据表 is tried before 数据源.
    for (const char* column : kReportSourceColumns) {
        if (auto source = tableListing(db, field(*row, column))) {
            target.sql = *source;
            return target;
        }
    }
    target.sql = *reports + " where [ID]=" + id;  // the report's own row
    return target;
}

std::optional<BrowseTarget> form(const OdbcReader& db, const std::string& name) {
    auto forms = tableListing(db, "setup_biaodan");
    if (!forms) return std::nullopt;
    // quoted turns the form name into a string literal, doubling any single quote inside it.
    auto row = db.firstRow(*forms + " where [表单名称]=" + quoted(name));
    if (!row) return std::nullopt;
    std::string title = field(*row, "表单标题");
    BrowseTarget target{title.empty() ? name : title, {}, {}};
    const std::string table = field(*row, "库");
    if (auto source = tableListing(db, table))
        target.sql = *source;
    else
        target.note = "表单 " + name + " 的数据表 " + table + " 不存在。";
    return target;
}

}  // namespace

bool isRecordId(const std::string& text) {
    // At most 18 digits, and every 18-digit number fits in a signed 64-bit integer.
    if (text.empty() || text.size() > 18) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

BrowseTarget resolveTarget(const OdbcReader& db, const std::string& what) {
    if (what.empty()) return {"记录浏览", {}, "没有指定要显示的数据。"};
    // Digit-only text is always taken as a report ID, before any table or form of that name is
    // looked for.
    if (isRecordId(what)) return report(db, what);
    if (auto table = tableListing(db, what)) return {what, *table, {}};
    if (auto target = form(db, what)) return std::move(*target);
    return {"记录浏览", {}, "找不到要显示的数据：" + what};
}

}  // namespace recordbrowser
