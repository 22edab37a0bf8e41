/*
 * Records a return against a past sale and reports how much of a sale has already come back. A
 * request is reduced to its moving lines, then, inside one transaction, measured against what the
 * sale sold less what earlier returns took, and rewritten with the sale's own product data. Only
 * after that check are the numbers drawn, the return and its lines stored, the stock put back, the
 * serials released and a cash refund booked. The check has to precede the inserts, because it
 * reads the same return_items table that they fill. The activity entry follows once the
 * transaction is over.
 */
#include "data/sales/return_repository.h"

#include "core/clock.h"
#include "core/money.h"
#include "core/text_format.h"
#include "core/user_error.h"
#include "data/cash/register_repository.h"
#include "data/catalogue/serial_repository.h"
#include "data/company/activity_repository.h"
#include "data/models/row_fields.h"
#include "data/models/sale.h"
#include "data/sales/document_reference.h"
#include "data/sales/fiscal_range_repository.h"
#include "data/sales/moving_lines.h"
#include "data/sales/sale_repository.h"
#include "data/settings/business_repository.h"
#include "data/stock/stock_operation.h"
#include "data/transaction_scope.h"
#include "db/app_exec.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Both the refund method that create() compares with and a value passed on with the drawer
// movement.
const QString kCashRefund = QStringLiteral("Efectivo");

// One presentation of one code on the sale: the stored line that tells its
// product, variant and factor, and what is left of it to return.
struct Returnable {
    // The first sale line met with this code and presentation; later ones only add to the figures
    // below.
    SaleItem line;
    double qty = 0;
    // Net of line discounts: 2 sold at 50 with a discount of 10 give 90, and an earlier return of
    // 45 leaves 45.
    double money = 0;
};
using PresentationKey = std::pair<QString, QString>;  // code, presentation name

// What the sale sold of each presentation, less what earlier returns took back.
QMap<PresentationKey, Returnable> returnablesOf(AppExec& exec, qint64 saleId) {
    QMap<PresentationKey, Returnable> left;
    for (const SaleItem& line : SaleRepository(&exec).itemsOf(saleId)) {
        const PresentationKey key{line.code, line.unitName};
        // Several sale lines can share a key, so they are pooled: the entry starts at zero and
        // each line, the first included, is added once below.
        if (!left.contains(key))
            left.insert(key, Returnable{line, 0, 0});
        Returnable& entry = left[key];
        entry.qty += line.qty;
        entry.money += line.qty * line.price - line.discount;
    }
    const Rows returned = exec.rawQuery(
        QStringLiteral("SELECT code, unit_name, COALESCE(SUM(qty),0) AS q, "
                       "COALESCE(SUM(total),0) AS t FROM return_items WHERE sale_id = ? "
                       "GROUP BY code, unit_name"),
        {saleId});
    for (const Row& row : returned) {
        const PresentationKey key{row.toText(QStringLiteral("code")),
                                  RowFields::text(row, QStringLiteral("unit_name"))};
        // The operator[] of QMap would insert a missing key, so without this test a returned row
        // matching no sale line would create an entry with a blank line and negative figures.
        if (left.contains(key)) {
            left[key].qty -= row.toDouble(QStringLiteral("q"));
            left[key].money -= row.toDouble(QStringLiteral("t"));
        }
    }
    return left;
}

[[noreturn]] void refuseBeyond(const QString& name, const QString& left) {
    throw UserError(QStringLiteral("No se puede devolver más de lo vendido: de ") + name +
                    QStringLiteral(" quedan ") + left + QStringLiteral(" por devolver."));
}

// The lines to store: each must be a presentation the sale sold, within what
// is left of it in quantity and in money; product, variant, presentation and
// factor come from the sale, never from the caller.
QList<ReturnItem> checkedLines(AppExec& exec, qint64 saleId, const QList<ReturnItem>& items) {
    const Rows sale =
        exec.rawQuery(QStringLiteral("SELECT voided_at FROM sales WHERE id = ? LIMIT 1"), {saleId});
    if (sale.isEmpty())
        throw UserError(QStringLiteral("Esa factura ya no existe."));
    // An empty voided_at means the sale still stands.
    if (!RowFields::text(sale.first(), QStringLiteral("voided_at")).isEmpty())
        throw UserError(
            QStringLiteral("Esa factura está anulada: su mercadería ya volvió al inventario."));
    const QMap<PresentationKey, Returnable> left = returnablesOf(exec, saleId);
    struct Asked {
        QString name;
        double qty = 0;
        double money = 0;
    };
    // Requests are summed per presentation before being compared. With 3 left, two lines of 2
    // would each pass alone, but together they ask for 4 and are refused.
    QMap<PresentationKey, Asked> asked;
    for (const ReturnItem& item : items) {
        // NaN has to be stopped here: every comparison with it is false, so it would slip past the
        // money limit below.
        if (!std::isfinite(item.price) || item.price < 0)
            throw UserError(QStringLiteral("El precio a devolver de ") + item.name +
                            QStringLiteral(" no es válido."));
        Asked& entry = asked[{item.code, item.unitName}];
        entry.name = item.name;
        entry.qty += item.qty;
        entry.money += item.lineTotal();
    }
    for (auto it = asked.cbegin(); it != asked.cend(); ++it) {
        // A presentation the sale never sold yields a default entry with quantity 0, so the
        // quantity check below refuses it without a separate lookup.
        const Returnable remaining = left.value(it.key());
        const double qtyLeft = std::max(0.0, remaining.qty);
        const double moneyLeft = Money::roundCents(std::max(0.0, remaining.money));
        // The tolerance absorbs the binary residue left by adding and subtracting doubles, so
        // returning exactly the remainder is accepted.
        if (it->qty > qtyLeft + Money::kQuantityTolerance)
            refuseBeyond(it->name, formatQuantity(qtyLeft));
        // Money is limited apart from quantity: when 2 units were sold for 90 after a discount,
        // asking 100 for both fits the quantity but is refused.
        if (Money::roundCents(it->money) > moneyLeft + Money::kPriceTolerance)
            refuseBeyond(it->name, Money::format(moneyLeft));
    }
    QList<ReturnItem> checked;
    // Each item is a copy, so the caller's list stays as it was; quantity, price and serial remain
    // those requested.
    for (ReturnItem item : items) {
        const SaleItem sold = left.value({item.code, item.unitName}).line;
        item.productId = sold.productId;
        item.variantId = sold.variantId;
        item.unitFactor = sold.unitFactor;
        item.exempt = sold.exempt;
        checked << item;
    }
    return checked;
}

