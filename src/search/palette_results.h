#pragma once
// The result list of the search palette as a table model: name (with the entry's icon) and
// place, one row per ranked entry. Only the rows in view are ever drawn, so a long list costs
// no more than a short one.
#include <QAbstractTableModel>
#include <vector>

#include "search/palette_entry.h"

namespace atrium {

class PaletteResults : public QAbstractTableModel {
    Q_OBJECT

  public:
    using QAbstractTableModel::QAbstractTableModel;

    // Shows `order` (positions in `entries`, which must outlive the next show).
    void show(const std::vector<PaletteEntry>* entries, std::vector<std::size_t> order);
    // The position in the entries of a row.
    std::size_t entryAt(int row) const { return order_.at(static_cast<std::size_t>(row)); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

  private:
    const std::vector<PaletteEntry>* entries_ = nullptr;
    std::vector<std::size_t> order_;
};

}  // namespace atrium
