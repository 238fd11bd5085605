/*
 * Keeps a report list's column definitions in its header item: the title as header text, the
 * alignment code under kColumnAlignmentRole and the width as the column width, so listColumns
 * reads back what setListColumns wrote. Each row keeps its stored integer and icon index in column
 * 0 under two separate roles.
 */
#include "navigation/list_columns.h"

#include <QHeaderView>

namespace atrium {

void makeReportList(QTreeWidget* list) {
    list->setRootIsDecorated(false);
    list->setItemsExpandable(false);
    list->setUniformRowHeights(true);
    // Columns keep the widths they are given: 20 for the row numbers, 0 for hidden ones.
    list->header()->setStretchLastSection(false);
    list->header()->setMinimumSectionSize(0);
}

void setListColumns(QTreeWidget* list, const std::vector<ListColumn>& columns) {
    makeReportList(list);
    list->setColumnCount(static_cast<int>(columns.size()));
    QTreeWidgetItem* header = list->headerItem();
    for (int j = 0; j < static_cast<int>(columns.size()); ++j) {
        const ListColumn& c = columns[static_cast<size_t>(j)];
        header->setText(j, QString::fromStdString(c.title));
        // The code is stored as well as turned into flags, because columnAlignment reads the code
        // back and the Qt flags alone would not give it.
        header->setData(j, kColumnAlignmentRole, c.alignment);
        header->setTextAlignment(j, alignmentOfCode(c.alignment));
        list->setColumnWidth(j, c.width);
    }
}

std::vector<ListColumn> listColumns(const QTreeWidget* list) {
    std::vector<ListColumn> columns;
    for (int j = 0; j < list->columnCount(); ++j)
        columns.push_back({columnTitle(list, j), list->columnWidth(j), columnAlignment(list, j)});
    return columns;
}

std::string columnTitle(const QTreeWidget* list, int column) {
    return list->headerItem()->text(column).toStdString();
}

int columnAlignment(const QTreeWidget* list, int column) {
    return list->headerItem()->data(column, kColumnAlignmentRole).toInt();
}

// Codes other than 1 and 2, such as 0, 3 or -1, all fall through to left alignment.
Qt::Alignment alignmentOfCode(int code) {
    if (code == 1) return Qt::AlignRight | Qt::AlignVCenter;
    if (code == 2) return Qt::AlignHCenter | Qt::AlignVCenter;
    return Qt::AlignLeft | Qt::AlignVCenter;
}

long long rowValue(const QTreeWidgetItem* row) {
    // A row whose value role was never set reads as 0 here.
    return row->data(0, kRowValueRole).toLongLong();
}

int rowIconIndex(const QTreeWidgetItem* row) {
    const QVariant icon = row->data(0, kRowIconRole);
    // A row whose icon role was never set gives -1, the same as a row stored with no icon.
    return icon.isValid() ? icon.toInt() : -1;
}

}  // namespace atrium
