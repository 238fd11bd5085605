/*
 * Builds the large-icon list of the user's modules. moduleRows turns the records of the module
 * file into caption and value pairs. fillModuleList clears the list and adds one item per row,
 * each with the shared icon and its value stored under kModuleValueRole. moduleItemValue and
 * moduleRowActivated read that value back, and a double-click writes it as decimal text into a
 * ModuleRef. makeModuleList only sets the layout and does not depend on the fill.
 */
#include "navigation/module_list.h"

#include <QImage>
#include <QListWidget>
#include <string>
#include <vector>

#include "company/module_file.h"
#include "text/number.h"

namespace atrium {
namespace {

// This is where each item keeps its module id. fillModuleList writes this role and moduleItemValue
// reads it, so both must use the same role.
inline constexpr int kModuleValueRole = Qt::UserRole;

struct ModuleRow {
    QString caption;
    qlonglong value = 0;
};

// The rows of the user's module file; nothing when there is no file.
std::optional<std::vector<ModuleRow>> moduleRows(const std::filesystem::path& moduleFile) {
    // When readModuleFile gives nothing, the function returns nullopt rather than an empty vector,
    // which tells the caller to leave the list untouched.
    const auto records = readModuleFile(moduleFile);
    if (!records) return std::nullopt;
    std::vector<ModuleRow> rows;
    for (const ModuleFileRecord& record : *records)
        rows.push_back({QString::fromStdString(record.name), readWholeNumber(record.id)});
    return rows;
}

ModuleRef refOf(const QString& caption, long long value) {
    return {caption.toStdString(), std::to_string(value)};
}

}  // namespace

QIcon moduleListIcon() {
    // A blue tile holding four small blocks; kept as an image, which needs no window system.
    static const QImage image = QImage(QStringLiteral(":/navigation/module_icon.png"))
                                    .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return QIcon(QPixmap::fromImage(image));
}

void makeModuleList(QListWidget* list) {
    list->setViewMode(QListView::IconMode);
    list->setIconSize(QSize(kModuleIconSize, kModuleIconSize));
    list->setMovement(QListView::Static);
    list->setResizeMode(QListView::Adjust);
    list->setFlow(QListView::LeftToRight);
    list->setWrapping(true);
    list->setWordWrap(true);
    // Each 84 x 68 cell holds the 32 px icon with room below it for a wrapped caption.
    list->setGridSize(QSize(84, 68));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
}

void fillModuleList(QListWidget* list, const std::filesystem::path& moduleFile) {
    const auto rows = moduleRows(moduleFile);
    // Returning before clear() means a missing file keeps the items already shown.
    if (!rows) return;
    list->clear();
    const QIcon icon = moduleListIcon();
    for (const ModuleRow& row : *rows) {
        // Passing the list as parent appends the item and hands its ownership to the list.
        auto* item = new QListWidgetItem(icon, row.caption, list);
        item->setData(kModuleValueRole, row.value);
    }
}

long long moduleItemValue(const QListWidgetItem* item) {
    // A null item gives 0, and so does an item without this role, because an invalid QVariant
    // converts to 0.
    return item ? item->data(kModuleValueRole).toLongLong() : 0;
}

std::optional<ModuleRef> moduleRowActivated(const QListWidgetItem* item) {
    if (!item) return std::nullopt;
    return refOf(item->text(), moduleItemValue(item));
}

}  // namespace atrium
