#pragma once

#include <QString>

class AppDb;

#include <optional>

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
// keeps no stock: nothing is written. A product with variants keeps its stock
// in them: `variantId` names the one counted (its name goes before the reason),
// and without one nothing is written (`variants`).
StockAdjustment adjustStockTo(AppDb& db, qint64 productId, double counted, const QString& reason,
                              const QString& userName,
                              std::optional<qint64> variantId = std::nullopt);
