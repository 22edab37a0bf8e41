/*
 * Turns a counted stock into a signed stock move. The count is validated before the transaction
 * opens; inside it the product is read, and a service, a product with variants or an unchanged
 * stock returns early with its own outcome and a delta of 0. Only a real difference reaches
 * applyStockDelta, and a missing product ends in a UserError.
 */
#include "ui/stock_history/stock_adjustment.h"

#include "core/typed_value.h"
#include "core/user_error.h"
#include "data/catalogue/product_repository.h"
#include "data/models/stock_move.h"
#include "data/stock/stock_operation.h"
#include "db/app_exec.h"

#include <cmath>

namespace {
// Below this the counted number is the stock already there.
constexpr double kSameStock = 1e-9;
}  // namespace

StockAdjustment adjustStockTo(AppDb& db, qint64 productId, double counted, const QString& reason,
                              const QString& userName) {
    // Seventeen significant digits carry a double through text unchanged, so the rule judges
    // exactly the number used below.
    TypedValue::require(QString::number(counted, 'g', 17), TypedRule::stock());
    return db.transaction([&](AppExec& exec) {
        const std::optional<Product> product = ProductRepository(&exec).byId(productId);
        if (!product)
            throw UserError(QStringLiteral("El producto ya no existe."));
        if (product->isService())
            return StockAdjustment{StockAdjustment::Outcome::service, 0};
        if (!ProductRepository(&exec).variants(productId).isEmpty())
            return StockAdjustment{StockAdjustment::Outcome::variants, 0};
        // Counting 7 where the stock says 10 gives -3, which takes three out.
        const double delta = counted - product->stock;
        if (std::abs(delta) < kSameStock)
            return StockAdjustment{StockAdjustment::Outcome::alreadyThere, 0};
        applyStockDelta(exec, product->code, MoveKind::manual, QStringLiteral("Ajuste manual"),
                        userName, delta, {.note = reason, .productId = productId});
        return StockAdjustment{StockAdjustment::Outcome::adjusted, delta};
    });
}
