#pragma once

#include <QString>

class AppDb;

// How setting a product's stock to a counted number ended.
struct StockAdjustment {
    enum class Outcome { adjusted, alreadyThere, service, variants };
    Outcome outcome = Outcome::adjusted;
    double delta = 0;  // what was added to the stock (negative: taken out)
};

// Sets the stock of the product with `productId` to `counted` in one
// transaction of `db`. The difference is taken from the stock read inside
// that transaction, so a sale another register made meanwhile is counted in;
// it is recorded as a "manual" move with the reason as its note. A service
// keeps no stock, and a product with variants keeps it in them (its own
// column is not its stock): nothing is written for either.
StockAdjustment adjustStockTo(AppDb& db, qint64 productId, double counted, const QString& reason,
                              const QString& userName);
