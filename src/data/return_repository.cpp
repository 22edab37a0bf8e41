/*
 * Records the return of goods from a sale and gives back how much of each code a sale has already
 * had returned. A return first drops empty lines and adds up its total. Then, in one transaction,
 * it is checked against the sale, numbered, stored with its lines, and its goods and serials go
 * back to stock. The check and the public query read quantities through the same per-code sum, so
 * both see earlier returns alike. The activity entry is written last, once the transaction is
 * over.
 */
#include "data/return_repository.h"

#include "core/money.h"
#include "core/text_format.h"
#include "core/user_error.h"
#include "data/activity_repository.h"
#include "data/business_repository.h"
#include "data/db/app_exec.h"
#include "data/document_reference.h"
#include "data/fiscal_range_repository.h"
#include "data/models/row_fields.h"
#include "data/models/sale.h"
#include "data/serial_repository.h"
#include "data/stock_operation.h"
#include "data/transaction_scope.h"

#include <algorithm>

namespace {

// The table name goes into the SQL text itself, so pass only fixed names of tables that have code,
// qty and sale_id. A code without rows gets no entry, which callers read as 0 through value().
QMap<QString, double> quantitiesByCode(AppExec& exec, const QString& table, qint64 saleId) {
    const Rows rows = exec.rawQuery(
        QStringLiteral("SELECT code, COALESCE(SUM(qty),0) AS q FROM %1 WHERE sale_id = ? "
                       "GROUP BY code")
            .arg(table),
        {saleId});
    QMap<QString, double> quantities;
    for (const Row& row : rows)
        quantities.insert(row.toText(QStringLiteral("code")), row.toDouble(QStringLiteral("q")));
    return quantities;
}

// The sale must still stand, and no code may come back beyond what was sold
// less what earlier returns took back.
void checkReturnable(AppExec& exec, qint64 saleId, const QList<ReturnItem>& items) {
    const Rows sale =
        exec.rawQuery(QStringLiteral("SELECT voided_at FROM sales WHERE id = ? LIMIT 1"), {saleId});
    if (sale.isEmpty())
        throw UserError(QStringLiteral("Esa factura ya no existe."));
    if (!RowFields::text(sale.first(), QStringLiteral("voided_at")).isEmpty())
        throw UserError(
            QStringLiteral("Esa factura está anulada: su mercadería ya volvió al inventario."));
    // Several lines of the sale may carry one code, so the limit is kept per code and not per
    // line: 5 sold less 2 returned earlier leaves 3.
    QMap<QString, double> left = quantitiesByCode(exec, QStringLiteral("sale_items"), saleId);
    const QMap<QString, double> returned =
        quantitiesByCode(exec, QStringLiteral("return_items"), saleId);
    for (auto it = left.begin(); it != left.end(); ++it)
        it.value() -= returned.value(it.key());
    // The request is summed per code before any line is compared. With 3 left, two lines of 2
    // would each pass alone, but together they ask for 4 and are refused.
    QMap<QString, double> asked;
    for (const ReturnItem& item : items)
        asked[item.code] += item.qty;
    for (const ReturnItem& item : items) {
        // A code that was not on the sale has no entry and counts as 0 left. The floor also keeps
        // a negative figure out of the message.
        const double remaining = std::max(0.0, left.value(item.code));
        if (asked.value(item.code) > remaining + Money::kQuantityTolerance)
            throw UserError(QStringLiteral("No se puede devolver más de lo vendido: de ") +
                            item.name + QStringLiteral(" quedan ") + formatQuantity(remaining) +
                            QStringLiteral(" por devolver."));
    }
}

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

}  // namespace

SaleReturn ReturnRepository::create(const QList<ReturnItem>& items, const QString& reason,
                                    const QString& refundMethod, qint64 saleId,
                                    const QString& saleRef, std::optional<qint64> userId,
                                    const QString& userName) const {
    // Lines with zero or negative quantity are dropped here, and everything below must work on the
    // kept lines: a negative one would lower the total and take stock out.
    QList<ReturnItem> kept;
    for (const ReturnItem& item : items) {
        if (item.qty > 0)
            kept << item;
    }
    if (kept.isEmpty())
        throw UserError(QStringLiteral("No hay productos para devolver."));
    double total = 0;
    for (const ReturnItem& item : kept)
        total += item.lineTotal();

    SaleReturn saved;
    saved.date = QDateTime::currentDateTime();
    saved.saleId = saleId;
    saved.saleRef = saleRef;
    saved.userId = userId;
    saved.total = Money::roundCents(total);
    saved.reason = reason;
    saved.refundMethod = refundMethod;

    // The check runs in the same transaction that inserts the lines it counts. Any exception
    // leaves through here, so the code after the block runs only for a stored return.
    inTransaction(db(), [&](AppExec& exec) {
        checkReturnable(exec, saleId, kept);
        saved.reference = DocumentReference::next(exec, DocumentReference::kReturnCounter,
                                                  kReferencePrefix, saved.date.date());
        // Drawn inside the return's transaction: a return that fails gives its number back.
        if (refundMethod == SaleReturn::kCreditNote && BusinessRepository(&exec).get().sarEnabled)
            saved.caiNumber = FiscalRangeRepository(&exec).nextCreditNote().number;
        // The reference and the credit note number must be set before this insert, which writes
        // them, and the lines need the id it returns.
        saved.id = exec.insert(QStringLiteral("returns"), saved.toMap());
        const auto batch = exec.batch();
        for (const ReturnItem& item : kept)
            batch->insert(QStringLiteral("return_items"), item.toMap(*saved.id, saleId));
        batch->commit(true);
        // The stock movement names both documents, as in "D-250314-0007 (de V-250314-0042)".
        const QString reference = saved.reference + QStringLiteral(" (de ") + saleRef + u')';
        // Serials are gathered from all the lines and released in one call; lines without a serial
        // add nothing.
        QStringList serials;
        for (const ReturnItem& item : kept) {
            restock(exec, item, reference, reason, userName);
            if (!item.serial.isEmpty())
                serials << item.serial;
        }
        if (!serials.isEmpty())
            SerialRepository::release(exec, serials);
    });
    ActivityRepository::log(QStringLiteral("Devolución de la venta ") + saleRef +
                                QStringLiteral(" por ") + Money::plain(saved.total) +
                                (reason.isEmpty() ? QString() : QStringLiteral(" — ") + reason),
                            QStringLiteral("sale_void"), saved.reference, userName);
    return saved;
}

QMap<QString, double> ReturnRepository::returnedQtyBySale(qint64 saleId) const {
    return quantitiesByCode(db(), QStringLiteral("return_items"), saleId);
}
