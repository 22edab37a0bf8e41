/*
 * Keeps the transfers between branches: it records what is sent, cancelled, imported and
 * confirmed, and moves stock to match. Stock leaves when a transfer is sent and enters when the
 * receiver confirms it or the sender cancels it; importing a shipment or an acknowledgement moves
 * none. A row starts in transit and is claimed by an UPDATE that tests its status inside the
 * transaction, before stock or lines change. Lines are matched by product code between the
 * branches. Sending, cancelling and confirming first offer the work to the principal when the
 * database is remote.
 */
#include "data/stock/transfer_repository.h"

#include "core/date_time_text.h"
#include "core/money.h"
#include "core/quoted.h"
#include "core/text_format.h"
#include "core/user_error.h"
#include "data/catalogue/serial_intake.h"
#include "data/catalogue/serial_repository.h"
#include "data/company/activity_repository.h"
#include "data/company/company_registry.h"
#include "data/company/local_db.h"
#include "data/like_pattern.h"
#include "data/models/activity.h"
#include "data/models/company.h"
#include "data/models/row_fields.h"
#include "data/models/stock_move.h"
#include "data/stock/lan_transfer_operation.h"
#include "data/stock/stock_operation.h"
#include "data/stock/transfer_document.h"
#include "data/transaction_scope.h"
#include "db/app_exec.h"
#include "db/app_meta.h"
#include "net/remote_db.h"

#include <QSet>

#include <cmath>

