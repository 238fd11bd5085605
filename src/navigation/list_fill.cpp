/*
 * Fills a report list from a query in stages: the query is rewritten (ordering added, limit clause
 * split off), the list is reset with a leading "*" row-number column, the remaining column titles
 * become the field names, rows are read and appended with formatted cells, and finally the fields
 * hidden from the user are blanked. A generation number kept as a property on the list lets a fill
 * started from processEvents take over, and the earlier loop stops when it sees the changed
 * number. The list is hidden at the start and shown again only by a fill that runs to its end.
 */
#include "navigation/list_fill.h"

#include <QCoreApplication>
#include <QFont>
#include <QPointer>
#include <algorithm>
#include <limits>
#include <vector>

#include "company/row_ops.h"
#include "db/db_connection.h"
#include "db/sql_text.h"
#include "navigation/cell_format.h"
#include "navigation/list_columns.h"
#include "navigation/list_icons.h"
#include "navigation/list_query.h"
#include "text/number.h"

namespace atrium {
namespace {

constexpr int kRowNumberWidth = 20;
constexpr const char* kFillGenerationProperty = "atriumFillGeneration";

struct FieldColumn {
    int index;
    std::string title;
    int alignment;
    ColumnKind kind;
};

// Each fill of a list takes a new number; a fill that finds another number after processing
// events knows a later fill has taken the list over.
int startFill(QTreeWidget* list) {
    // The first fill of a list finds no property, reads 0 and takes generation 1.
    const int generation = list->property(kFillGenerationProperty).toInt() + 1;
    list->setProperty(kFillGenerationProperty, generation);
    return generation;
}

bool isCurrentFill(const QPointer<QTreeWidget>& list, int generation) {
    // A list deleted while events were processed nulls the QPointer, which also ends the fill.
    return list && list->property(kFillGenerationProperty).toInt() == generation;
}

void resetList(QTreeWidget* list, const std::optional<std::string>& column1Text) {
    QFont font(QStringLiteral("宋体"), 9);
    font.setBold(false);
    font.setItalic(false);
    list->setFont(font);
    list->clear();

    // The "*" column is inserted only once. Without it, every existing column moves one place
    // right, so "名称","金额" become "*","名称","金额". Hidden states are saved beforehand and reapplied
    // at the shifted index.
    if (list->columnCount() == 0 || columnTitle(list, 0) != "*") {
        std::vector<ListColumn> columns = listColumns(list);
        std::vector<bool> hidden;
        for (int j = 0; j < list->columnCount(); ++j) hidden.push_back(list->isColumnHidden(j));
        columns.insert(columns.begin(), ListColumn{"*", kRowNumberWidth, 0});
        setListColumns(list, columns);
        for (size_t j = 0; j < hidden.size(); ++j)
            list->setColumnHidden(static_cast<int>(j) + 1, hidden[j]);
    } else {
        makeReportList(list);
        list->setColumnWidth(0, kRowNumberWidth);
    }
    // This runs after the "*" insertion, so index 1 is always the first field column.
    if (column1Text && list->columnCount() > 1)
        list->headerItem()->setText(1, QString::fromStdString(*column1Text));
    list->setIconSize(QSize(kListIconSize, kListIconSize));
}

std::vector<FieldColumn> fieldColumns(const QTreeWidget* list) {
    std::vector<FieldColumn> columns;
    // Starts at 1 to skip the row-number column. Each title is used as the field name passed to
    // readField.
    for (int j = 1; j < list->columnCount(); ++j) {
        std::string title = columnTitle(list, j);
        ColumnKind kind = columnKindOf(title);
        columns.push_back({j, std::move(title), columnAlignment(list, j), kind});
    }
    return columns;
}

int iconOfRow(ResultSet& rs, int rowIcon, const ListFillOptions& options) {
    // A rowIcon of -1 turns icons off completely, including the alternative icon.
    if (rowIcon == -1) return -1;
    // Without an iconValue, the comparison is made against an empty string.
    if (options.iconField && !options.iconField->empty() &&
        rs.readField(*options.iconField) == options.iconValue.value_or(""))
        return options.alternativeIcon;
    return rowIcon;
}

void widenToContents(QTreeWidget* list, int column) {
    const int width = list->columnWidth(column);
    // Width 0 marks a hidden column, and resizing it would make it visible. Otherwise the column
    // only grows and never becomes narrower than its set width.
    if (width == 0) return;
    list->resizeColumnToContents(column);
    if (list->columnWidth(column) < width) list->setColumnWidth(column, width);
}

void appendRow(QTreeWidget* list, ResultSet& rs, long long rowNumber, int rowIcon,
               const ListFillOptions& options, const std::vector<FieldColumn>& columns,
               int weightDecimals) {
    auto* row = new QTreeWidgetItem;
    // The row number counts shown rows from 1; rows skipped for the offset are not counted.
    if (options.captionMode != 1) row->setText(0, QString::number(rowNumber));
    const int icon = iconOfRow(rs, rowIcon, options);
    // The index is stored even when it is -1, so rowIconIndex reads "none" back rather than a
    // missing value.
    row->setData(0, kRowIconRole, icon);
    if (icon >= 0) row->setIcon(0, listIcon(icon));
    for (const FieldColumn& c : columns) {
        const std::string text =
            formatCell(rs.readField(c.title), c.alignment, c.kind, weightDecimals);
        row->setText(c.index, QString::fromStdString(text));
        row->setTextAlignment(c.index, alignmentOfCode(c.alignment));
    }
    row->setData(0, kRowValueRole, static_cast<qlonglong>(readWholeNumber(rs.readField("ID"))));
    list->addTopLevelItem(row);
    // Widening runs after each appended row, so the columns grow as rows arrive.
    if (options.autoWidth == 1)
        for (const FieldColumn& c : columns) widenToContents(list, c.index);
}

// Empties the cells of every column whose field is hidden from `loggedIn`.
void blankHiddenFields(DbConnection& db, QTreeWidget* list, const std::string& loggedIn,
                       const std::vector<FieldColumn>& columns) {
    // Each column costs one count query, and a positive count blanks that column in every row.
    if (columns.empty()) return;
    const std::string account = sqlQuote(loggedIn);
    for (const FieldColumn& c : columns) {
        const std::string condition =
            "[用户名]='" + account + "' and [屏蔽字段名称]='" + sqlQuote(c.title) + "'";
        if (readNumber(countRows(db, "system_col_limit", condition)) <= 0) continue;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            list->topLevelItem(i)->setText(c.index, QString());
    }
}

}  // namespace

int fillListFromQuery(DbConnection& db, QTreeWidget* list, const std::string& account,
                      std::string& query, int rowIcon, const ListFillOptions& options) {
    const QPointer<QTreeWidget> guard(list);
    const int generation = startFill(list);
    list->hide();
    const int weightDecimals =
        weightDecimalsFrom(readValueByKey(db, "system_setup", "设置", "项目", "重量小数位"));

    std::optional<std::string> sortTitle;
    // An index outside the current columns is ignored. The title is read before resetList, so the
    // index refers to the layout before any "*" column is inserted.
    if (options.sortColumn && *options.sortColumn >= 0 && *options.sortColumn < list->columnCount())
        sortTitle = columnTitle(list, *options.sortColumn);
    // The ordering is added before the limit clause is split off, so it lands ahead of that
    // clause.
    query = withListOrdering(query, sortTitle);

    resetList(list, options.column1Text);
    const std::vector<FieldColumn> columns = fieldColumns(list);

    const LimitedQuery limited = splitLimitClause(query);
    query = limited.query;
    const long long offset = readWholeNumber(limited.offsetText);
    const long long count = readWholeNumber(limited.countText);

    // With a count the fill stops after that many rows: a forward-only cursor then reads no
    // more rows than are shown (the rows, their order and the count are the same), and the
    // servers send no more than the rows skipped and shown.
    const long long rowsWanted =
        count > std::numeric_limits<long long>::max() - std::max(offset, 0LL)
            ? 0
            : std::max(offset, 0LL) + count;
    // Only a query with a count uses the forward-only cursor; every other query reads the whole
    // result.
    ResultSet rs = count > 0 ? db.queryForwardOnly(query, rowsWanted) : db.query(query);
    // A rejected query (or a database that cannot be read just now) sends nothing more: each
    // further statement would only wait for the same lock or fail the same way.
    const bool rejected = !db.lastError().empty();
    rs.first();
    // The offset is applied here by stepping the cursor, and a result shorter than the offset
    // simply ends up past the last row.
    for (long long skipped = 0; skipped < offset && !rs.isPastLast(); ++skipped) rs.next();
    long long rowNumber = 0;
    while (!rs.isPastLast()) {
        // Events are processed before each row is appended. A newer fill may have cleared the list
        // by then, so the early return reports whatever rows the list now holds, or 0 if the list
        // was deleted.
        QCoreApplication::processEvents();
        if (!isCurrentFill(guard, generation)) {
            rs.close();
            return guard ? guard->topLevelItemCount() : 0;
        }
        ++rowNumber;
        appendRow(list, rs, rowNumber, rowIcon, options, columns, weightDecimals);
        // Breaking before next() leaves the cursor on the last shown row; with count 10 the loop
        // stops after the tenth row.
        if (count > 0 && rowNumber >= count) break;
        rs.next();
    }
    rs.close();

    // After a failed query the per-column count queries are skipped.
    if (!rejected) blankHiddenFields(db, list, account, columns);
    list->show();
    return list->topLevelItemCount();
}

}  // namespace atrium
