/*
 * Takes a repair from intake to delivery, or to a close without delivery, and moves parts, cash
 * and history along with its row. Once a repair exists, the operations that change it run in one
 * transaction each: they reread the stored row, refuse a closed one and then write, so a throw
 * undoes the whole step. Stock moves when a part is added, removed or returned by a close, not at
 * delivery. Cash moves with the advance, the payment at delivery, the change and a refund. The
 * bill is worked out in totalsOn(), and deliver() builds the sale's payment from it.
 */
#include "data/sales/repair_repository.h"

#include "core/clock.h"
#include "core/date_time_text.h"
#include "core/money.h"
#include "core/text_format.h"
#include "core/typed_number.h"
#include "core/user_error.h"
#include "data/company/activity_repository.h"
#include "data/models/activity.h"
#include "data/models/cash_movement.h"
#include "data/models/row_fields.h"
#include "data/models/sale_item.h"
#include "data/sales/document_rows.h"
#include "data/sales/fiscal_range_repository.h"
#include "data/sales/sale_input.h"
#include "data/sales/sale_options.h"
#include "data/sales/sale_repository.h"
#include "data/settings/business_repository.h"
#include "data/stock/stock_operation.h"
#include "data/transaction_scope.h"
#include "db/app_exec.h"
#include "db/app_meta.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

const QString kRepairs = QStringLiteral("repairs");
const QString kParts = QStringLiteral("repair_parts");
const QString kEvents = QStringLiteral("repair_events");
const QString kWarrantyKey = QStringLiteral("repair_warranty_days");
// Takes the id and then the three closing statuses, in the order updateOpen() binds them.
const QString kStillOpen = QStringLiteral("id = ? AND status NOT IN (?, ?, ?)");

QString missingSentence() {
    return QStringLiteral("Esa reparación ya no existe.");
}

QString closedSentence() {
    return QStringLiteral("Esa reparación ya está cerrada.");
}

QString deliveredSentence() {
    return QStringLiteral("Esa reparación ya se entregó.");
}

std::optional<Repair> repairOn(AppExec& exec, qint64 id) {
    return DocumentRows::byId<Repair>(exec, kRepairs, id);
}

// Finds closed repairs too, which setStatus() needs to choose its refusal; openRepair() adds the
// test for the rest.
Repair existingRepair(AppExec& exec, qint64 id) {
    const std::optional<Repair> found = repairOn(exec, id);
    if (!found)
        throw UserError(missingSentence());
    return *found;
}

// The repair as stored now, refused unless it is still open.
Repair openRepair(AppExec& exec, qint64 id) {
    const Repair repair = existingRepair(exec, id);
    if (repair.isClosed())
        throw UserError(closedSentence());
    return repair;
}

// Writes to a repair still open; one that another register closed first is
// refused, so its parts and money move once.
void updateOpen(AppExec& exec, qint64 id, const Row& values, const QString& refusal) {
    if (exec.update(kRepairs, values, kStillOpen,
                    {id, Repair::kDelivered, Repair::kUnrepaired, Repair::kUnclaimed}) == 0)
        throw UserError(refusal);
}

// The status may be empty: addPart() and removePart() pass none, since they leave the repair's
// status alone. The date is the moment of writing, and eventsOf() sorts by it.
void writeEvent(AppExec& exec, qint64 repairId, const QString& status, const QString& description,
                const QString& userName) {
    exec.insert(kEvents, {{QStringLiteral("repair_id"), repairId},
                          {QStringLiteral("date"), DateTimeText::isoLocalNow()},
                          {QStringLiteral("status"), status},
                          {QStringLiteral("description"), description},
                          {QStringLiteral("user_name"), userName}});
}

// Takes the part out of stock (negative qty) or puts it back.
void moveStock(AppExec& exec, const RepairPart& part, const QString& reference,
               const QString& userName, double qty) {
    StockDeltaOptions options;
    options.price = part.price;
    options.productId = part.productId;
    applyStockDelta(exec, part.code, RepairRepository::kStockKind, reference, userName, qty,
                    options);
}

