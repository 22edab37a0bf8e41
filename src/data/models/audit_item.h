#pragma once

#include "data/models/column_row.h"

#include <QString>

#include <optional>

// One line of a stock count, a row of `audit_items`: the product as it was
// when the count began (its stock is the snapshot) and what was found.
struct AuditItem : ColumnRow<AuditItem> {
    // Differences this small are the noise of adding decimals, not a
    // shortage or a surplus.
    static constexpr double kTolerance = 1e-9;

    std::optional<qint64> id;
    qint64 productId = 0;
    QString code;
    QString name;
    QString category;
    QString unit;
    QString location;
    double systemQty = 0;
    std::optional<double> counted;
    double cost = 0;
    QString note;

    // Its row, column by column: what fromMap reads.
    static const RecordColumns<AuditItem>& columns();

    bool isCounted() const { return counted.has_value(); }
    // Counted minus the snapshot; 0 when not counted or within the tolerance.
    double difference() const;
    bool isShortage() const { return difference() < 0; }
    bool isSurplus() const { return difference() > 0; }
    bool isBalanced() const { return isCounted() && difference() == 0; }
    // The difference at the line's cost: negative for a shortage.
    double diffValue() const { return difference() * cost; }
};
