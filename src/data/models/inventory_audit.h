#pragma once

#include "db/row.h"

#include <QDateTime>
#include <QString>

#include <optional>

// One stock count, a row of `audits`. Nothing reaches the stock until the
// count is finished.
struct InventoryAudit {
    static inline const QString kOpen = QStringLiteral("open");

    std::optional<qint64> id;
    QString reference;
    QString name;
    QString categories;  // joined with ", "; empty for the whole inventory
    QDateTime startedAt;
    QString status = kOpen;
    QString userName;

    static InventoryAudit fromMap(const Row& row);

    bool isOpen() const { return status == kOpen; }
};
