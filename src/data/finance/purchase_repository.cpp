/*
 * Turns bought lines into a stored purchase with its effects on stock, cost and serial numbers.
 * create checks the input, draws the reference and spreads the freight over copies of the lines,
 * then opens one transaction around the writing. In it, store must run first: the stock movements
 * are logged against stock already raised, and the recipe refresh needs the new product costs.
 * That refresh normally waits for the outermost commit and reports its failure through the
 * SavedPurchase. recentDetailed reads stored purchases back for display.
 */
#include "data/finance/purchase_repository.h"

#include "core/money.h"
#include "core/text_format.h"
#include "core/typed_number.h"
#include "core/user_error.h"
#include "data/catalogue/recipe_repository.h"
#include "data/catalogue/serial_intake.h"
#include "data/catalogue/serial_repository.h"
#include "data/company/activity_repository.h"
#include "data/models/purchase_payment.h"
#include "data/models/row_fields.h"
#include "data/sales/document_reference.h"
#include "data/stock/stock_operation.h"
#include "data/transaction_scope.h"
#include "db/error_sentence.h"

#include <algorithm>
#include <cmath>

namespace {

const QString kKind = QStringLiteral("purchase");

// "2 Caja × 12"; empty for the base unit.
QString presentationNote(const PurchaseItem& item) {
    if (item.unitName.isEmpty())
        return {};
    return exactQuantity(item.qty) + u' ' + item.unitName + QStringLiteral(" × ") +
           exactQuantity(item.unitFactor);
}

// The movement's note: which variant came in (the line's name says it), and
// in what presentation.
QString moveNote(const PurchaseItem& item) {
    // A variant named "Camisa M" bought as 2 boxes of 12 gives "Camisa M · 2 Caja × 12"; in the
    // base unit it gives the name alone, and a line without a variant gives the presentation
    // alone.
    const QString presentation = presentationNote(item);
    if (!item.variantId)
        return presentation;
    return presentation.isEmpty() ? item.name : item.name + QStringLiteral(" · ") + presentation;
}

// What the lines after `index` brought of its product.
double unitsOfLaterLines(const QList<PurchaseItem>& lines, qsizetype index) {
    // Three lines bringing 5, 3 and 2 units of one product give 5, 2 and 0. create passes the
    // figure to logStockMove so that each movement can leave out what had not yet come in at its
    // turn.
    const PurchaseItem& line = lines.at(index);
    double units = 0;
    for (qsizetype later = index + 1; later < lines.size(); ++later) {
        const PurchaseItem& other = lines.at(later);
        // Lines are matched by product id when this one has an id. Codes are compared just between
        // two lines that both lack one.
        const bool sameProduct = line.productId ? other.productId == line.productId
                                                : !other.productId && other.code == line.code;
        if (sameProduct)
            units += other.baseUnits();
    }
    return units;
}

// A variant deleted while the purchase was typed would take its units
// nowhere: the purchase is refused before anything is written.
void requireVariantsExist(AppExec& exec, const QList<PurchaseItem>& items) {
    for (const PurchaseItem& item : items) {
        if (!item.variantId)
            continue;
        // The query asks for variant and product together, so a variant that belongs to another
        // product counts as missing, and so does a variant on a line without a product id.
        const bool found = item.productId &&
                           !exec.rawQuery(QStringLiteral("SELECT 1 FROM product_variants "
                                                         "WHERE id = ? AND product_id = ? LIMIT 1"),
                                          {*item.variantId, *item.productId})
                                .isEmpty();
        if (!found)
            throw UserError(QStringLiteral("La variante %1 ya no existe: quitala de la compra "
                                           "y agregala de nuevo.")
                                .arg(item.name));
    }
}

// A paid amount that is no number counts as nothing paid; any other is paid
// in whole cents.
double paidWithin(std::optional<double> paid, double total) {
    // With a total of 100, no amount gives 100, 150 gives 100, -5 gives 0 and NaN or infinity
    // gives 0. The inner max keeps the upper bound from falling below 0, which std::clamp does not
    // allow.
    const double given = paid.value_or(total);
    return std::isfinite(given) ? Money::roundCents(std::clamp(given, 0.0, std::max(total, 0.0)))
                                : 0.0;
}

QString logText(const Purchase& purchase, qsizetype lines) {
    QString text = QStringLiteral("Registró una compra de %1 producto(s) por ").arg(lines) +
                   Money::plain(purchase.total);
    if (!purchase.supplier.isEmpty())
        text += QStringLiteral(" a ") + purchase.supplier;
    if (purchase.isCredit())
        text += QStringLiteral(" (al crédito)");
    return text;
}

std::optional<qint64> productIdOf(AppExec& exec, const PurchaseItem& item) {
    if (item.productId)
        return item.productId;
    // A line without a product id is looked up by its code. When no product has the code the
    // result is empty, and store skips the serial numbers of that line.
    const Rows rows = exec.rawQuery(
        QStringLiteral("SELECT id FROM products WHERE code = ? LIMIT 1"), {item.code});
    if (rows.isEmpty())
        return std::nullopt;
    return RowFields::firstInteger(rows);
}

// A variant's line brings its stock into the variant (the product's stock is
// the sum of its variants'); the landed cost is the product's all the same.
void queueProductUpdate(AppBatch& batch, const PurchaseItem& item) {
    // Stock is added to while cost is overwritten, and the updates run in line order. Two lines of
    // one product that cost 10 and 12 per base unit therefore add up their units and leave the
    // product's cost at 12.
    if (item.variantId && item.productId) {
        batch.rawUpdate(QStringLiteral("UPDATE product_variants SET stock = stock + ? "
                                       "WHERE id = ? AND product_id = ?"),
                        {item.baseUnits(), *item.variantId, *item.productId});
        batch.rawUpdate(QStringLiteral("UPDATE products SET cost = ? WHERE id = ?"),
                        {item.baseUnitCost(), *item.productId});
    } else if (item.productId)
        batch.rawUpdate(
            QStringLiteral("UPDATE products SET stock = stock + ?, cost = ? WHERE id = ?"),
            {item.baseUnits(), item.baseUnitCost(), *item.productId});
    else
        batch.rawUpdate(
            QStringLiteral("UPDATE products SET stock = stock + ?, cost = ? WHERE code = ?"),
            {item.baseUnits(), item.baseUnitCost(), item.code});
}

}  // namespace

