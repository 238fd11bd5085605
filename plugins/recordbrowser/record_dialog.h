#pragma once
// The record browser's window: a read-only table of rows under a line that says how many there
// are, and a close button. Modal over the shell's main window.
#include <QDialog>

#include "browse_target.h"
#include "odbc_reader.h"

class QWidget;

namespace recordbrowser {

// Names by which tests and UI automation find the parts.
inline constexpr char kDialogName[] = "记录浏览窗口";
inline constexpr char kTableName[] = "记录浏览_表格";
inline constexpr char kNoteName[] = "记录浏览_说明";

// The most rows the browser lists.
inline constexpr std::size_t kMaxRows = 1000;

// Builds the dialog for `target` with the rows read for it (`rows` is ignored when the target
// has nothing to list).
QDialog* makeRecordDialog(QWidget* parent, const BrowseTarget& target, const Rows& rows);

// The line above the table.
QString rowsNote(const BrowseTarget& target, const Rows& rows);

}  // namespace recordbrowser
