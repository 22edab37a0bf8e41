#pragma once

#include "data/models/commission_row.h"
#include "data/repository.h"

#include <QDateTime>
#include <QList>

// What every commissioned seller earns over a period, on what `SoldBySeller`
// says the seller sold (the reports' sellers tab shows the same figure), or on
// the profit on it at present cost.
class CommissionRepository : public Repository {
public:
    using Repository::Repository;

    static inline const QString kProfitBase = QStringLiteral("profit");

    // One row per user with a percentage above 0, highest commission first.
    // Both bounds inclusive, compared as stored texts.
    QList<CommissionRow> liquidation(const QDateTime& from, const QDateTime& to) const;
};