// Tells the movement that brings a part back from the one that took it out, which carries the bare
// reference.
QString returnedReference(const Repair& repair) {
    return QStringLiteral("Devuelto de ") + repair.reference;
}

// Takes the executor, so the same read serves the plain getter and the middle of a transaction.
QList<RepairPart> partsOn(AppExec& exec, qint64 repairId) {
    return DocumentRows::ownedBy<RepairPart>(exec, kParts, QStringLiteral("repair_id"), repairId);
}

// Sets what was paid against parts plus labour. Parts of 350.00 and labour of 150.00 make 500.00:
// an advance of 200.00 leaves a balance of 300.00, while one of 600.00 leaves no balance and
// 100.00 to give back. The repair must have an id.
RepairTotals totalsOn(AppExec& exec, const Repair& repair) {
    RepairTotals totals;
    double parts = 0;
    for (const RepairPart& part : partsOn(exec, *repair.id))
        parts += part.qty * part.price;
    totals.parts = Money::roundCents(parts);
    totals.labor = Money::roundCents(repair.labor);
    totals.total = Money::roundCents(totals.parts + totals.labor);
    double paid = repair.deposit;
    // Until delivery the advance is all that was paid. Afterwards the sale's own figure replaces
    // it rather than adding to it, because deliver() already counted the advance in what the sale
    // was paid.
    if (repair.saleId) {
        // With no such sale, or no paid amount in it, the deposit still stands.
        const Rows rows = exec.rawQuery(
            QStringLiteral("SELECT paid FROM sales WHERE id = ? AND paid IS NOT NULL"),
            {*repair.saleId});
        if (!rows.isEmpty())
            paid = rows.first().toDouble(QStringLiteral("paid"));
    }
    // Held at 0 when too much was paid: the surplus shows in giveBack, so at most one of the two
    // is above 0.
    totals.balance = std::max(0.0, Money::roundCents(totals.total - paid));
    // Nothing is handed back before there is a bill to hand it back from.
    if (totals.total > 0)
        totals.giveBack = std::max(0.0, Money::roundCents(paid - totals.total));
    return totals;
}

// What the customer pays at delivery, compared with the balance in thousandths
// so a binary hair never decides: less than a cent past the balance settles it
// exactly, and the register receives the balance, not the stray fraction.
double takenAtDelivery(double paidNow, double balance) {
    // NaN compares false with everything, so without this test it would pass both refusals below.
    if (!std::isfinite(paidNow))
        throw UserError(QStringLiteral("El monto pagado no es un número válido."));
    if (paidNow < 0)
        throw UserError(QStringLiteral("El monto no puede ser negativo."));
    // With a balance of 100.00, both 99.9999 and 100.0001 come to zero thousandths and count as
    // 100.00, while 60.00 comes to -40000.
    const double over = std::round((paidNow - balance) * 1000);
    if (over > std::round(Money::kPaidTolerance * 1000))
        throw UserError(QStringLiteral("Está recibiendo más de lo que falta (") +
                        Money::plain(balance) + QStringLiteral(")."));
    // A payment short of the balance is accepted as it is, to the cent: 60.00 against 100.00 takes
    // 60.00 and leaves the rest owed.
    return over >= 0 ? balance : Money::roundCents(paidNow);
}

// The setting is stored as text, and only a whole number counts: " 30 " gives 30, while "30 días"
// or an empty text gives the fallback. A stored 0 is a number like the others and is kept.
int warrantyDaysOn(AppExec& exec) {
    bool whole = false;
    const int days = AppMeta::get(exec, kWarrantyKey).trimmed().toInt(&whole);
    return whole ? days : RepairRepository::kWarrantyDaysFallback;
}

// An amount that is no number would be stored as NaN and spoil every total after it.
void requireAmount(double amount, const QString& refusal) {
    if (!std::isfinite(amount) || amount < 0)
        throw UserError(refusal);
    requireAmountFits(amount);
}