namespace {

// Slack for comparing quantities held as doubles, where sums and differences may be off by a tiny
// fraction.
constexpr double kTolerance = Money::kQuantityTolerance;

// Numbers by counting the outgoing rows: with 41 of them and the prefix CEN the next is CEN-00042.
// It relies on outgoing rows not being deleted, and must run in the transaction that inserts the
// new row. Cancelled transfers keep their row and so their number.
QString nextReference(AppExec& exec, const QString& companyName) {
    const qint64 sent = RowFields::firstInteger(exec.rawQuery(
        QStringLiteral("SELECT COUNT(*) FROM transfers WHERE direction = ?"), {TransferRow::kOut}));
    return TransferRepository::referencePrefix(companyName) + u'-' +
           QStringLiteral("%1").arg(sent + 1, 5, 10, QLatin1Char('0'));
}

std::optional<TransferRow> transferIn(AppExec& exec, qint64 transferId) {
    const Rows rows =
        exec.rawQuery(QStringLiteral("SELECT * FROM transfers WHERE id = ? LIMIT 1"), {transferId});
    return rows.isEmpty() ? std::nullopt : std::optional(TransferRow::fromMap(rows.first()));
}

// Also used after a write, to hand the caller the row as it now stands in the database.
TransferRow existing(AppExec& exec, qint64 transferId) {
    std::optional<TransferRow> transfer = transferIn(exec, transferId);
    if (!transfer)
        throw UserError(QStringLiteral("Ese traslado no existe."));
    return *transfer;
}

// The transfers of one direction that carry the reference.
Rows withReference(AppExec& exec, const QString& reference, const QString& direction) {
    return exec.rawQuery(QStringLiteral("SELECT id, other_company, date FROM transfers "
                                        "WHERE reference = ? AND direction = ? ORDER BY id"),
                         {reference, direction});
}

QString storedDate(const Row& row) {
    return RowFields::text(row, QStringLiteral("date"));
}

// Each branch numbers its own transfers, and two whose names start alike
// draw the same references: a shipment is already recorded when an incoming
// transfer with its reference came from the same branch, or left at the very
// same moment (its sender may have been renamed since).
bool holdsIncoming(AppExec& exec, const TransferShipment& shipment) {
    // Either match is enough. The name comparison ignores capitals and outer blanks; the date
    // comparison fails when one of the dates cannot be read.
    for (const Row& row : withReference(exec, shipment.reference, TransferRow::kIn))
        if (shipment.isFrom(RowFields::text(row, QStringLiteral("other_company"))) ||
            shipment.leftAt(storedDate(row)))
            return true;
    return false;
}

// A shipment this company wrote itself: one of its outgoing transfers has the
// reference and left at that moment. The reference alone could be another
// branch's.
void refuseOwnShipment(AppExec& exec, const TransferShipment& shipment) {
    for (const Row& row : withReference(exec, shipment.reference, TransferRow::kOut))
        if (shipment.leftAt(storedDate(row)))
            throw UserError(QStringLiteral("El traslado ") + shipment.reference +
                            QStringLiteral(" lo mandaste vos desde esta sucursal. Lo recibe la "
                                           "sucursal a la que va, no la que lo despachó."));
}

// The outgoing transfer an acknowledgement tells of.
TransferRow acknowledged(AppExec& exec, const TransferReceipt& receipt) {
    // Separates two failures: no outgoing transfer has this reference, or some do but left at
    // another moment. When the acknowledgement has no readable dispatch date, the first row, which
    // is the one with the lowest id, is taken.
    const Rows sent = withReference(exec, receipt.reference, TransferRow::kOut);
    if (sent.isEmpty())
        throw UserError(QStringLiteral("Acá no hay ningún traslado ") + receipt.reference +
                        QStringLiteral(" que vos hayas mandado."));
    for (const Row& row : sent)
        if (receipt.isAbout(storedDate(row)))
            return existing(exec, RowFields::integer(row, QStringLiteral("id")));
    throw UserError(QStringLiteral("Ese acuse no es de tu traslado ") + receipt.reference +
                    QStringLiteral(": es de otro traslado con el mismo número, que despachó "
                                   "otra sucursal."));
}

// Does not set the received and damaged quantities; setArrival fills those in later. Callers run
// this in the transaction that inserted the transfer, so a header is not left without its lines.
void insertLines(AppExec& exec, qint64 transferId, const QList<TransferLine>& lines) {
    const std::unique_ptr<AppBatch> batch = exec.batch();
    for (const TransferLine& line : lines)
        batch->rawInsert(QStringLiteral("INSERT INTO transfer_items (transfer_id, code, name, "
                                        "category, unit, price, exempt, qty, cost) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                         {transferId, line.code, line.name, line.category, line.unit, line.price,
                          RowFields::flagValue(line.exempt), line.qty, line.cost});
    batch->commit(true);
}

// Records a shipment as an incoming transfer in transit. Checked again under
// the write lock, so that two registers recording one shipment at once keep
// one row.
qint64 recordIncoming(AppExec& exec, const TransferShipment& shipment,
                      const QString& alreadyThere) {
    return inTransaction(exec, [&](AppExec& tx) {
        if (holdsIncoming(tx, shipment))
            throw UserError(alreadyThere);
        // The header's totals are worked out from the kept lines, not read from the document.
        // Three units at cost 10 and two at 4.5 give 5 units and a value of 39.
        double units = 0;
        double value = 0;
        for (const TransferLine& line : shipment.lines) {
            units += line.qty;
            value += line.qty * line.cost;
        }
        // The row enters in transit and no stock moves yet: that waits for confirmReceipt. The
        // user recorded is the one who dispatched it, not the one importing.
        const qint64 id = tx.rawInsert(
            QStringLiteral("INSERT INTO transfers (reference, date, direction, other_company, "
                           "items, units, value, user_name, note, status) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {shipment.reference, shipment.date, TransferRow::kIn, shipment.origin,
             qint64(shipment.lines.size()), units, value, shipment.dispatcher, shipment.note,
             TransferRow::kSent});
        insertLines(tx, id, shipment.lines);
        return id;
    });
}

// `where` completes the sentence, so that one text serves both an import here and a delivery into
// another company on this machine.
QString alreadyRegistered(const QString& reference, const QString& where) {
    return QStringLiteral("El traslado ") + reference + QStringLiteral(" ya estaba ") + where +
           u'.';
}

// What arrived of one line, refused with the confirmation's sentences.
// A product with variants keeps its stock in them, and a transfer moves whole
// products (the other branch knows no variant of ours): its units would leave
// a stock nobody counts.
void refuseVariantProducts(AppExec& exec, const QList<TransferLine>& lines) {
    for (const TransferLine& line : lines) {
        // Asks only whether such a row exists. A code that is not in the products table gives no
        // row and passes.
        const bool hasVariants =
            !exec.rawQuery(QStringLiteral("SELECT 1 FROM products p WHERE p.code = ? AND EXISTS "
                                          "(SELECT 1 FROM product_variants v "
                                          "WHERE v.product_id = p.id) LIMIT 1"),
                           {line.code})
                 .isEmpty();
        if (hasVariants)
            throw UserError(quoted(line.name) +
                            QStringLiteral(" tiene variantes y un traslado manda productos "
                                           "enteros: sacalo del traslado. Su existencia se "
                                           "corrige variante por variante en «Historial»."));
    }
}

// Broken units are part of the received ones, not added to them. Of 10 sent, "8 received, 2
// damaged" means 6 whole, 2 broken and 2 missing. Receiving 0 is valid and records a line that
// never came.
void checkArrival(const TransferLine& line, double received, double damaged) {
    if (received < 0 || damaged < 0)
        throw UserError(QStringLiteral("Las cantidades no pueden ser negativas."));
    // Receiving less than was sent is accepted as a shortage; receiving more is refused beyond the
    // tolerance.
    if (received > line.qty + kTolerance)
        throw UserError(QStringLiteral("De ") + quoted(line.name) + QStringLiteral(" salieron ") +
                        formatQuantity(line.qty) + QStringLiteral(" y estás anotando ") +
                        formatQuantity(received) +
                        QStringLiteral(" recibidos. Si llegó de más, es otro traslado."));
    if (damaged > received + kTolerance)
        throw UserError(QStringLiteral("De ") + quoted(line.name) +
                        QStringLiteral(" no puede haber más quebrado (") + formatQuantity(damaged) +
                        QStringLiteral(") de lo que llegó (") + formatQuantity(received) +
                        QStringLiteral(")."));
}

// Only queues the update; the caller commits the batch. The line is found by its code, so a
// transfer may not hold one code twice, and a code it does not hold changes nothing.
void setArrival(AppBatch& batch, qint64 transferId, const QString& code, double received,
                double damaged) {
    batch.rawUpdate(QStringLiteral("UPDATE transfer_items SET received_qty = ?, damaged_qty = ? "
                                   "WHERE transfer_id = ? AND code = ?"),
                    {received, damaged, transferId, code});
}

// A product the receiver never had is created from the line, with no stock
// of its own yet; one it has is left as it is.
void ensureProduct(AppExec& exec, const TransferLine& line) {
    // Run this before applyStockDelta, which needs a product to add to. The new row starts at 0 so
    // that the arrival is counted once: 6 whole units bring it from 0 to 6 with a movement that
    // says so.
    if (!exec.rawQuery(QStringLiteral("SELECT 1 FROM products WHERE code = ? LIMIT 1"), {line.code})
             .isEmpty())
        return;
    exec.rawInsert(QStringLiteral("INSERT INTO products (code, name, category, unit, price, cost, "
                                  "stock, exempt) VALUES (?, ?, ?, ?, ?, ?, 0, ?)"),
                   {line.code, line.name, line.category, line.unit, line.price, line.cost,
                    RowFields::flagValue(line.exempt)});
}

// Broken units do not enter stock, so the movement's note tells of them beside the whole units it
// records.
QString arrivalNote(const QString& origin, double damaged) {
    QString note = QStringLiteral("Desde ") + origin;
    if (damaged > 0)
        note += QStringLiteral(" (") + formatQuantity(damaged) + QStringLiteral(" llegó quebrado)");
    return note;
}

// The serial numbers of what arrived whole of the products that keep them,
// checked and stored with the stock they come with.
void storeArrivedSerials(AppExec& exec, const TransferRow& transfer,
                         const QList<TransferLine>& lines, const QHash<QString, double>& received,
                         const QHash<QString, double>& damaged,
                         const QHash<QString, QStringList>& serials) {
    QStringList codes;
    for (const TransferLine& line : lines)
        codes << line.code;
    // Maps the code of each product that keeps serial numbers to its id; other products are absent
    // and are skipped below.
    const QHash<QString, qint64> tracked = SerialRepository::trackedAmong(exec, codes);
    // Points into `lines`, which the caller keeps alive for the whole call. It grows in step with
    // `numbered`, and the last loop relies on both having the same index for one product.
    QList<const TransferLine*> arriving;
    QList<SerialLine> numbered;
    for (const TransferLine& line : lines) {
        // Serial numbers go with whole units, so the difference is rounded to an integer: 5
        // received with 1 broken asks for 4 numbers, and 2.9999999 counts as 3.
        const qint64 units = std::llround(received.value(line.code) - damaged.value(line.code));
        if (!tracked.contains(line.code) || units <= 0)
            continue;
        arriving << &line;
        numbered << SerialLine{line.name, units, serials.value(line.code)};
    }
    // One call sees the numbers of all arriving products together, before the first of them is
    // stored.
    SerialIntake::check(exec, numbered, SerialIntake::kTransfer);
    const QString note = QStringLiteral("Traslado ") + transfer.reference +
                         QStringLiteral(" desde ") + transfer.otherCompany;
    for (qsizetype i = 0; i < arriving.size(); ++i)
        SerialRepository::insertForTransfer(exec, arriving[i]->code,
                                            tracked.value(arriving[i]->code), note,
                                            numbered[i].numbers, arriving[i]->cost);
}

// `difference` is sent less received, so broken units do not count: they did arrive. A difference
// within the tolerance, or below 0, reads as complete.
QString receiptLog(const QString& reference, double difference) {
    if (difference > kTolerance)
        return QStringLiteral("Recibió el traslado ") + reference + QStringLiteral(" con ") +
               formatQuantity(difference) + QStringLiteral(" unidad(es) de diferencia");
    return QStringLiteral("Recibió completo el traslado ") + reference;
}

QString cancelledSentence(const QString& reference) {
    return QStringLiteral("El traslado ") + reference +
           QStringLiteral(
               " estaba cancelado: la mercadería ya volvió a esta sucursal. Si sí "
               "llegó allá, hay que arreglarlo a mano.");
}

// Trimmed and in lower case, so " Centro " and "centro" share the key transfer_phone_centro. A
// branch that is renamed gets a new key and does not find its old number.
QString phoneKey(const QString& branch) {
    return QStringLiteral("transfer_phone_") + branch.trimmed().toLower();
}

// The pairs (branch, direction) of the shortage report.
using BranchSide = std::pair<QString, QString>;

// What is still on the way for one branch and direction, kept aside until shortages joins it with
// what was received.
struct TravellingGroup {
    BranchSide side;
    qint64 count = 0;
    double value = 0;
};

// Both report queries name their columns "sucursal" and "direccion" so that this can read either.
// A row without a direction counts as outgoing.
BranchSide sideOf(const Row& row) {
    return {RowFields::text(row, QStringLiteral("sucursal")),
            RowFields::text(row, QStringLiteral("direccion"), TransferRow::kOut)};
}

}  // namespace

