#include "data/sales/layaway_repository.h"

#include "core/cents.h"
#include "core/clock.h"
#include "core/date_time_text.h"
#include "core/money.h"
#include "core/user_error.h"
#include "data/company/activity_repository.h"
#include "data/models/activity.h"
#include "data/models/row_fields.h"
#include "data/sales/document_rows.h"
#include "data/sales/fiscal_range_repository.h"
#include "data/sales/later_sale.h"
#include "data/sales/moving_lines.h"
#include "data/sales/sale_repository.h"
#include "data/sales/sale_totals.h"
#include "data/settings/business_repository.h"
#include "data/stock/stock_operation.h"
#include "data/transaction_scope.h"
#include "db/app_exec.h"

#include <algorithm>

namespace {

const QString kLayaways = QStringLiteral("layaways");
const QString kItems = QStringLiteral("layaway_items");
const QString kPayments = QStringLiteral("layaway_payments");
const QString kStockKind = QStringLiteral("layaway");

std::optional<Layaway> layawayOn(AppExec& exec, qint64 id) {
    return DocumentRows::byId<Layaway>(exec, kLayaways, id);
}

QString closedSentence() {
    return QStringLiteral("Ese apartado ya está cerrado.");
}

// The layaway as stored now, refused unless it is still open.
Layaway openLayaway(AppExec& exec, qint64 id) {
    const std::optional<Layaway> found = layawayOn(exec, id);
    if (!found)
        throw UserError(QStringLiteral("Ese apartado ya no existe."));
    if (!found->isOpen())
        throw UserError(closedSentence());
    return *found;
}

// Writes the closing values of a layaway still open; one that another
// register closed first is refused, so its goods and money move once.
void closeOpen(AppExec& exec, qint64 id, Row values) {
    values.insert(QStringLiteral("closed_at"), DateTimeText::isoLocalNow());
    if (exec.update(kLayaways, values, QStringLiteral("id = ? AND status = ?"),
                    {id, Layaway::kOpen}) == 0)
        throw UserError(closedSentence());
}

// Takes the line's goods out of stock (negative qty) or puts them back.
void moveStock(AppExec& exec, const LayawayItem& line, const QString& reference,
               const QString& userName, double qty) {
    StockDeltaOptions options;
    options.price = line.price;
    options.productId = line.productId;
    applyLineStockDelta(exec, line.variantId, line.code, kStockKind, reference, userName, qty,
                        options);
}

// A payment already within the balance and to the cent: its row, the
// layaway's paid and the cash income, all of the same amount.
void recordPayment(AppExec& exec, const Layaway& layaway, double amount, const QString& note) {
    const CashMovement income = LayawayRepository::kSeries.moveCash(
        exec, CashMovement::kIncome, QStringLiteral("Abono de apartado ") + layaway.reference,
        amount);
    exec.insert(kPayments, {{QStringLiteral("layaway_id"), *layaway.id},
                            {QStringLiteral("date"), DateTimeText::isoLocal(income.date)},
                            {QStringLiteral("method"), SalePayment::kCash},
                            {QStringLiteral("amount"), income.amount},
                            {QStringLiteral("note"), note}});
    exec.rawUpdate(QStringLiteral("UPDATE layaways SET paid = paid + ? WHERE id = ?"),
                   {income.amount, *layaway.id});
}

// An amount to the cent; one that is no number, or not above 0, is none.
double positiveCents(double amount) {
    return std::max(0.0, Money::roundCents(amount));
}

// Read in the payment's own transaction, so of two registers paying at once
// the second sees the first one's money: more than is owed is refused, since
// its cashier would hold the surplus while the file records none of it.
void refuseAboveBalance(double asked, double owed) {
    if (Cents::of(asked) > Cents::of(owed))
        throw UserError(QStringLiteral("Debe ") + Money::format(owed) +
                        QStringLiteral(". No se puede abonar de más."));
}

QString cancelledText(const Layaway& layaway, double refund, const QString& reason) {
    QString text = QStringLiteral("Canceló el apartado ") + layaway.reference;
    if (refund > 0)
        text += QStringLiteral(" y devolvió ") + Money::plain(refund);
    if (!reason.isEmpty())
        text += QStringLiteral(". Motivo: ") + reason;
    return text;
}

}  // namespace

QList<Layaway> LayawayRepository::all(const QString& status) const {
    QueryOptions options;
    options.where = QStringLiteral("status = ?");
    options.whereArgs = {status};
    options.orderBy = QStringLiteral("date DESC, id DESC");
    return RowFields::mapAll<Layaway>(db().query(kLayaways, options));
}

std::optional<Layaway> LayawayRepository::byId(qint64 id) const {
    return layawayOn(db(), id);
}

QList<LayawayItem> LayawayRepository::itemsOf(qint64 layawayId) const {
    return DocumentRows::ownedBy<LayawayItem>(db(), kItems, QStringLiteral("layaway_id"),
                                              layawayId);
}

