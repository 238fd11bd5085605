#pragma once
// "我的模块" (`模块_超级框`): the modules of the user's module file, shown as large icons. Each row
// has the module's name as its caption, the one module icon (32 x 32) and the module id as its
// integer value. The list is a QListWidget in icon mode (makeModuleList).
#include <QIcon>
#include <filesystem>
#include <optional>

#include "company/module_ref.h"

class QListWidget;
class QListWidgetItem;

namespace atrium {

inline constexpr int kModuleIconSize = 32;

// The icon of every module row.
QIcon moduleListIcon();

// Large-icon mode: 32 x 32 icons with their captions below, laid out in rows that wrap.
void makeModuleList(QListWidget* list);

// Refills the list from the logged-in user's module file (moduleFilePath), in file order; each
// row's value is the record's id read as a number and truncated. Without a file (the user never
// chose modules) the list is left as it is.
void fillModuleList(QListWidget* list, const std::filesystem::path& moduleFile);

// The integer value of a module row; 0 for none.
long long moduleItemValue(const QListWidgetItem* item);

// Double-click on a module row: the module to start (no overrides), nothing without a row.
std::optional<ModuleRef> moduleRowActivated(const QListWidgetItem* item);

}  // namespace atrium