// Newest first by id and not by date, because an imported transfer carries the sender's date and
// may be recorded days later.
QList<TransferRow> TransferRepository::history() const {
    return RowFields::mapAll<TransferRow>(db().rawQuery(
        QStringLiteral("SELECT * FROM transfers ORDER BY id DESC LIMIT ?"), {kHistoryLimit}));
}

// Both directions, with the one that left longest ago first.
QList<TransferRow> TransferRepository::inTransit() const {
    return RowFields::mapAll<TransferRow>(
        db().rawQuery(QStringLiteral("SELECT * FROM transfers WHERE status = ? ORDER BY date ASC"),
                      {TransferRow::kSent}));
}

std::optional<TransferRow> TransferRepository::byId(qint64 transferId) const {
    return transferIn(db(), transferId);
}

// A reference is not unique among incoming transfers, since two branches can draw the same one.
// This returns the one recorded first; use byId to be certain of a row.
std::optional<TransferRow> TransferRepository::byReference(const QString& reference,
                                                           const QString& direction) const {
    const Rows rows = db().rawQuery(QStringLiteral("SELECT * FROM transfers WHERE reference = ? "
                                                   "AND direction = ? ORDER BY id LIMIT 1"),
                                    {reference, direction});
    return rows.isEmpty() ? std::nullopt : std::optional(TransferRow::fromMap(rows.first()));
}