// No amount means the stored one stays as it is, so there is nothing to check.
void requireOptionalAmount(const std::optional<double>& amount, const QString& refusal) {
    if (amount)
        requireAmount(*amount, refusal);
}

// Shared by intake and diagnosis, the two places where a quoted amount comes in.
QString quotedRefusal() {
    return QStringLiteral("El monto cotizado no puede ser negativo.");
}

// Used by checkPart() as well as by delivery, so a part is tested in the same shape in which it
// will be billed. Keep it the only conversion, or the two could drift apart.
SaleItem saleLineOf(const RepairPart& part) {
    SaleItem item;
    item.productId = part.productId;
    item.code = part.code;
    item.name = part.name;
    item.qty = part.qty;
    item.price = part.price;
    // No product's cost stands for a part bought loose: the line keeps what it cost.
    if (!part.productId)
        item.cost = part.cost;
    return item;
}

// Labour is billed as one unit without a product, rounded the same way as in totalsOn() so the
// invoice line matches the bill.
SaleItem laborLine(const Repair& repair) {
    SaleItem item;
    item.code = QStringLiteral("MO");
    item.name = QStringLiteral("Mano de obra · ") + repair.deviceLabel();
    item.qty = 1;
    item.price = Money::roundCents(repair.labor);
    return item;
}

// Labour comes first and is left out when it is 0, which keeps an empty charge off the invoice.
// The list is empty when there are no parts either, a case deliver() refuses earlier through its
// total.
QList<SaleItem> saleLinesOf(const Repair& repair, const QList<RepairPart>& parts) {
    QList<SaleItem> lines;
    if (repair.labor > 0)
        lines << laborLine(repair);
    for (const RepairPart& part : parts)
        lines << saleLineOf(part);
    return lines;
}

// A part whose price its delivery's sale would refuse could never be billed.
void checkPart(const RepairPart& part) {
    // Finiteness needs its own test: NaN <= 0 is false, so a quantity that is no number would pass
    // the second one.
    if (!std::isfinite(part.qty) || part.qty <= 0)
        throw UserError(QStringLiteral("La cantidad debe ser mayor que cero."));
    SaleInput::check({saleLineOf(part)}, {});
    // Tested for stock parts too, although saleLineOf() hands the cost on only for a part without
    // a product, so the sale's check does not see it for the others.
    if (!std::isfinite(part.cost) || part.cost < 0)
        throw UserError(QStringLiteral("El costo de ") + part.name +
                        QStringLiteral(" no puede ser negativo."));
}

// Anything below 1 day, a negative number included, reads as no warranty: 0 gives "Entregado sin
// garantía" and 30 gives "Entregado con 30 días de garantía".
QString deliveredText(int warrantyDays, double giveBack) {
    QString text = warrantyDays < 1
                       ? QStringLiteral("Entregado sin garantía")
                       : QStringLiteral("Entregado con ") + QString::number(warrantyDays) +
                             QStringLiteral(" días de garantía");
    if (giveBack > 0)
        text += QStringLiteral(". Se devolvió ") + Money::plain(giveBack) +
                QStringLiteral(" del adelanto");
    return text;
}

// Skips empty pieces so no separator is left hanging: "Rayado" and "No volvió" give "Rayado · No
// volvió", and a reason without an earlier note stands alone.
QString joinedNote(const QString& note, const QString& reason) {
    QStringList kept;
    for (const QString& text : {note, reason}) {
        if (!text.isEmpty())
            kept << text;
    }
    return kept.join(QStringLiteral(" · "));
}

// The entry for the repair's own history, so it does not name the device; a refund is mentioned
// only when money went back.
QString closedText(const QString& status, const QString& reason, double refund) {
    QStringList parts{Repair::label(status)};
    if (!reason.isEmpty())
        parts << reason;
    if (refund > 0)
        parts << QStringLiteral("Se devolvió ") + Money::plain(refund);
    return parts.join(QStringLiteral(". "));
}

