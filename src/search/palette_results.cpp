/*
 * A two-column table model over an entries vector the caller owns and an order of positions into
 * it. Views read rows through entryAt, so a row maps to an entry only through the current order.
 */
#include "search/palette_results.h"

#include <QColor>

namespace atrium {

std::string usageKeyOf(const PaletteEntry& entry) {
    // With a module id, the key is "name#id"; without one, it is the name alone. Same-named
    // entries without an id therefore share one usage count.
    return entry.moduleId ? entry.name + "#" + *entry.moduleId : entry.name;
}

void PaletteResults::show(const std::vector<PaletteEntry>* entries,
                          std::vector<std::size_t> order) {
    // The reset brackets the swap of the pointer and the order, so attached views drop every index
    // into the old rows.
    beginResetModel();
    entries_ = entries;
    order_ = std::move(order);
    endResetModel();
}

int PaletteResults::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(order_.size());
}

int PaletteResults::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 2;
}

QVariant PaletteResults::data(const QModelIndex& index, int role) const {
    // `entries_` is null after a show with no entries, which the palette does when it drops its
    // index.
    if (!entries_ || !index.isValid() || index.row() >= rowCount()) return {};
    const PaletteEntry& e = (*entries_)[entryAt(index.row())];
    const bool nameColumn = index.column() == 0;
    switch (role) {
        case Qt::DisplayRole:
            return QString::fromStdString(nameColumn ? e.name : e.place);
        case Qt::DecorationRole:
            return nameColumn ? QVariant(e.icon) : QVariant();
        case Qt::ForegroundRole:
            // The place column is drawn in grey; the name column keeps the view's default colour.
            return nameColumn ? QVariant() : QVariant(QColor(0x70, 0x70, 0x70));
        case Qt::AccessibleTextRole:
            return QString::fromStdString(e.name + "  " + e.place);
        default:
            return {};
    }
}

}  // namespace atrium
