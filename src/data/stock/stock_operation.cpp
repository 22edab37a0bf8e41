/*
 * Changes stock and records why. applyStockDelta() finds the product, then changes its stock,
 * takes an outgoing amount from its batches and logs the movement; a combo does this for its
 * components instead, and a service does nothing. logStockMove() reads the balance back from the
 * database, so it has to run after the stock was changed. No transaction is opened here: the
 * statements of one change belong together only if the caller's `exec` runs inside one.
 */
#include "data/stock/stock_operation.h"

#include "core/date_time_text.h"
#include "data/catalogue/product_stock.h"
#include "data/models/product.h"
#include "data/models/row_fields.h"
#include "data/models/stock_move.h"
#include "data/settings/business_kind.h"
#include "db/app_exec.h"

#include <algorithm>

namespace {

// What is left of a batch below this counts as nothing: the batch is deleted.
constexpr double kBatchEpsilon = 1e-9;

struct FoundProduct {
    qint64 id = 0;
    QString code;
    QString type;
};

// The id wins when given, and the code is then not looked at. `columns` goes into the SQL text as
// it stands, which lets logStockMove() pass a computed stock column; only the key is bound.
std::optional<Row> firstProductRow(AppExec& exec, const QString& columns,
                                   std::optional<qint64> productId, const QString& code) {
    const QString where = productId ? QStringLiteral("id = ?") : QStringLiteral("code = ?");
    const QVariant key = productId ? QVariant(*productId) : QVariant(code);
    const Rows rows = exec.rawQuery(
        QStringLiteral("SELECT %1 FROM products WHERE %2 LIMIT 1").arg(columns, where), {key});
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first();
}

// By id when given; a product sought by id that is gone is sought by its code.
std::optional<FoundProduct> findProduct(AppExec& exec, std::optional<qint64> productId,
                                        const QString& code) {
    const QString columns = QStringLiteral("id, code, type");
    std::optional<Row> row = firstProductRow(exec, columns, productId, code);
    // The second search drops the id, which finds a product that was deleted and created again
    // under the same code.
    if (!row && productId)
        row = firstProductRow(exec, columns, std::nullopt, code);
    if (!row)
        return std::nullopt;
    return FoundProduct{row->toInt(QStringLiteral("id")), row->toText(QStringLiteral("code")),
                        RowFields::text(*row, QStringLiteral("type"), QStringLiteral("product"))};
}

// Takes the amount out of the product's batches, earliest expiry first. What
// the batches do not cover is simply not taken from any batch.
void consumeLots(AppExec& exec, const QString& code, double amount,
                 std::optional<qint64> productId) {
    if (amount <= 0)
        return;
    QString where;
    QVariant key;
    if (productId) {
        where = QStringLiteral("product_id = ?");
        key = *productId;
    } else if (!code.isEmpty()) {
        where = QStringLiteral("code = ?");
        key = code;
    } else {
        // With neither id nor code there is nothing to tell whose batches to take from.
        return;
    }
    const Rows lots = exec.rawQuery(
        QStringLiteral("SELECT id, qty FROM batches WHERE %1 AND qty > 0 ORDER BY expiry, id")
            .arg(where),
        {key});
    double remaining = amount;
    for (const Row& lot : lots) {
        // Rounding can leave a crumb: a batch of 0.3 sold by 0.1 three times holds slightly less
        // than 0.1 at the last sale, which empties it and leaves about 3e-17 to take. Stopping
        // here keeps that crumb from touching the next batch.
        if (remaining <= kBatchEpsilon)
            break;
        const qint64 lotId = lot.toInt(QStringLiteral("id"));
        const double lotQty = lot.toDouble(QStringLiteral("qty"));
        // With batches of 3 and 5 and an amount of 4, the first gives 3 and is deleted, and the
        // second gives 1 and stays with 4.
        const double take = std::min(remaining, lotQty);
        if (lotQty - take > kBatchEpsilon)
            exec.rawUpdate(QStringLiteral("UPDATE batches SET qty = ? WHERE id = ?"),
                           {lotQty - take, lotId});
        else
            exec.rawDelete(QStringLiteral("DELETE FROM batches WHERE id = ?"), {lotId});
        remaining -= take;
    }
}

// The change is added inside the UPDATE rather than written as a figure computed here, so it
// applies to the stock as the row holds it at that moment. A negative `qty` takes out, and nothing
// stops the result from going below 0.
void addToStock(AppExec& exec, double qty, std::optional<qint64> productId, const QString& code) {
    if (productId)
        exec.rawUpdate(QStringLiteral("UPDATE products SET stock = stock + ? WHERE id = ?"),
                       {qty, *productId});
    else
        exec.rawUpdate(QStringLiteral("UPDATE products SET stock = stock + ? WHERE code = ?"),
                       {qty, code});
}

QString componentNote(const QString& comboCode) {
    const bool dish = BusinessKind::current().shop.item == QStringLiteral("plato");
    return (dish ? QStringLiteral("Ingrediente de ") : QStringLiteral("Componente de ")) +
           comboCode;
}

// One level deep: a component that is itself a combo moves like a plain product.
void applyToComponents(AppExec& exec, const FoundProduct& combo, const QString& kind,
                       const QString& reference, const QString& userName, double q,
                       const QString& note) {
    const Rows components = exec.rawQuery(
        QStringLiteral("SELECT product_id, code, qty FROM combo_items WHERE combo_id = ? "
                       "ORDER BY id"),
        {combo.id});
    // A note from the caller replaces the default one on every component's movement.
    const QString movementNote = note.isEmpty() ? componentNote(combo.code) : note;
    for (const Row& component : components) {
        // Per combo times combos: 0.5 of a component in each and q = -2 give -1, which is taken
        // from its stock and batches and logged as -1.
        const double cq = component.toDouble(QStringLiteral("qty")) * q;
        const std::optional<qint64> componentId =
            RowFields::optionalId(component, QStringLiteral("product_id"));
        const QString componentCode = component.toText(QStringLiteral("code"));
        addToStock(exec, cq, componentId, componentCode);
        if (cq < 0)
            consumeLots(exec, componentCode, -cq, componentId);
        // Logged after addToStock(), so that the balance read back already includes this
        // component's change.
        logStockMove(exec, componentCode, kind, movementNote, componentId, reference, cq, userName);
    }
}

}  // namespace

