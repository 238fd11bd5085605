/*
 * Builds the record browser's modal dialog from rows already read: a note line chosen by rowsNote,
 * a read-only table filled by makeTable, and one close button. A target with an empty statement
 * gets its own note and an empty table, whatever `rows` holds.
 */
#include "record_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <string>

namespace recordbrowser {
namespace {

// Texts are always copied onto the heap (never QStringLiteral): Qt may keep a text beyond the
// call, and this library's static data is gone once the shell unloads it.
QString text(const std::string& utf8) {
    // Passing the size explicitly keeps any embedded NUL bytes of the field in the text.
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// The table is sized from the row count and the column count; each row sets one item per field it
// holds, so a row with fewer fields than columns leaves the remaining cells without an item.
QTableWidget* makeTable(QWidget* parent, const Rows& rows) {
    auto* table = new QTableWidget(static_cast<int>(rows.rows.size()),
                                   static_cast<int>(rows.columns.size()), parent);
    table->setObjectName(kTableName);
    table->setAccessibleName(kTableName);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Selecting a cell selects its whole row; together with no edit triggers, the table only
    // displays.
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    QStringList headers;
    for (const auto& column : rows.columns) headers << text(column);
    table->setHorizontalHeaderLabels(headers);
    for (std::size_t r = 0; r < rows.rows.size(); ++r)
        for (std::size_t c = 0; c < rows.rows[r].size(); ++c)
            table->setItem(static_cast<int>(r), static_cast<int>(c),
                           new QTableWidgetItem(text(rows.rows[r][c])));
    table->resizeColumnsToContents();
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

}  // namespace

// The checks run in order: a target without a statement shows its own note even when `rows`
// failed; a failure comes before truncation; a truncated read names the kMaxRows limit (1000)
// rather than the number of rows read.
QString rowsNote(const BrowseTarget& target, const Rows& rows) {
    if (target.sql.empty()) return text(target.note);
    if (!rows.ok) return text("读取数据失败。");
    if (rows.truncated) return text("只显示前 " + std::to_string(kMaxRows) + " 条记录。");
    return text("共 " + std::to_string(rows.rows.size()) + " 条记录。");
}

QDialog* makeRecordDialog(QWidget* parent, const BrowseTarget& target, const Rows& rows) {
    auto* dialog = new QDialog(parent);
    dialog->setObjectName(kDialogName);
    dialog->setWindowTitle(text(target.title));
    dialog->setModal(true);
    auto* layout = new QVBoxLayout(dialog);

    auto* note = new QLabel(rowsNote(target, rows), dialog);
    note->setObjectName(kNoteName);
    layout->addWidget(note);

    // An empty Rows gives a table with no rows, no columns and no headers; the stretch factor 1
    // lets the table take the space the note and buttons leave.
    layout->addWidget(makeTable(dialog, target.sql.empty() ? Rows{} : rows), 1);

    auto* buttons = new QDialogButtonBox(dialog);
    // The reject role makes the button emit the box's rejected signal, which the connection below
    // turns into QDialog::reject, closing the dialog.
    QPushButton* close = buttons->addButton(text("关闭"), QDialogButtonBox::RejectRole);
    close->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    layout->addWidget(buttons);

    dialog->resize(860, 520);
    return dialog;
}

}  // namespace recordbrowser