// The id breaks ties between equal names, so the order stays the same from one call to the next.
QList<TransferLine> TransferRepository::itemsOf(qint64 transferId) const {
    return RowFields::mapAll<TransferLine>(db().rawQuery(
        QStringLiteral("SELECT * FROM transfer_items WHERE transfer_id = ? ORDER BY name, id"),
        {transferId}));
}

QList<TransferLine> TransferRepository::available(const QString& search) const {
    const QString text = search.trimmed();
    // Products without stock are left out, as there is nothing of them to send. A blank search
    // adds no condition and lists from the start of the alphabet up to the limit.
    QString where = QStringLiteral("stock > 0");
    QVariantList args;
    if (!text.isEmpty()) {
        // The escape clause has to follow each LIKE, so it is part of the repeated piece. The
        // brackets around the three alternatives keep "stock > 0" in force for all of them.
        const QString like = QStringLiteral(" LIKE ?") + LikePattern::kEscape;
        where += QStringLiteral(" AND (name") + like + QStringLiteral(" OR code") + like +
                 QStringLiteral(" OR brand") + like + u')';
        const QString pattern = LikePattern::contains(text);
        args = {pattern, pattern, pattern};
    }
    // Appended last because the placeholder of LIMIT comes after those of the search.
    args << kAvailableLimit;
    QList<TransferLine> lines;
    for (const Row& row :
         db().rawQuery(QStringLiteral("SELECT code, name, category, unit, cost, price, exempt, "
                                      "stock FROM products WHERE ") +
                           where + QStringLiteral(" ORDER BY name LIMIT ?"),
                       args))
        lines << TransferLine::fromProduct(row);
    return lines;
}

QList<Company> TransferRepository::destinations() {
    // Compares ids, not names, so another company with the same name as the open one is still
    // offered.
    const QString openId = CompanyRegistry::current().id;
    QList<Company> others;
    for (const Company& company : CompanyRegistry::all())
        if (company.id != openId)
            others << company;
    return others;
}

