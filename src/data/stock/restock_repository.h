#pragma once

#include "data/models/buy_suggestion.h"
#include "data/models/idle_stock.h"
#include "data/repository.h"

#include <QList>

// What to buy before it runs out and which stock sleeps, from the sales that
// were not voided, each list one read-only query. Only products of type
// "product" take part; quantities sold count in base units.
class RestockRepository : public Repository {
public:
    using Repository::Repository;

    static constexpr int kSalesWindowDays = 30;
    static constexpr int kIdleDays = 60;

    // Most urgent first; products that do not sell last.
    QList<BuySuggestion> whatToBuy() const;
    // Largest value first.
    QList<IdleStock> deadStock() const;
};
