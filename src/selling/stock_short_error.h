#pragma once

#include "core/stock_sufficiency.h"
#include "core/user_error.h"

#include <QList>

// A register's sale refused because stock its check had found covered was
// sold meanwhile: nothing was recorded, and the cashier decides again on the
// stock as it stands.
class StockShortError : public UserError {
public:
    explicit StockShortError(const QList<Shortage>& shortages);
};
