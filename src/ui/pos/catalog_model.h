#pragma once

#include <QAbstractListModel>
#include <QList>

class PosScreenState;

// The products the selling page's grid shows, as rows over the state's
// catalogue: one row per visible product, in catalogue order.
class CatalogModel : public QAbstractListModel {
    Q_OBJECT
public:
    // The role whose value names a row's product for as long as the catalogue
    // stays loaded: the index into the state's products.
    static constexpr int kProductRole = Qt::UserRole;

    explicit CatalogModel(const PosScreenState& state, QObject* parent = nullptr);

    // Filters the catalogue again for the state's search, category and stock.
    void refresh();
    // The index into the state's products of a row.
    int productIndex(int row) const { return rows_.at(row); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    const PosScreenState& state_;
    QList<int> rows_;
};