Layaway LayawayRepository::create(std::optional<qint64> customerId, const QList<LayawayItem>& lines,
                                  const QString& note, std::optional<qint64> userId,
                                  const QString& userName, double firstPayment) const {
    const QList<LayawayItem> kept =
        MovingLines::of(lines, QStringLiteral("El apartado no tiene productos."));
    Layaway layaway;
    layaway.total = LaterSale::checkedTotal(LaterSale::itemsOf(kept));
    const double first = positiveCents(firstPayment);
    if (first > layaway.total)
        throw UserError(QStringLiteral("El abono no puede ser mayor que el total."));
    layaway.reference = kSeries.nextReference(db());
    layaway.date = Clock::now();
    layaway.customerId = customerId;
    layaway.userId = userId;
    layaway.note = note;

    // The first payment goes with the goods: a retry after a failure can
    // never reserve them twice.
    const qint64 id = inTransaction(db(), [&](AppExec& exec) {
        layaway.id = DocumentRows::insertWithLines(exec, kLayaways, layaway.toMap(), kItems, kept);
        for (const LayawayItem& line : kept)
            moveStock(exec, line, layaway.reference, userName, -line.qty);
        if (first > 0)
            recordPayment(exec, layaway, first, QStringLiteral("Abono inicial"));
        ActivityRepository::logOnceSaved(
            exec, QStringLiteral("Apartó mercadería por ") + Money::plain(layaway.total),
            ActivityKind::sale, layaway.reference, userName);
        return *layaway.id;
    });
    return *layawayOn(db(), id);
}

double LayawayRepository::addPayment(qint64 layawayId, double amount, const QString& note) const {
    const double asked = positiveCents(amount);
    if (!(asked > 0))
        throw UserError(QStringLiteral("El abono debe ser mayor que cero."));
    return inTransaction(db(), [&](AppExec& exec) {
        const Layaway layaway = openLayaway(exec, layawayId);
        const double owed = Money::roundCents(layaway.balance());
        refuseAboveBalance(asked, owed);
        recordPayment(exec, layaway, asked, note);
        return Money::roundCents(owed - asked);
    });
}

Sale LayawayRepository::complete(qint64 layawayId, const QString& userName) const {
    return inTransaction(db(), [&](AppExec& exec) {
        const Layaway layaway = openLayaway(exec, layawayId);
        const double owed = layaway.balance();
        if (owed > Money::kPaidTolerance)
            throw UserError(QStringLiteral("Todavía debe ") + Money::plain(owed) +
                            QStringLiteral(". El apartado se entrega cuando termina de pagarlo."));
        // The goods left at creation and the money came in as payments. The
        // sale is paid in full at what its lines come to now: a layaway kept
        // from before lines were summed to the cent may differ by a cent.
        const QList<SaleItem> items =
            LaterSale::itemsOf(LayawayRepository(&exec).itemsOf(layawayId));
        SaleOptions options;
        options.adjustStock = false;
        options.recordPayments = false;
        options.paid = SaleTotals::linesTotal(items);
        options.note = QStringLiteral("Entrega del apartado ") + layaway.reference;
        options.userId = layaway.userId;
        options.userName = userName;
        // Drawn inside the delivery's transaction: a delivery that fails gives its number back.
        if (BusinessRepository(&exec).get().sarConfigured())
            options.caiNumber = FiscalRangeRepository(&exec).nextInvoice().number;
        const Sale sale = SaleRepository(&exec).create(layaway.customerId, items, options);
        closeOpen(exec, layawayId,
                  {{QStringLiteral("status"), Layaway::kCompleted},
                   {QStringLiteral("sale_id"), *sale.id}});
        ActivityRepository::logOnceSaved(exec,
                                         QStringLiteral("Entregó el apartado ") + layaway.reference,
                                         ActivityKind::sale, sale.reference, userName);
        return sale;
    });
}

void LayawayRepository::cancel(qint64 layawayId, const QString& reason, const QString& userName,
                               double refund) const {
    const double refunded = positiveCents(refund);
    const QString why = reason.trimmed();
    inTransaction(db(), [&](AppExec& exec) {
        const Layaway layaway = openLayaway(exec, layawayId);
        if (refunded > Money::roundCents(layaway.paid))
            throw UserError(QStringLiteral("No se puede devolver más de lo que el cliente abonó."));
        QStringList notes;
        if (!layaway.note.isEmpty())
            notes << layaway.note;
        if (!why.isEmpty())
            notes << QStringLiteral("Cancelado: ") + why;
        closeOpen(exec, layawayId,
                  {{QStringLiteral("status"), Layaway::kCancelled},
                   {QStringLiteral("note"), notes.join(QStringLiteral(" · "))}});
        const QString reference = QStringLiteral("Cancelación ") + layaway.reference;
        for (const LayawayItem& line : LayawayRepository(&exec).itemsOf(layawayId))
            moveStock(exec, line, reference, userName, line.qty);
        // The payments stay as they were: the refund lives in its cash movement and the log.
        if (refunded > 0)
            LayawayRepository::kSeries.moveCash(
                exec, CashMovement::kExpense,
                QStringLiteral("Devolución de apartado ") + layaway.reference, refunded);
        ActivityRepository::logOnceSaved(exec, cancelledText(layaway, refunded, why),
                                         ActivityKind::sale, layaway.reference, userName);
    });
}
