#include "data/stock/restock_repository.h"

QList<BuySuggestion> RestockRepository::whatToBuy() const {
    return {};
}

QList<IdleStock> RestockRepository::deadStock() const {
    return {};
}
