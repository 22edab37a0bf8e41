#pragma once

#include "data/models/column_row.h"

#include <QDateTime>
#include <QString>

#include <optional>

// One stock count, a row of `audits`. Nothing reaches the stock until the
// count is finished.
struct InventoryAudit : ColumnRow<InventoryAudit> {
    static inline const QString kOpen = QStringLiteral("open");

    std::optional<qint64> id;
    QString reference;
    QString name;
    QString categories;  // joined with ", "; empty for the whole inventory
    QDateTime startedAt;
    QString status = kOpen;
    QString userName;

    // Its row, column by column: what fromMap reads.
    static const RecordColumns<InventoryAudit>& columns();

    bool isOpen() const { return status == kOpen; }
};