TransferRow TransferRepository::send(const QString& branch, const QList<TransferLine>& lines,
                                     const QString& note, const TransferActor& actor) const {
    // On a remote database the principal is asked to do the whole send. An id means it did, and
    // what is left is to read the row; no id means the steps below run from here over the same
    // connection.
    if (auto* principal = dynamic_cast<RemoteDb*>(&db()))
        if (const std::optional<qint64> id =
                LanTransferOperation::askSend(*principal, branch, lines, note, actor))
            return existing(db(), *id);
    // Lines at 0 or below are dropped without a word, so a form may pass its untouched rows. The
    // test for an empty transfer has to come after this.
    QList<TransferLine> kept;
    for (const TransferLine& line : lines)
        if (line.qty > 0)
            kept << line;
    if (kept.isEmpty())
        throw UserError(QStringLiteral("No hay nada que mandar."));
    if (branch.trimmed().isEmpty())
        throw UserError(QStringLiteral("Decí a qué sucursal va."));
    QSet<QString> codes;
    double units = 0;
    double value = 0;
    for (const TransferLine& line : kept) {
        if (line.qty > line.stock)
            throw UserError(QStringLiteral("De ") + quoted(line.name) +
                            QStringLiteral(" sólo hay ") + formatQuantity(line.stock) +
                            QStringLiteral(" y querés mandar ") + formatQuantity(line.qty) + u'.');
        // Both ends address a line by its code: two lines of one product
        // would each move the stock the other's quantities say.
        if (codes.contains(line.code))
            throw UserError(QStringLiteral("El traslado trae dos veces el producto ") + line.code +
                            u'.');
        codes.insert(line.code);
        units += line.qty;
        value += line.qty * line.cost;
    }
    // Taken once, before the transaction. Together with the reference, this moment is what later
    // identifies the transfer in shipments and acknowledgements.
    const QString now = DateTimeText::isoLocalNow();
    // Declared outside the transaction because the activity entry after it needs the number too.
    QString reference;
    const qint64 id = inTransaction(db(), [&](AppExec& exec) {
        // Checked before the first write, and in the same transaction as the stock changes it
        // guards.
        refuseVariantProducts(exec, kept);
        // Counted under the write lock: two registers never draw one number.
        reference = nextReference(exec, actor.companyName);
        const qint64 transferId = exec.rawInsert(
            QStringLiteral("INSERT INTO transfers (reference, date, direction, other_company, "
                           "items, units, value, user_name, note, status) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {reference, now, TransferRow::kOut, branch, qint64(kept.size()), units, value,
             actor.userName, note, TransferRow::kSent});
        insertLines(exec, transferId, kept);
        // The quantity is negated because the goods leave now, not when the other branch confirms:
        // sending 4 lowers the stock by 4 at once. The movements carry the transfer's reference.
        for (const TransferLine& line : kept)
            applyStockDelta(exec, line.code, MoveKind::transferOut, reference, actor.userName,
                            -line.qty, {.note = QStringLiteral("Hacia ") + branch});
        return transferId;
    });
    // Written after the transaction has ended, so a send that was refused leaves no activity
    // entry.
    ActivityRepository::log(db(),
                            QStringLiteral("Despachó ") + QString::number(kept.size()) +
                                QStringLiteral(" producto(s) (") + formatQuantity(units) +
                                QStringLiteral(" unidades) a ") + branch,
                            ActivityKind::transfer, reference, actor.userName);
    return existing(db(), id);
}

TransferRow TransferRepository::cancel(qint64 transferId, const QString& reason,
                                       const QString& userName) const {
    // Same hand-over as in send: with an id the principal has already cancelled it and the steps
    // below must not run again.
    if (auto* principal = dynamic_cast<RemoteDb*>(&db()))
        if (const std::optional<qint64> id =
                LanTransferOperation::askCancel(*principal, transferId, reason, userName))
            return existing(db(), *id);
    const QString stillTravelling =
        QStringLiteral("Sólo se puede cancelar lo que todavía va en camino.");
    // This early reading serves to give the exact reason for a refusal. It does not decide: the
    // status may change before the transaction, where the UPDATE tests it again.
    const TransferRow transfer = existing(db(), transferId);
    if (!transfer.isOut())
        throw UserError(QStringLiteral("Ese traslado no lo mandaste vos."));
    if (!transfer.isInTransit())
        throw UserError(stillTravelling);
    // A reason made only of blanks counts as none; the trimmed text is what gets stored and
    // logged.
    const QString why = reason.trimmed();
    if (why.isEmpty())
        throw UserError(QStringLiteral("Escribí por qué se cancela: después nadie se acuerda."));
    inTransaction(db(), [&](AppExec& exec) {
        // Claimed first: a second tap, or another register, finds it
        // cancelled and brings nothing back twice.
        const qint64 claimed = exec.rawUpdate(
            QStringLiteral("UPDATE transfers SET status = ?, cancelled_at = ?, cancel_reason = ? "
                           "WHERE id = ? AND status = ?"),
            {TransferRow::kCancelled, DateTimeText::isoLocalNow(), why, transferId,
             TransferRow::kSent});
        // No row changed means the transfer stopped being in transit after the check above, so the
        // same sentence applies.
        if (claimed == 0)
            throw UserError(stillTravelling);
        // The lines are read through a repository on the transaction's own connection, so they
        // belong to the same view of the data as the claim. The full quantity sent comes back,
        // since a transfer in transit has nothing received. It is recorded as an incoming
        // transfer, and the note tells it from a real arrival.
        for (const TransferLine& line : TransferRepository(&exec).itemsOf(transferId))
            applyStockDelta(exec, line.code, MoveKind::transferIn, transfer.reference, userName,
                            line.qty, {.note = QStringLiteral("Volvió: traslado cancelado")});
    });
    ActivityRepository::log(
        db(),
        QStringLiteral("Canceló el traslado ") + transfer.reference + QStringLiteral(": ") + why,
        ActivityKind::transfer, transfer.reference, userName);
    return existing(db(), transferId);
}