// The entry for the general activity log, where repairs appear side by side: it names the device
// and the reference, and leaves the refund to closedText().
QString closedEntry(const Repair& repair, const QString& status, const QString& reason) {
    QString text = Repair::label(status) + QStringLiteral(": ") + repair.deviceLabel() +
                   QStringLiteral(" (") + repair.reference + u')';
    if (!reason.isEmpty())
        text += QStringLiteral(". ") + reason;
    return text;
}

// The repair as the intake stores it: the given fields the dialog fills,
// the rest set here.
Repair intakeOf(const Repair& given, const QString& reference, double advance) {
    // Starts from a copy, so fields not touched below pass through as given. Those that belong to
    // later stages are cleared, or a reused object could bring in an old diagnosis, warranty or
    // sale.
    Repair repair = given;
    repair.id.reset();
    repair.reference = reference;
    repair.receivedAt = Clock::now();
    repair.diagnosis.clear();
    repair.quoted = Money::roundCents(given.quoted);
    repair.labor = 0;
    // Already rounded by receive(), which books this same amount as the cash income.
    repair.deposit = advance;
    repair.status = Repair::kReceived;
    repair.deliveredAt.clear();
    repair.warrantyDays = 0;
    repair.warrantyUntil.clear();
    repair.saleId.reset();
    return repair;
}

// Either the device or the brand is enough, but spaces alone count as blank. The amounts are
// checked as typed, before any rounding.
void checkIntake(const Repair& given, double advance) {
    if (given.device.trimmed().isEmpty() && given.brand.trimmed().isEmpty())
        throw UserError(QStringLiteral("Escribí qué equipo es."));
    if (given.reportedFault.trimmed().isEmpty())
        throw UserError(QStringLiteral("Escribí qué es lo que le pasa al equipo."));
    requireAmount(advance, QStringLiteral("El adelanto no puede ser negativo."));
    requireAmount(given.quoted, quotedRefusal());
}

}  // namespace

QList<Repair> RepairRepository::all() const {
    QueryOptions options;
    // The id settles the order of repairs received at the same moment.
    options.orderBy = QStringLiteral("received_at DESC, id DESC");
    return RowFields::mapAll<Repair>(db().query(kRepairs, options));
}

std::optional<Repair> RepairRepository::byId(qint64 id) const {
    return repairOn(db(), id);
}

QList<RepairEvent> RepairRepository::eventsOf(qint64 repairId) const {
    // Events written at the same instant stay in the order they were stored, thanks to the id.
    return DocumentRows::ownedBy<RepairEvent>(db(), kEvents, QStringLiteral("repair_id"), repairId,
                                              QStringLiteral("date, id"));
}

QList<RepairPart> RepairRepository::partsOf(qint64 repairId) const {
    return partsOn(db(), repairId);
}

// An unknown id answers with a default RepairTotals instead of throwing, unlike the operations
// that write.
RepairTotals RepairRepository::totals(qint64 repairId) const {
    const std::optional<Repair> repair = repairOn(db(), repairId);
    return repair ? totalsOn(db(), *repair) : RepairTotals{};
}

Repair RepairRepository::receive(const Repair& given, const QString& userName,
                                 double advance) const {
    checkIntake(given, advance);
    // Drawn after the checks, so a refused intake uses up no number, and before the transaction,
    // whose row, cash movement and log entry all carry it.
    const QString reference = kSeries.nextReference(db());
    const Repair repair = intakeOf(given, reference, Money::roundCents(advance));
    const qint64 id = inTransaction(db(), [&](AppExec& exec) {
        const qint64 newId = exec.insert(kRepairs, repair.toMap());
        writeEvent(exec, newId, Repair::kReceived, QStringLiteral("Equipo recibido en el taller"),
                   userName);
        // Booked in the same transaction as the row, so a stored deposit has its income. An
        // advance of 0 leaves no movement.
        if (repair.deposit > 0)
            RepairRepository::kSeries.moveCash(
                exec, CashMovement::kIncome, QStringLiteral("Adelanto de reparación ") + reference,
                repair.deposit);
        ActivityRepository::logOnceSaved(
            exec,
            QStringLiteral("Recibió ") + repair.deviceLabel() + QStringLiteral(" para reparar"),
            ActivityKind::sale, reference, userName);
        return newId;
    });
    // Read back so the caller gets the row as stored, with its new id.
    return *repairOn(db(), id);
}

