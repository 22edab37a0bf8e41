#pragma once

#include "data/models/stock_move.h"
#include "data/repository.h"

#include <QDateTime>
#include <QList>

#include <optional>

// The stock movements of one product, newest first, for the history page.
class StockMoveRepository : public Repository {
public:
    using Repository::Repository;

    struct History {
        QList<StockMove> moves;
        qint64 total = 0;     // matching movements, without the limit
        double totalIn = 0;   // sum of the positive quantities
        double totalOut = 0;  // sum of the negative quantities, as a positive number
    };

    // From the start of `since`'s local day when given; of one kind when not empty.
    QList<StockMove> ofProduct(qint64 productId, const std::optional<QDateTime>& since,
                               const QString& kind, int limit) const;
    History historyOf(qint64 productId, const std::optional<QDateTime>& since, const QString& kind,
                      int limit) const;

private:
    struct Filter {
        QString where;
        QVariantList args;
    };
    static Filter filter(qint64 productId, const std::optional<QDateTime>& since,
                         const QString& kind);
};
