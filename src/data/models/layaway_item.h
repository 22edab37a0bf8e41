#pragma once

#include "data/models/sale_item.h"
#include "db/row.h"

#include <QString>

#include <optional>

// One line of a layaway, also the line a caller hands to
// `LayawayRepository::create`: a product, or one of its variants, at the
// unit price agreed, ISV included.
struct LayawayItem {
    std::optional<qint64> productId;
    std::optional<qint64> variantId;  // none for a plain product line
    QString code;
    QString name;
    double qty = 0;
    double price = 0;
    bool exempt = false;

    // Only a stored 1 is exempt.
    static LayawayItem fromMap(const Row& row);
    Row toMap(qint64 layawayId) const;
    // The line as the delivery's sale carries it: no presentation, promotion,
    // discount or serial.
    SaleItem toSaleItem() const;
};
