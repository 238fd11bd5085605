/*
 * Builds SQL text for the workbench and flow tables, and holds the number rules that tie
 * flow-button positions to ids and template tag numbers to pages. Text values placed inside quotes
 * go through sqlQuote, numeric ids go through std::to_string, and table and column names are
 * inserted as given. Ids are read as doubles through readNumber. positionOfId inverts nthId within
 * a page's count and last id.
 */
#include "workbench/workbench_sql.h"

#include <cmath>

#include "db/sql_text.h"
#include "text/number.h"

namespace atrium {
namespace {

// For base 100001, tag 103001 gives a difference of 3000, remainder 0 and n = 3, so it is a
// template. Tag 100001 fails `tagNumber > base`, 117001 gives n = 16, which is above the count,
// and 103002 leaves remainder 2.
bool isTemplateTag(long long tagNumber, long long base) {
    const long long n = (tagNumber - base) / 1000;
    return tagNumber > base && (tagNumber - base) % 1000 == 0 && n >= 1 && n <= kFlowTemplateCount;
}

std::string rowOfPageQuery(const std::string& table, const char* idColumn, const std::string& id,
                           const std::string& page) {
    // The id and page values are quoted, while the table and column are inserted unquoted.
    return "select * from " + table + " where [" + idColumn + "]='" + sqlQuote(id) +
           "' and [流程子夹]='" + sqlQuote(page) + "';";
}

std::string idsOfPageQuery(const std::string& table, const char* idColumn,
                           const std::string& page) {
    return "select [" + std::string(idColumn) + "] from " + table + " where [流程子夹]='" +
           sqlQuote(page) + "'";
}

}  // namespace

std::string workbenchRowsQuery() {
    return std::string("select * from ") + kWorkbenchTable;
}

std::string workbenchPagesQuery() {
    return workbenchRowsQuery() + " order by [流程子夹]";
}

// Any byte of 0x80 or above counts as plain, so each byte of a UTF-8 name passes. "main.t" passes.
// ".t", "a..b", "a." and "" fail, because a dot must follow a started part and the name must end
// inside one.
bool isPlainTableName(std::string_view table) {
    // Parts of one or more plain characters, joined by single dots (schema.table).
    bool partStarted = false;
    for (char c : table) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '.') {
            if (!partStarted) return false;
            partStarted = false;
            continue;
        }
        const bool plain = u >= 0x80 || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') ||
                           (c >= 'A' && c <= 'Z') || c == '_';
        if (!plain) return false;
        partStarted = true;
    }
    return partStarted;
}

std::string flowButtonQuery(const std::string& table, const std::string& id,
                            const std::string& page) {
    return rowOfPageQuery(table, "流程身份证", id, page);
}

std::string flowArrowQuery(const std::string& table, const std::string& id,
                           const std::string& page) {
    return rowOfPageQuery(table, "箭头身份证", id, page);
}

std::string flowButtonIdsQuery(const std::string& table, const std::string& page) {
    return idsOfPageQuery(table, "流程身份证", page);
}

std::string flowArrowIdsQuery(const std::string& table, const std::string& page) {
    return idsOfPageQuery(table, "箭头身份证", page);
}

std::string workbenchButtonCondition(const std::string& title, long long id) {
    return "[工作台标题]='" + sqlQuote(title) + "' and [工作台身份证]='" + std::to_string(id) + "'";
}

std::string flowButtonCondition(const std::string& title, long long id) {
    return "[流程台标题]='" + sqlQuote(title) + "' and [流程身份证]='" + std::to_string(id) + "'";
}

bool consistentNumbering(std::string_view count, std::string_view first, std::string_view last) {
    const double n = readNumber(count);
    const double from = readNumber(first);
    const double to = readNumber(last);
    // With count 5, first 101 and last 105: 105 − 101 + 1 = 5, which holds. Any value of 0 or
    // below fails.
    return n > 0 && from > 0 && to > 0 && sameNumber(to - from + 1, n);
}

std::string nthId(const std::string& first, long long k) {
    // For k = 1 the text is returned untouched, so a first id of "007" keeps its zeros.
    if (k == 1) return first;
    const double id = readNumber(first) + static_cast<double>(k - 1);
    // The 1e15 bound keeps the cast to long long in range. First 101 with k = 3 gives "103".
    if (id == std::trunc(id) && std::fabs(id) < 1e15)
        return std::to_string(static_cast<long long>(id));
    std::string text = std::to_string(id);  // a first id with a fraction keeps it
    // std::to_string prints a double with six decimals: 2.5 becomes "2.500000" and is trimmed to
    // "2.5". A whole value of 1e15 or above keeps "." after trimming, which the next line drops.
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

bool beyondLast(std::string_view id, std::string_view last) {
    return readNumber(id) - readNumber(last) > 0.0000001;
}

std::optional<long long> positionOfId(std::string_view id, std::string_view first,
                                      std::string_view count, std::string_view last) {
    const long long n = readWholeNumber(count);
    const double offset = readNumber(id) - readNumber(first);
    // The comparisons are negated so that a NaN offset is rejected as well.
    if (!(offset > -0.5) || !(offset < static_cast<double>(n))) return {};
    // With first 101, count 5 and last 105: id 103 gives offset 2 and k = 3. Id 103.4 rounds to k
    // = 3, but 2.4 is not 2, so nothing is returned. Id 100.6 gives offset −0.4, k = 1, and is
    // rejected the same way.
    const long long k = std::llround(offset) + 1;
    // k > n catches offsets that round up to n, such as 4.6 giving k = 6 for count 5. beyondLast
    // catches a count that disagrees with last: with first 101, count 5 and last 103, id 104 gives
    // k = 4 but lies beyond 103.
    if (k > n || !sameNumber(offset, static_cast<double>(k - 1)) || beyondLast(id, last)) return {};
    return k;
}

bool isFlowButtonTemplateTag(long long tagNumber) {
    return isTemplateTag(tagNumber, 100001);
}

bool isFlowArrowTemplateTag(long long tagNumber) {
    return isTemplateTag(tagNumber, 200001);
}

// The two ranges cannot overlap: the bases are 100000 apart and a template offset is at most
// 15000. For example, 205001 gives 4 and 100001 gives 0.
int flowTemplatePage(long long tagNumber) {
    if (isFlowButtonTemplateTag(tagNumber)) return static_cast<int>((tagNumber - 100001) / 1000);
    if (isFlowArrowTemplateTag(tagNumber)) return static_cast<int>((tagNumber - 200001) / 1000);
    return 0;
}

}  // namespace atrium