TransferRow TransferRepository::confirmReceipt(qint64 transferId,
                                               const QHash<QString, double>& received,
                                               const QHash<QString, double>& damaged,
                                               const QString& note, const QString& userName,
                                               const QHash<QString, QStringList>& serials) const {
    // Takes the row as an argument because it is used twice: with the row read at the start, and
    // with one read again after a lost claim, whose status may be a different one.
    const auto alreadySentence = [](const TransferRow& row) -> QString {
        return QStringLiteral("Ese traslado ya está ") + transferStatusLabel(row.status).toLower() +
               u'.';
    };
    if (auto* principal = dynamic_cast<RemoteDb*>(&db()))
        if (const std::optional<qint64> id = LanTransferOperation::askConfirm(
                *principal, transferId, received, damaged, note, userName, serials))
            return existing(db(), *id);
    const TransferRow transfer = existing(db(), transferId);
    // The sender's copy of a transfer is marked received by importReceipt, from the other branch's
    // acknowledgement. Confirming it here would add stock to the branch that sent it.
    if (transfer.isOut())
        throw UserError(
            QStringLiteral("Ese traslado lo mandaste vos. Lo confirma la sucursal que lo recibe."));
    if (!transfer.isInTransit())
        throw UserError(alreadySentence(transfer));
    const QList<TransferLine> lines = itemsOf(transferId);
    // A code missing from either map counts as 0, so a line the user did not fill in is recorded
    // as not arrived. Codes in the maps that the transfer does not hold are ignored.
    for (const TransferLine& line : lines)
        checkArrival(line, received.value(line.code), damaged.value(line.code));
    // A blank note keeps the one that came with the shipment; any other text replaces it. It is
    // bound twice because the CASE uses it for the test and for the value.
    const QString receiverNote = note.trimmed();
    inTransaction(db(), [&](AppExec& exec) {
        // Claimed first: a second confirmation finds it received and adds
        // no stock twice.
        const qint64 claimed = exec.rawUpdate(
            QStringLiteral("UPDATE transfers SET status = ?, received_at = ?, received_by = ?, "
                           "note = CASE WHEN ? = '' THEN note ELSE ? END "
                           "WHERE id = ? AND status = ?"),
            {TransferRow::kReceived, DateTimeText::isoLocalNow(), userName, receiverNote,
             receiverNote, transferId, TransferRow::kSent});
        // The row is read again inside the transaction, so the message names the status that
        // another register has just given it.
        if (claimed == 0)
            throw UserError(alreadySentence(existing(exec, transferId)));
        // Arrivals are stored for every line, including those with nothing received, because the
        // shortage report compares sent and received line by line.
        const std::unique_ptr<AppBatch> arrivals = exec.batch();
        for (const TransferLine& line : lines)
            setArrival(*arrivals, transferId, line.code, received.value(line.code),
                       damaged.value(line.code));
        arrivals->commit(true);
        for (const TransferLine& line : lines) {
            const double broken = damaged.value(line.code);
            // Only whole units enter stock: 8 received with 2 broken add 6. A line with none is
            // skipped before ensureProduct, so a product that never arrived whole is not created.
            const double whole = received.value(line.code) - broken;
            if (whole <= 0)
                continue;
            ensureProduct(exec, line);
            applyStockDelta(exec, line.code, MoveKind::transferIn, transfer.reference, userName,
                            whole, {.note = arrivalNote(transfer.otherCompany, broken)});
        }
        // Comes after the loop because a product may have been created there, and its id is needed
        // to attach serial numbers. Being in the same transaction ties the numbers to the stock
        // they describe.
        storeArrivedSerials(exec, transfer, lines, received, damaged, serials);
    });
    // Adds up what did not arrive over all lines: 10 sent and 8 received give 2, whether or not
    // some of the 8 were broken.
    double difference = 0;
    for (const TransferLine& line : lines)
        difference += line.qty - received.value(line.code);
    ActivityRepository::log(db(), receiptLog(transfer.reference, difference),
                            ActivityKind::transfer, transfer.reference, userName);
    return existing(db(), transferId);
}