// Can be repeated while the repair is open. The diagnosis text is replaced each time, but labour
// and quote are written only when given, so correcting the text does not wipe earlier amounts.
void RepairRepository::diagnose(const QString& diagnosis, std::optional<double> labor,
                                qint64 repairId, const QString& userName,
                                std::optional<double> quoted) const {
    requireOptionalAmount(labor, QStringLiteral("La mano de obra no puede ser negativa."));
    requireOptionalAmount(quoted, quotedRefusal());
    inTransaction(db(), [&](AppExec& exec) {
        const Repair repair = openRepair(exec, repairId);
        Row values{{QStringLiteral("diagnosis"), diagnosis}};
        if (quoted)
            values.insert(QStringLiteral("quoted"), Money::roundCents(*quoted));
        if (labor)
            values.insert(QStringLiteral("labor"), Money::roundCents(*labor));
        // Only a repair just received moves forward; one that is further along keeps its status
        // when its diagnosis is edited.
        if (repair.status == Repair::kReceived)
            values.insert(QStringLiteral("status"), Repair::kDiagnosed);
        updateOpen(exec, repairId, values, closedSentence());
        QString text = QStringLiteral("Diagnóstico: ") + diagnosis;
        if (quoted)
            text += QStringLiteral(". Cotizado en ") + Money::plain(*quoted);
        writeEvent(exec, repairId, Repair::kDiagnosed, text, userName);
    });
}

void RepairRepository::setStatus(qint64 repairId, const QString& status,
                                 const QString& userName) const {
    inTransaction(db(), [&](AppExec& exec) {
        // Not openRepair(), which has a single sentence for closed repairs: a delivered one is
        // refused here with its own.
        const Repair repair = existingRepair(exec, repairId);
        // A closed repair whose parts went back would bill them if reopened.
        const QString refusal = repair.isDelivered() ? deliveredSentence() : closedSentence();
        if (repair.isClosed())
            throw UserError(refusal);
        // Setting the status alone would close the repair without a sale, a payment or a warranty,
        // which deliver() writes together.
        if (status == Repair::kDelivered)
            throw UserError(QStringLiteral("Para entregar usá la entrega, que genera la factura."));
        updateOpen(exec, repairId, {{QStringLiteral("status"), status}}, refusal);
        writeEvent(exec, repairId, status, Repair::label(status), userName);
    });
}

