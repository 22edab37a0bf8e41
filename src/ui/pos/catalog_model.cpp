#include "ui/pos/catalog_model.h"

#include "ui/pos/pos_screen_state.h"

CatalogModel::CatalogModel(const PosScreenState& state, QObject* parent)
    : QAbstractListModel(parent), state_(state) {}

void CatalogModel::refresh() {
    beginResetModel();
    rows_ = state_.visible();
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
        return state_.products().at(rows_.at(index.row())).name;
    return {};
}
