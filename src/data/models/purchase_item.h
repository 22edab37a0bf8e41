#pragma once

#include "data/models/bought_line.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// One line of a purchase, in purchase units: a presentation of `unitFactor`
// base units bought at `cost` each, and `landedCost` once the freight is
// shared out. A line without a product id is matched to its product by code.
struct PurchaseItem : BoughtLine {
    std::optional<qint64> variantId;  // the variant whose stock the line brings in
    double landedCost = 0;
    QString unitName;  // empty: the product's base unit
    double unitFactor = 1;
    QStringList serials;

    // Base units in one purchase unit; a factor not above 0 counts as 1.
    double factor() const { return unitFactor > 0 ? unitFactor : 1.0; }
    double baseUnits() const { return qty * factor(); }
    // Landed cost of one base unit: what the product's cost becomes. A unit
    // cost, not money paid, so it keeps the decimals the freight share gives it.
    double baseUnitCost() const { return landedCost / factor(); }

    // What is owed for the lines: their values added in whole cents.
    static double totalOf(const QList<PurchaseItem>& items);

    PurchaseItem withSerials(const QStringList& numbers) const;
    Row toMap(qint64 purchaseId) const;
};