SavedPurchase PurchaseRepository::create(const QString& dueDate, const QList<PurchaseItem>& items,
                                         std::optional<double> paid,
                                         std::optional<qint64> supplierId,
                                         const PurchaseDetails& details) const {
    // The refusals from here to checkSerials come before stampApart, so a purchase they turn away
    // uses up no reference. The check of the variants is different: it runs in store, inside the
    // transaction, when the reference is already drawn.
    if (items.isEmpty())
        throw UserError(QStringLiteral("La compra no tiene productos."));
    checkValues(items);
    requireAmountFits(PurchaseItem::totalOf(items));
    requireAmountFits(details.freight);
    checkSerials(items);

    SavedPurchase saved;
    Purchase& purchase = saved.purchase;
    // The total covers the lines alone; freight is kept in its own field and reaches the products
    // through their landed cost.
    purchase.total = PurchaseItem::totalOf(items);
    purchase.paid = paidWithin(paid, purchase.total);
    // A remainder within kPaidTolerance still counts as paid, so a trace of floating-point error
    // does not turn a settled purchase into credit.
    purchase.status = purchase.total > purchase.paid + Money::kPaidTolerance ? Purchase::kCredit
                                                                             : Purchase::kPaid;
    DocumentReference::stampApart(db(), purchase, DocumentReference::kPurchaseCounter,
                                  kReferencePrefix);
    purchase.supplier = details.supplier;
    purchase.supplierId = supplierId;
    purchase.dueDate = dueDate;
    purchase.userId = details.userId;
    purchase.freight = Money::roundCents(details.freight);
    // Shares out the rounded freight, the same figure that is stored, so the cents given to the
    // lines agree with the purchase's row.
    const QList<PurchaseItem> landed = prorateFreight(items, purchase.freight);

    inTransaction(db(), [&](AppExec& exec) {
        // Also sets the id inside `saved`, because `purchase` is a reference into it.
        purchase.id = store(exec, purchase, landed);
        // Every line's stock is in by now: a product on two lines (two of its
        // variants) shows after the first only what the first brought.
        for (qsizetype index = 0; index < landed.size(); ++index) {
            const PurchaseItem& item = landed.at(index);
            logStockMove(exec, item.code, kKind, moveNote(item), item.productId, purchase.reference,
                         item.baseUnits(), details.userName, 0, unitsOfLaterLines(landed, index));
        }
        ActivityRepository::logOnceSaved(exec, logText(purchase, landed.size()), kKind,
                                         purchase.reference, details.userName);
        refreshRecipeCosts(exec, saved);
    });
    return saved;
}