// The bill and the payment are checked before anything is written. The sale then comes first
// because the repair's row stores its id, and the cash, history and log follow once the row is
// closed. A failure anywhere undoes all of it.
Sale RepairRepository::deliver(qint64 repairId, const QString& userName,
                               std::optional<int> warrantyDays, double paidNow,
                               std::optional<qint64> userId) const {
    return inTransaction(db(), [&](AppExec& exec) {
        const Repair repair = openRepair(exec, repairId);
        const QList<RepairPart> parts = partsOn(exec, repairId);
        // Read before the sale exists, so the deposit is all that counts as paid and the balance
        // is what is still due now.
        const RepairTotals totals = totalsOn(exec, repair);
        // Written as a negation so that a total that is no number is refused along with 0.
        if (!(totals.total > 0))
            throw UserError(
                QStringLiteral("Antes de entregar poné la mano de obra o los "
                               "repuestos: una factura en cero no le sirve a nadie."));
        const double taken = takenAtDelivery(paidNow, totals.balance);
        // The caller's days win, 0 included. The setting is read either way, since the argument of
        // value_or() is evaluated before the call.
        const int days = warrantyDays.value_or(warrantyDaysOn(exec));
        // One instant serves both dates, so the warranty runs from exactly the delivery time
        // stored.
        const QDateTime moment = Clock::now();

        // The parts already left the stock and the money comes in as cash
        // movements. An advance past the bill pays it whole; the rest is the
        // customer's change, as at the till.
        SaleOptions options;
        options.adjustStock = false;
        options.recordPayments = false;
        // For a bill of 500.00 and an advance of 200.00, taking 300.00 gives 200 + 300 - 0 =
        // 500.00, and taking 100.00 gives 300.00 with 200.00 still owed. An advance of 600.00
        // gives 600 + 0 - 100 = 500.00, with 100.00 as change.
        options.paid = Money::roundCents(repair.deposit + taken - totals.giveBack);
        options.change = totals.giveBack;
        options.note = QStringLiteral("Reparación ") + repair.reference;
        options.userId = userId;
        options.userName = userName;
        // Drawn inside the delivery's transaction: a delivery that fails gives its number back.
        if (BusinessRepository(&exec).get().sarConfigured())
            options.caiNumber = FiscalRangeRepository(&exec).nextInvoice().number;
        const Sale sale =
            SaleRepository(&exec).create(repair.customerId, saleLinesOf(repair, parts), options);
        // The days are widened to 64 bits before they become seconds: 25,000 days are
        // 2,160,000,000 seconds, more than a 32-bit int holds. A refusal here also undoes the sale
        // made above.
        updateOpen(exec, repairId,
                   {{QStringLiteral("status"), Repair::kDelivered},
                    {QStringLiteral("delivered_at"), DateTimeText::isoLocal(moment)},
                    {QStringLiteral("warranty_days"), qint64(days)},
                    {QStringLiteral("warranty_until"),
                     DateTimeText::isoLocal(moment.addSecs(qint64(days) * 24 * 60 * 60))},
                    {QStringLiteral("sale_id"), *sale.id}},
                   closedSentence());
        // Only the money received now: receive() booked the advance when it came in, so including
        // it would count it twice.
        if (taken > 0)
            RepairRepository::kSeries.moveCash(exec, CashMovement::kIncome, options.note, taken);
        // The whole advance went in as income, so the surplus has to go out: 600.00 in and 100.00
        // out leave the 500.00 billed.
        if (totals.giveBack > 0)
            RepairRepository::kSeries.moveCash(
                exec, CashMovement::kExpense,
                QStringLiteral("Vuelto de adelanto ") + repair.reference, totals.giveBack);
        writeEvent(exec, repairId, Repair::kDelivered, deliveredText(days, totals.giveBack),
                   userName);
        // Filed under the sale's reference; the repair's own appears in the text.
        ActivityRepository::logOnceSaved(exec,
                                         QStringLiteral("Entregó ") + repair.deviceLabel() +
                                             QStringLiteral(" (") + repair.reference + u')',
                                         ActivityKind::sale, sale.reference, userName);
        return sale;
    });
}

