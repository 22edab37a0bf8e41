#pragma once

#include "core/clock.h"
#include "data/models/batch.h"
#include "data/repository.h"

#include <QList>

#include <optional>

// The batches with their expiry dates and the company's alert period.
// Registering or deleting a batch never changes stock.
class BatchRepository : public Repository {
public:
    using Repository::Repository;

    static constexpr int kDefaultAlertDays = 30;

    struct AlertCounts {
        qint64 expired = 0;
        qint64 soon = 0;
    };

    // By expiry, earliest first.
    QList<Batch> all() const;
    Batch create(const QString& code, const QString& expiry, const QString& name,
                 std::optional<qint64> productId, double qty) const;
    void updateQty(qint64 id, double qty) const;
    void remove(qint64 id) const;

    // Setting `expiry_days`: days before expiry that count as soon (default 30).
    int alertDays() const;
    void setAlertDays(int days) const;
    // Every batch counts, whatever its quantity.
    AlertCounts alertCounts(const QDate& today = Clock::today()) const;
};
