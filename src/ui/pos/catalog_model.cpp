/*
 * Presents the catalogue's visible products as a flat list of indexes into its product list. The
 * catalogue is held by reference and must outlive the model.
 */
#include "ui/pos/catalog_model.h"

#include "selling/counter_catalogue.h"

CatalogModel::CatalogModel(const CounterCatalogue& catalogue, QObject* parent)
    : QAbstractListModel(parent), catalogue_(catalogue) {}

void CatalogModel::refresh() {
    beginResetModel();
    // Swapped inside the reset, so views drop their old indexes first.
    rows_ = catalogue_.visible();
    endResetModel();
}

int CatalogModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant CatalogModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_.size())
        return {};
    if (role == kProductRole)
        return rows_.at(index.row());
    if (role == Qt::DisplayRole)
        return catalogue_.products().at(rows_.at(index.row())).name;
    return {};
}