// The caller passes its own company name as `origin`; the other branch is the one the row names.
QString TransferRepository::exportDocument(qint64 transferId, const QString& origin) const {
    const TransferRow transfer = existing(db(), transferId);
    return TransferDocument::shipment(transfer, itemsOf(transferId), origin);
}

TransferRow TransferRepository::importDocument(const QString& text) const {
    // Refusals about the text itself come from here, before the database is touched.
    const TransferShipment shipment = TransferDocument::readShipment(text);
    const QString alreadyHere =
        alreadyRegistered(shipment.reference, QStringLiteral("registrado acá"));
    // Comes before the test for duplicates so that opening one's own file gets the sentence that
    // explains who should receive it.
    refuseOwnShipment(db(), shipment);
    // Answers early without opening a write. recordIncoming repeats the test inside its
    // transaction, and that one decides.
    if (holdsIncoming(db(), shipment))
        throw UserError(alreadyHere);
    if (shipment.lines.isEmpty())
        throw UserError(QStringLiteral("El traslado viene vacío."));
    return existing(db(), recordIncoming(db(), shipment, alreadyHere));
}

// Saves carrying a file when both companies are on this machine. The shipment is written and read
// back as a document, so the other company records exactly what an import would, under the same
// checks on lines and codes. The sender's row is left as it is.
void TransferRepository::deliverLocally(qint64 transferId, const Company& destination,
                                        const QString& origin) const {
    const TransferShipment shipment =
        TransferDocument::readShipment(exportDocument(transferId, origin));
    // A second database with its own transaction, apart from the sender's. If recording fails
    // there, the transfer already sent stays in transit here.
    const std::unique_ptr<AppDb> there = LocalDb::openSecondary(destination);
    try {
        recordIncoming(*there, shipment,
                       alreadyRegistered(shipment.reference, QStringLiteral("en esa sucursal")));
    } catch (...) {
        // The connection is closed on this path too, and the error then goes on to the caller
        // unchanged.
        there->close();
        throw;
    }
    there->close();
}

QString TransferRepository::exportReceipt(qint64 transferId, bool compact) const {
    const TransferRow transfer = existing(db(), transferId);
    // Until the receipt is confirmed the lines hold no arrival to report, and a cancelled transfer
    // never will.
    if (!transfer.isReceived())
        throw UserError(QStringLiteral("Confirmá primero qué llegó."));
    return TransferDocument::receipt(transfer, itemsOf(transferId), compact);
}

// Brings the receiver's figures onto the sender's copy of the transfer. It moves no stock, since
// the goods already left it in send. An acknowledgement may be imported again: a received transfer
// is accepted and its figures are overwritten by the new ones.
TransferRow TransferRepository::importReceipt(const QString& text) const {
    const TransferReceipt receipt = TransferDocument::readReceipt(text);
    // The optional is always filled, because acknowledged throws when it finds no match.
    const std::optional<TransferRow> transfer = acknowledged(db(), receipt);
    if (transfer->isCancelled())
        throw UserError(cancelledSentence(transfer->reference));
    // Relies on codes being unique within a transfer, which both send and readShipment enforce.
    QHash<QString, TransferLine> lineByCode;
    for (const TransferLine& line : itemsOf(transfer->id))
        lineByCode.insert(line.code, line);
    // The same limits as in confirmReceipt, tested for the whole acknowledgement before anything
    // is written. A code this transfer does not hold is passed over.
    for (const TransferReceiptLine& arrival : receipt.lines)
        if (const auto line = lineByCode.constFind(arrival.code); line != lineByCode.cend())
            checkArrival(*line, arrival.received, arrival.damaged);
    inTransaction(db(), [&](AppExec& exec) {
        // A cancel may have brought the goods back meanwhile.
        const qint64 taken = exec.rawUpdate(
            QStringLiteral("UPDATE transfers SET status = ?, received_at = ?, received_by = ? "
                           "WHERE id = ? AND status <> ?"),
            {TransferRow::kReceived, receipt.receivedAt, receipt.receivedBy, transfer->id,
             TransferRow::kCancelled});
        // The status may have become cancelled after the reading above; the user gets the same
        // sentence in both cases.
        if (taken == 0)
            throw UserError(cancelledSentence(transfer->reference));
        const std::unique_ptr<AppBatch> arrivals = exec.batch();
        // A code unknown to the transfer matches no line and changes nothing. A line the
        // acknowledgement leaves out keeps the quantities it had.
        for (const TransferReceiptLine& arrival : receipt.lines)
            setArrival(*arrivals, transfer->id, arrival.code, arrival.received, arrival.damaged);
        arrivals->commit(true);
    });
    return existing(db(), transfer->id);
}