// The quantity goes in as returned, with the sale line's factor beside it in the options; the
// return's reason becomes the note.
void restock(AppExec& exec, const ReturnItem& item, const QString& reference, const QString& reason,
             const QString& userName) {
    StockDeltaOptions options;
    options.note = reason;
    options.price = item.price;
    options.productId = item.productId;
    options.unitFactor = item.unitFactor;
    applyLineStockDelta(exec, item.variantId, item.code, QStringLiteral("return"), reference,
                        userName, item.qty, options);
}

// Cash handed back leaves the drawer: without this movement the register's
// expected cash would still count it.
void payOutOfDrawer(AppExec& exec, const SaleReturn& saved) {
    const RegisterRepository registers(&exec);
    const std::optional<CashRegister> open = registers.currentOpen();
    // With no register open the movement is still added, only without a register id.
    registers.addMovement(open ? open->id : std::nullopt, CashMovement::kExpense,
                          CashMovement::kRefundCategory, kCashRefund, saved.reference, saved.total,
                          saved.userId);
}

}  // namespace

SaleReturn ReturnRepository::create(const QList<ReturnItem>& items, const QString& reason,
                                    const QString& refundMethod, qint64 saleId,
                                    const QString& saleRef, std::optional<qint64> userId,
                                    const QString& userName) const {
    QList<ReturnItem> kept =
        MovingLines::of(items, QStringLiteral("No hay productos para devolver."));
    double total = 0;
    for (const ReturnItem& item : kept)
        total += item.lineTotal();

    // Filled in two stages: what the request already settles goes in here, while reference,
    // credit-note number and id are set inside the transaction.
    SaleReturn saved;
    saved.date = Clock::now();
    saved.saleId = saleId;
    saved.saleRef = saleRef;
    saved.userId = userId;
    saved.total = Money::roundCents(total);
    saved.reason = reason;
    saved.refundMethod = refundMethod;

    inTransaction(db(), [&](AppExec& exec) {
        // Reading what is left in the transaction that stores the new lines ties the limit to the
        // write; a refusal throws before anything is drawn or inserted.
        kept = checkedLines(exec, saleId, kept);
        saved.reference = DocumentReference::next(exec, DocumentReference::kReturnCounter,
                                                  kReferencePrefix, saved.date.date());
        // Drawn inside the return's transaction: a return that fails gives its number back.
        if (refundMethod == SaleReturn::kCreditNote && BusinessRepository(&exec).get().sarEnabled)
            saved.caiNumber = FiscalRangeRepository(&exec).nextCreditNote().number;
        // The return goes in before its lines because each of them carries the new id.
        saved.id = exec.insert(QStringLiteral("returns"), saved.toMap());
        const auto batch = exec.batch();
        for (const ReturnItem& item : kept)
            batch->insert(QStringLiteral("return_items"), item.toMap(*saved.id, saleId));
        batch->commit(true);
        // Stock movements name both documents: the return's reference, then the sale's in
        // brackets.
        const QString reference = saved.reference + QStringLiteral(" (de ") + saleRef + u')';
        QStringList serials;
        for (const ReturnItem& item : kept) {
            restock(exec, item, reference, reason, userName);
            if (!item.serial.isEmpty())
                serials << item.serial;
        }
        if (!serials.isEmpty())
            SerialRepository::release(exec, serials);
        // Other refund methods, and a total of 0, leave the drawer untouched.
        if (refundMethod == kCashRefund && saved.total > 0)
            payOutOfDrawer(exec, saved);
    });
    ActivityRepository::logOnceSaved(
        db(),
        QStringLiteral("Devolución de la venta ") + saleRef + QStringLiteral(" por ") +
            Money::plain(saved.total) +
            (reason.isEmpty() ? QString() : QStringLiteral(" — ") + reason),
        QStringLiteral("sale_void"), saved.reference, userName);
    return saved;
}

// Grouped by code alone, unlike returnablesOf, so the presentations of one code share a figure. A
// code with no returns is absent from the map instead of being 0.
QMap<QString, double> ReturnRepository::returnedQtyBySale(qint64 saleId) const {
    const Rows rows = db().rawQuery(
        QStringLiteral("SELECT code, COALESCE(SUM(qty),0) AS q FROM return_items WHERE sale_id = ? "
                       "GROUP BY code"),
        {saleId});
    QMap<QString, double> quantities;
    for (const Row& row : rows)
        quantities.insert(row.toText(QStringLiteral("code")), row.toDouble(QStringLiteral("q")));
    return quantities;
}
