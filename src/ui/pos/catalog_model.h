#pragma once

#include <QAbstractListModel>
#include <QList>

class CounterCatalogue;

// The products the selling page's grid shows, as rows over the counter's
// catalogue: one row per visible product, in catalogue order.
class CatalogModel : public QAbstractListModel {
    Q_OBJECT
public:
    // The role whose value names a row's product for as long as the catalogue
    // stays loaded: the index into the catalogue's products.
    static constexpr int kProductRole = Qt::UserRole;

    explicit CatalogModel(const CounterCatalogue& catalogue, QObject* parent = nullptr);

    // Filters the catalogue again for its search, category and stock.
    void refresh();
    // The index into the catalogue's products of a row.
    int productIndex(int row) const { return rows_.at(row); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    const CounterCatalogue& catalogue_;
    QList<int> rows_;
};