qint64 PurchaseRepository::store(AppExec& exec, const Purchase& purchase,
                                 const QList<PurchaseItem>& landed) {
    requireVariantsExist(exec, landed);
    // Inserted at once rather than in the batch, because the lines, the payment and the serial
    // numbers all carry this id.
    const qint64 id = exec.insert(QStringLiteral("purchases"), purchase.toMap());
    const auto batch = exec.batch();
    for (const PurchaseItem& item : landed) {
        batch->insert(QStringLiteral("purchase_items"), item.toMap(id));
        queueProductUpdate(*batch, item);
    }
    // A purchase taken wholly on credit gets no payment row.
    if (purchase.paid > 0)
        batch->insert(
            QStringLiteral("purchase_payments"),
            PurchasePayment{PurchasePayment::kCash, purchase.paid, QStringLiteral("Pago inicial")}
                .toMap(id, purchase.date));
    batch->commit(true);
    for (const PurchaseItem& item : landed) {
        // The serial numbers go in one line at a time after the batch, each with the landed cost
        // of one base unit, the same figure queueProductUpdate gives the product.
        if (item.serials.isEmpty())
            continue;
        if (const std::optional<qint64> productId = productIdOf(exec, item))
            SerialRepository::insertForPurchase(exec, item.code, *productId, id, purchase.reference,
                                                item.serials, item.baseUnitCost());
    }
    return id;
}

// After the outermost commit, on a database that outlives the transaction.
// The purchase is stored by then: a failure here is the caller's warning,
// never a failure of the purchase, which a second try would record twice.
// Handed a caller's transaction without its database, the costs are
// refreshed inside that transaction instead.
void PurchaseRepository::refreshRecipeCosts(AppExec& exec, const SavedPurchase& saved) const {
    // The database handed to the constructor wins. Without one, db() is cast, which gives null
    // when this repository works on a transaction's executor.
    AppDb* owner = owner_ ? owner_ : dynamic_cast<AppDb*>(&db());
    if (!owner) {
        RecipeRepository(&exec).refreshAllCosts();
        return;
    }
    // Captures the shared pointer and not `saved`: the callback may run long after create has
    // returned, as when PurchaseOrderRepository::receive holds the outer transaction. The text it
    // writes is then seen by each copy of the SavedPurchase.
    exec.afterCommit([owner, warning = saved.afterCommitWarning] {
        try {
            owner->transaction([](AppExec& tx) { RecipeRepository(&tx).refreshAllCosts(); });
        } catch (...) {
            *warning = QStringLiteral(
                           "La compra quedó registrada, pero no se pudo recalcular el "
                           "costo de los combos y recetas: ") +
                       errorSentence(std::current_exception());
        }
    });
}

