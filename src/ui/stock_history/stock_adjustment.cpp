#include "ui/stock_history/stock_adjustment.h"

#include "core/typed_value.h"
#include "core/user_error.h"
#include "data/catalogue/product_repository.h"
#include "data/models/stock_move.h"
#include "data/stock/stock_operation.h"
#include "db/app_exec.h"

#include <algorithm>
#include <cmath>

namespace {
// Below this the counted number is the stock already there.
constexpr double kSameStock = 1e-9;
}  // namespace

namespace {

// Sets one variant's stock to the count; the product's movement tells which.
StockAdjustment adjustVariantTo(AppExec& exec, const Product& product,
                                const ProductVariant& variant, double counted,
                                const QString& reason, const QString& userName) {
    const double delta = counted - variant.stock;
    if (std::abs(delta) < kSameStock)
        return StockAdjustment{StockAdjustment::Outcome::alreadyThere, 0};
    applyVariantStockDelta(exec, *variant.id, delta);
    logStockMove(exec, product.code, MoveKind::manual, variant.name + QStringLiteral(": ") + reason,
                 product.id, QStringLiteral("Ajuste manual"), delta, userName);
    return StockAdjustment{StockAdjustment::Outcome::adjusted, delta};
}

}  // namespace

StockAdjustment adjustStockTo(AppDb& db, qint64 productId, double counted, const QString& reason,
                              const QString& userName, std::optional<qint64> variantId) {
    TypedValue::require(QString::number(counted, 'g', 17), TypedRule::stock());
    return db.transaction([&](AppExec& exec) {
        const std::optional<Product> product = ProductRepository(&exec).byId(productId);
        if (!product)
            throw UserError(QStringLiteral("El producto ya no existe."));
        if (product->isService())
            return StockAdjustment{StockAdjustment::Outcome::service, 0};
        const QList<ProductVariant> variants = ProductRepository(&exec).variants(productId);
        if (!variants.isEmpty()) {
            const auto chosen = std::find_if(variants.cbegin(), variants.cend(),
                                             [&](const ProductVariant& v) { return v.id == variantId; });
            if (!variantId || chosen == variants.cend())
                return StockAdjustment{StockAdjustment::Outcome::variants, 0};
            return adjustVariantTo(exec, *product, *chosen, counted, reason, userName);
        }
        const double delta = counted - product->stock;
        if (std::abs(delta) < kSameStock)
            return StockAdjustment{StockAdjustment::Outcome::alreadyThere, 0};
        applyStockDelta(exec, product->code, MoveKind::manual, QStringLiteral("Ajuste manual"),
                        userName, delta, {.note = reason, .productId = productId});
        return StockAdjustment{StockAdjustment::Outcome::adjusted, delta};
    });
}
