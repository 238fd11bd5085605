#pragma once
// Report lists: a QTreeWidget without branches whose header holds the column definitions
// (title, width, alignment code) and whose rows carry an icon index and one stored integer.
#include <QTreeWidget>
#include <string>
#include <vector>

namespace atrium {

// Header data of a column: its alignment code (0 left, 1 right, 2 centred).
inline constexpr int kColumnAlignmentRole = Qt::UserRole;
// Data of a row's column 0: the stored integer (the row's ID) and the icon index (-1: none).
inline constexpr int kRowValueRole = Qt::UserRole;
inline constexpr int kRowIconRole = Qt::UserRole + 1;

struct ListColumn {
    std::string title;
    int width = 80;
    int alignment = 0;
    bool operator==(const ListColumn&) const = default;
};

// Rows without branches; columns exactly as wide as set (no stretching, no minimum width).
void makeReportList(QTreeWidget* list);

// Makes the list a report list with exactly these columns (rows are kept only when the column
// count stays the same).
void setListColumns(QTreeWidget* list, const std::vector<ListColumn>& columns);
std::vector<ListColumn> listColumns(const QTreeWidget* list);

std::string columnTitle(const QTreeWidget* list, int column);
int columnAlignment(const QTreeWidget* list, int column);
Qt::Alignment alignmentOfCode(int code);

long long rowValue(const QTreeWidgetItem* row);
int rowIconIndex(const QTreeWidgetItem* row);

}  // namespace atrium