// Ends a repair without a sale: the parts taken from stock go back and the advance is refunded in
// full, in part or not at all. In the std::max below 0.0 has to stay first, because a comparison
// with NaN is false and the first argument is then the one returned.
void RepairRepository::close(const QString& reason, qint64 repairId, const QString& status,
                             const QString& userName, double refund) const {
    // Any other status would send the parts back and leave the repair open, or mark it delivered
    // without a sale.
    if (status != Repair::kUnrepaired && status != Repair::kUnclaimed)
        throw UserError(QStringLiteral("Ese no es un cierre sin entrega."));
    // A refund that is no number, or not above 0, gives back nothing.
    const double refunded = std::max(0.0, Money::roundCents(refund));
    const QString why = reason.trimmed();
    inTransaction(db(), [&](AppExec& exec) {
        const Repair repair = openRepair(exec, repairId);
        // The advance is the limit because it is the only money an open repair has brought in.
        if (refunded > Money::roundCents(repair.deposit))
            throw UserError(
                QStringLiteral("No se puede devolver más de lo que el cliente adelantó."));
        // Runs before stock and cash move. For these closes delivered_at holds the moment of
        // closing, and the reason is added to the existing note instead of replacing it.
        updateOpen(exec, repairId,
                   {{QStringLiteral("status"), status},
                    {QStringLiteral("delivered_at"), DateTimeText::isoLocalNow()},
                    {QStringLiteral("note"), joinedNote(repair.note, why)}},
                   closedSentence());
        for (const RepairPart& part : partsOn(exec, repairId)) {
            // A part that never left the stock must not be added to it.
            if (!part.taken)
                continue;
            moveStock(exec, part, returnedReference(repair), userName, part.qty);
            // Cleared together with the return, so the stored part no longer claims that its goods
            // are out.
            exec.update(kParts, {{QStringLiteral("taken"), RowFields::flagValue(false)}},
                        QStringLiteral("id = ?"), {*part.id});
        }
        // The deposit and its income stay as they were; the refund is a movement of its own, so
        // the cash history shows both.
        if (refunded > 0)
            RepairRepository::kSeries.moveCash(
                exec, CashMovement::kExpense,
                QStringLiteral("Devolución de adelanto ") + repair.reference, refunded);
        writeEvent(exec, repairId, status, closedText(status, why, refunded), userName);
        ActivityRepository::logOnceSaved(exec, closedEntry(repair, status, why), ActivityKind::sale,
                                         repair.reference, userName);
    });
}

void RepairRepository::addPart(const RepairPart& part, qint64 repairId,
                               const QString& userName) const {
    checkPart(part);
    RepairPart stored = part.copyWith(part.fromStock());
    // Dropped so that a part copied from a stored one is inserted as a new row instead of under
    // the old id.
    stored.id.reset();
    inTransaction(db(), [&](AppExec& exec) {
        const Repair repair = openRepair(exec, repairId);
        // The goods leave the stock now, while the work is being done, which is why deliver()
        // turns adjustStock off.
        if (stored.taken)
            moveStock(exec, stored, repair.reference, userName, -stored.qty);
        exec.insert(kParts, stored.toMap(repairId));
        writeEvent(exec, repairId, {},
                   QStringLiteral("Repuesto: ") + stored.name + QStringLiteral(" x") +
                       formatQuantity(stored.qty),
                   userName);
    });
}

void RepairRepository::removePart(qint64 partId, qint64 repairId, const QString& userName) const {
    inTransaction(db(), [&](AppExec& exec) {
        const Repair repair = openRepair(exec, repairId);
        // The part must belong to this repair: a stale screen may name another's.
        const Rows rows = exec.rawQuery(
            QStringLiteral("SELECT * FROM repair_parts WHERE id = ? AND repair_id = ? LIMIT 1"),
            {partId, repairId});
        // Already removed, or not this repair's: nothing moves and no event is written, so a
        // second request cannot return the goods twice.
        if (rows.isEmpty())
            return;
        const RepairPart part = RepairPart::fromMap(rows.first());
        // Quantity and flag come from the row just read, not from the caller, so what goes back is
        // what was taken out.
        if (part.taken)
            moveStock(exec, part, returnedReference(repair), userName, part.qty);
        exec.remove(kParts, QStringLiteral("id = ? AND repair_id = ?"), {partId, repairId});
        writeEvent(exec, repairId, {}, QStringLiteral("Se quitó el repuesto ") + part.name,
                   userName);
    });
}

// The figure deliver() uses when it is given no days.
int RepairRepository::defaultWarrantyDays() const {
    return warrantyDaysOn(db());
}

// Adds to the history alone: the repair's row keeps its status whatever is passed here, and a
// closed repair can still receive entries.
void RepairRepository::log(qint64 repairId, const QString& description, const QString& userName,
                           const QString& status) const {
    writeEvent(db(), repairId, status, description, userName);
}