void applyStockDelta(AppExec& exec, const QString& code, const QString& kind,
                     const QString& reference, const QString& userName, double qty,
                     const StockDeltaOptions& options) {
    // From here on `q` is in base units: -2 boxes with a factor of 12 are -24. A factor of 0 or
    // below counts as none.
    const bool byFactor = options.unitFactor > 0 && options.unitFactor != 1;
    const double q = byFactor ? qty * options.unitFactor : qty;
    if (q == 0)
        return;
    const std::optional<FoundProduct> product = findProduct(exec, options.productId, code);
    if (!product) {
        // With the product gone there is no stock to change and no movement to log, but batches
        // kept under its code are still used up. An incoming amount does nothing.
        if (q < 0)
            consumeLots(exec, code, -q, std::nullopt);
        return;
    }
    if (product->type == Product::kTypeService)
        return;
    // The combo's own stock stays as it is and no movement is logged for the combo itself, only
    // for its components.
    if (product->type == Product::kTypeCombo) {
        applyToComponents(exec, *product, kind, reference, userName, q, options.note);
        return;
    }
    // Uses the id that was found, not the one in the options, which may belong to a product that
    // no longer exists.
    addToStock(exec, q, product->id, code);
    if (q < 0)
        consumeLots(exec, code, -q, product->id);
    logStockMove(exec, code, kind, options.note, product->id, reference, q, userName,
                 options.price);
}

// Copies the product's cost and price into the movement, so later changes to the product do not
// alter its history. `laterUnits` is taken off the balance for units already in the stock that
// this movement should not count: a stock of 20 with 5 later units logs 15.
void logStockMove(AppExec& exec, const QString& code, const QString& kind, const QString& note,
                  std::optional<qint64> productId, const QString& reference, double qty,
                  const QString& userName, double price, double laterUnits) {
    if (qty == 0)
        return;
    const std::optional<Row> product =
        firstProductRow(exec,
                        QStringLiteral("id, %1 AS stock, cost, price")
                            .arg(ProductStock::of(QStringLiteral("products"))),
                        productId, code);
    if (!product)
        return;
    // Stands in when the caller gives no price above 0.
    const double ownPrice = RowFields::number(*product, QStringLiteral("price"));
    exec.insert(
        QStringLiteral("stock_moves"),
        {
            {QStringLiteral("product_id"), product->toInt(QStringLiteral("id"))},
            {QStringLiteral("code"), code},
            {QStringLiteral("date"), DateTimeText::isoLocalNow()},
            {QStringLiteral("kind"), kind},
            {QStringLiteral("reference"), reference},
            {QStringLiteral("qty"), qty},
            {QStringLiteral("balance"),
             RowFields::number(*product, QStringLiteral("stock")) - laterUnits},
            {QStringLiteral("cost"), RowFields::number(*product, QStringLiteral("cost"))},
            {QStringLiteral("price"), price > 0 ? price : ownPrice},
            {QStringLiteral("user_name"), userName},
            {QStringLiteral("note"), note},
        });
}

void logInitialStock(AppExec& exec, qint64 productId, const QString& code, const QString& type,
                     double stock, const QString& userName) {
    // Combos and services get no opening movement. A product that starts at 0 gets none either, as
    // logStockMove() skips a quantity of 0.
    if (type != Product::kTypeProduct)
        return;
    logStockMove(exec, code, MoveKind::initial,
                 QStringLiteral("Existencia con la que se dio de alta el producto"), productId,
                 QStringLiteral("Carga inicial"), stock, userName);
}

void applyVariantStockDelta(AppExec& exec, qint64 variantId, double qty, double unitFactor) {
    // The same factor rule as in applyStockDelta(): 3 with a factor of 6 adds 18, while a factor
    // of 1, 0 or below leaves 3.
    const double q = unitFactor > 0 && unitFactor != 1 ? qty * unitFactor : qty;
    exec.rawUpdate(QStringLiteral("UPDATE product_variants SET stock = stock + ? WHERE id = ?"),
                   {q, variantId});
}

// Chooses by whether the line names a variant: a variant's stock is its own row in
// product_variants, while the other path also deals with combos, services, batches and the
// movement log.
void applyLineStockDelta(AppExec& exec, std::optional<qint64> variantId, const QString& code,
                         const QString& kind, const QString& reference, const QString& userName,
                         double qty, const StockDeltaOptions& options) {
    if (variantId)
        applyVariantStockDelta(exec, *variantId, qty);
    else
        applyStockDelta(exec, code, kind, reference, userName, qty, options);
}