void PurchaseRepository::checkValues(const QList<PurchaseItem>& items) {
    // Either would become the product's cost or stock.
    for (const PurchaseItem& item : items) {
        // NaN answers false to every `<`, so the sign test alone would let it through. Zero is
        // accepted, for the cost as for the quantity.
        if (!std::isfinite(item.cost) || item.cost < 0)
            throw UserError(QStringLiteral("El costo de %1 no puede ser negativo.").arg(item.name));
        if (!std::isfinite(item.qty) || item.qty < 0)
            throw UserError(
                QStringLiteral("La cantidad de %1 no puede ser negativa.").arg(item.name));
        requireAmountFits(item.cost);
        // Before rounding: a product too large for a double rounds to nothing.
        requireAmountFits(item.qty * item.cost);
    }
}

void PurchaseRepository::checkSerials(const QList<PurchaseItem>& items) const {
    QList<SerialLine> lines;
    for (const PurchaseItem& item : items) {
        // Lines without numbers are passed over, so this check does not demand them. A caller that
        // must have them has to ask first, as PurchaseOrderRepository does with requireSerials.
        if (!item.serials.isEmpty())
            lines << SerialLine{item.name, std::llround(item.baseUnits()), item.serials};
    }
    SerialIntake::check(db(), lines, SerialIntake::kPurchase);
}

QList<PurchaseItem> PurchaseRepository::prorateFreight(const QList<PurchaseItem>& items,
                                                       double freight) {
    QList<PurchaseItem> landed = items;
    // Set before the early return below, so lines that bear no freight still carry a valid landed
    // cost. Whatever landed cost the caller had put there is replaced.
    for (PurchaseItem& item : landed)
        item.landedCost = item.cost;
    const double value = PurchaseItem::totalOf(items);
    // Written as `!(x > 0)` so that NaN returns here too. A total of 0 would otherwise be the
    // divisor of every share.
    if (!(freight > 0) || !std::isfinite(freight) || landed.isEmpty() || !(value > 0))
        return landed;
    // Works in whole cents so that nothing is lost. Freight of 10.00 over three lines worth 50
    // each is 1000 cents: each share is floored to 333, which makes 999, and the missing cent goes
    // to the first line, giving 334, 333 and 333. If that line has a quantity of 2, its landed
    // cost rises by 3.34 / 2 = 1.67.
    const qint64 cents = std::llround(freight * 100);
    QList<qint64> shares;
    qint64 shared = 0;
    qsizetype largest = 0;
    for (qsizetype i = 0; i < items.size(); ++i) {
        shares << qint64(std::floor(items[i].value() / value * double(cents)));
        shared += shares.last();
        // The strict comparison keeps the first of several equal lines.
        if (items[i].value() > items[largest].value())
            largest = i;
    }
    // Flooring leaves a remainder to hand out; the max keeps a rounding slip in the division from
    // ever taking cents away.
    shares[largest] += std::max<qint64>(cents - shared, 0);
    for (qsizetype i = 0; i < landed.size(); ++i) {
        // The share is spread over the quantity as bought, the unit that `cost` is in. A line of
        // quantity 0 keeps its plain cost, as there is nothing to divide by.
        if (landed[i].qty > 0)
            landed[i].landedCost = landed[i].cost + double(shares[i]) / 100 / landed[i].qty;
    }
    return landed;
}

QList<RecentPurchase> PurchaseRepository::recentDetailed() const {
    // The left join keeps purchases that have no registered supplier; the alias keeps the
    // supplier's name apart from the purchase's own columns.
    const Rows rows = db().rawQuery(
        QStringLiteral("SELECT p.*, s.name AS sup_name FROM purchases p LEFT JOIN suppliers s ON "
                       "s.id = p.supplier_id ORDER BY p.id DESC LIMIT ?"),
        {kRecentLimit});
    QList<RecentPurchase> recent;
    recent.reserve(rows.size());
    for (const Row& row : rows) {
        RecentPurchase entry{Purchase::fromMap(row),
                             RowFields::text(row, QStringLiteral("sup_name"))};
        // The registered name comes first, then the name written on the purchase, and a fixed text
        // when both are empty.
        if (entry.supplier.isEmpty())
            entry.supplier = entry.purchase.supplier;
        if (entry.supplier.isEmpty())
            entry.supplier = QStringLiteral("Sin proveedor");
        recent << entry;
    }
    return recent;
}
