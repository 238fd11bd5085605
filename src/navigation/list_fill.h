#pragma once
// fillListFromQuery: fills a report list from one query on the company database with the
// shell's display rules: a row-number column "*", money and weight decimals, short dates with
// the empty-date placeholders blanked, the fields hidden from the logged-in user, and a
// "limit n offset m" / "limit m,n" clause applied by the list itself, so one query text serves
// every kind of database.
#include <QTreeWidget>
#include <optional>
#include <string>

namespace atrium {

class DbConnection;

struct ListFillOptions {
    // Index of the column whose title names the field to order by.
    std::optional<int> sortColumn;
    // 1: widen columns to their contents while filling (columns of width 0 stay hidden).
    std::optional<int> autoWidth;
    // A new title for column 1 (the first field column, once the row-number column is in
    // place): that column is then filled from the field of this name.
    std::optional<std::string> column1Text;
    // Rows whose field `iconField` holds exactly `iconValue` get `alternativeIcon`.
    std::optional<std::string> iconField;
    std::optional<std::string> iconValue;
    int alternativeIcon = 0;
    // 1: leave the row-number column empty.
    std::optional<int> captionMode;
};

// Runs the query and shows its rows in the list, whose columns 1 and up name the fields to show;
// the fields hidden from `account` (the logged-in user) stay empty.
// The query is rewritten in place: the ordering added, the outer lower-case limit clause taken
// off (the server never receives it). Rows get `rowIcon` (-1: none) and the row's ID as their
// stored integer. Returns the number of rows. A query that fails leaves the list empty.
// The list is hidden while it fills; pending events are processed once per row. A fill of the
// same list started from those events (a timer) takes over: the earlier fill stops at once.
int fillListFromQuery(DbConnection& db, QTreeWidget* list, const std::string& account,
                      std::string& query, int rowIcon = 0, const ListFillOptions& options = {});

}  // namespace atrium