// Joins two reports per branch and direction: what was lost or broken in received transfers, and
// what is still travelling. Both take the period from the date of dispatch, not of receipt.
QList<TransferShortage> TransferRepository::shortages(const QDateTime& from,
                                                      const QDateTime& to) const {
    // Dates are stored as local ISO text, which sorts in the order of time, so the queries can
    // compare them as text. Both ends are included.
    const QVariantList bounds{DateTimeText::isoLocal(from), DateTimeText::isoLocal(to)};
    // The join gives one row per line, so transfers are counted by distinct id: one with three
    // lines counts once. A line of 10 sent, 8 received and 2 broken at cost 5 adds 10 to the
    // missing value and 10 to the broken value.
    const Rows received = db().rawQuery(
        QStringLiteral("SELECT t.other_company AS sucursal, t.direction AS direccion, "
                       "COUNT(DISTINCT t.id) AS traslados, SUM(i.qty) AS enviado, "
                       "SUM(i.received_qty) AS recibido, SUM(i.damaged_qty) AS quebrado, "
                       "SUM((i.qty - i.received_qty) * i.cost) AS valor_faltante, "
                       "SUM(i.damaged_qty * i.cost) AS valor_quebrado "
                       "FROM transfers t JOIN transfer_items i ON i.transfer_id = t.id "
                       "WHERE t.status = ? AND t.date >= ? AND t.date <= ? "
                       "GROUP BY t.other_company, t.direction "
                       "ORDER BY valor_faltante DESC, valor_quebrado DESC"),
        QVariantList{TransferRow::kReceived} + bounds);
    // Read from the transfers alone, using the value saved in each header. Joined with the lines,
    // that value would be added once per line.
    const Rows travelling = db().rawQuery(
        QStringLiteral("SELECT other_company AS sucursal, direction AS direccion, COUNT(*) AS n, "
                       "SUM(value) AS valor FROM transfers "
                       "WHERE status = ? AND date >= ? AND date <= ? "
                       "GROUP BY other_company, direction"),
        QVariantList{TransferRow::kSent} + bounds);
    QList<TravellingGroup> groups;
    for (const Row& row : travelling)
        groups.append({sideOf(row), RowFields::integer(row, QStringLiteral("n")),
                       RowFields::number(row, QStringLiteral("valor"))});
    QSet<BranchSide> reported;
    QList<TransferShortage> report;
    for (const Row& row : received) {
        using F = RowFields;
        const BranchSide side = sideOf(row);
        TransferShortage shortage{.branch = side.first,
                                  .direction = side.second,
                                  .transfers = F::integer(row, QStringLiteral("traslados")),
                                  .sent = F::number(row, QStringLiteral("enviado")),
                                  .received = F::number(row, QStringLiteral("recibido")),
                                  .damaged = F::number(row, QStringLiteral("quebrado")),
                                  .missingValue = F::number(row, QStringLiteral("valor_faltante")),
                                  .brokenValue = F::number(row, QStringLiteral("valor_quebrado"))};
        // Leaves the travelling figures at their defaults when this branch has nothing on the way
        // in this direction.
        for (const TravellingGroup& group : groups)
            if (group.side == side) {
                shortage.inTransitCount = group.count;
                shortage.inTransitValue = group.value;
            }
        // Remembered so that the last loop does not add a second entry for the same branch and
        // direction.
        reported.insert(side);
        report << shortage;
    }
    // Branches with goods on the way and nothing received in the period would be lost otherwise.
    // They follow the sorted entries, with the shortage figures at their defaults.
    for (const TravellingGroup& group : groups)
        if (!reported.contains(group.side))
            report << TransferShortage{.branch = group.side.first,
                                       .direction = group.side.second,
                                       .inTransitCount = group.count,
                                       .inTransitValue = group.value};
    return report;
}

QString TransferRepository::phoneOf(const QString& branch) const {
    const QString number = AppMeta::get(db(), phoneKey(branch));
    // A branch with no number saved gives an empty text that is not null, so callers need not tell
    // the two apart.
    return number.isNull() ? QStringLiteral("") : number;
}

// The number is stored without outer blanks and otherwise as typed. Setting it again for the same
// branch, however its capitals are written, replaces it.
void TransferRepository::setPhoneOf(const QString& branch, const QString& number) const {
    AppMeta::set(db(), phoneKey(branch), number.trimmed());
}

// The first three letters from A to Z or Ñ, after turning to capitals: "El Sol" gives ELS. Digits,
// blanks and accented vowels are skipped. Short names are filled with X, so "La 5" gives LAX. An
// empty name gives TR, and one without usable letters, such as "123", gives TRA.
QString TransferRepository::referencePrefix(const QString& companyName) {
    if (companyName.isEmpty())
        return QStringLiteral("TR");
    QString letters;
    for (const QChar c : companyName.toUpper())
        if ((c >= u'A' && c <= u'Z') || c == u'Ñ')
            letters += c;
    if (letters.isEmpty())
        return QStringLiteral("TRA");
    return letters.left(3).leftJustified(3, u'X');
}
