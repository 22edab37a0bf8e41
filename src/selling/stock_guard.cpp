/*
 * Records how much stock a cart relies on and later compares that with the stock as it then
 * stands. The first step sums the cart's lines by stock key and keeps the keys that were covered;
 * the second reads current stock for those keys and returns the shortages. Variants and plain
 * products are looked up apart, so a need with a variant is never measured against its product's
 * stock.
 */
#include "selling/stock_guard.h"

#include "data/catalogue/counter_product_repository.h"
#include "selling/cart.h"

#include <QHash>

StockGuard StockGuard::of(const QList<CartLine>& lines) {
    // Keeps the keys in cart order, which the hashes do not, so needs come out in a stable order.
    QList<QString> keys;
    QHash<QString, Need> byKey;
    QHash<QString, double> stockByKey;
    for (const CartLine& line : lines) {
        if (!line.product.id || !line.product.tracksStock())
            continue;
        const QString key = Cart::stockKey(line);
        auto found = byKey.find(key);
        if (found == byKey.end()) {
            keys.append(key);
            const std::optional<qint64> variantId =
                line.variant ? line.variant->id : std::nullopt;
            found = byKey.insert(key, {*line.product.id, variantId, line.displayName(), 0});
            stockByKey.insert(key, line.variant ? line.variant->stock : line.product.stock);
        }
        // The first line of a key fixes its name and stock; later ones add only quantity. Lines of
        // 3 and 4 base units need 7 together: a stock of 7 covers them and the need is kept, while
        // a stock of 6 leaves it out.
        found->quantity += line.baseQty();
    }
    StockGuard guard;
    for (const QString& key : keys)
        if (stockByKey.value(key) >= byKey.value(key).quantity)
            guard.add(byKey.value(key));
    return guard;
}

QList<Shortage> StockGuard::shortagesOn(AppExec& exec) const {
    if (needs_.isEmpty())
        return {};
    const CounterProductRepository repo(&exec);
    QHash<qint64, double> productStock;
    for (const Product& product : repo.withParts(productIds()))
        productStock.insert(*product.id, product.stock);
    const QHash<qint64, double> variantStock = repo.variantStock(variantIds());
    QList<StockLine> lines;
    // Each need is one key of the cart already: its position names it.
    for (qsizetype i = 0; i < needs_.size(); ++i) {
        const Need& need = needs_.at(i);
        // A product or variant gone meanwhile is the sale's own business, as
        // it was before any guard.
        const auto stock = need.variantId ? variantStock.constFind(*need.variantId)
                                          : productStock.constFind(need.productId);
        // The end iterator must come from the same hash that was searched, hence the second choice
        // by variant.
        if (stock != (need.variantId ? variantStock.cend() : productStock.cend()))
            lines.append({QString::number(i), need.name, true, need.quantity, *stock});
    }
    return shortagesOf(lines);
}

QList<qint64> StockGuard::productIds() const {
    QList<qint64> ids;
    for (const Need& need : needs_)
        if (!need.variantId)
            ids.append(need.productId);
    return ids;
}

QList<qint64> StockGuard::variantIds() const {
    QList<qint64> ids;
    for (const Need& need : needs_)
        if (need.variantId)
            ids.append(*need.variantId);
    return ids;
}
