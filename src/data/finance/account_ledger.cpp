/*
 * Records payments and extra charges against credit documents and updates each document's paid
 * amount and status to go with them. One implementation serves several kinds of document, since
 * the table names, statuses, messages and the optional SQL condition for a closed document come
 * from books_. What is owed is the total plus the charges less what was paid; charges have their
 * own table and leave the total alone. Payments and new charges check and write inside a
 * transaction, and a failed rule throws a UserError.
 */
#include "data/finance/account_ledger.h"

#include "core/date_time_text.h"
#include "core/money.h"
#include "core/payment_note.h"
#include "core/typed_number.h"
#include "core/user_error.h"
#include "data/models/row_fields.h"
#include "data/transaction_scope.h"
#include "db/app_exec.h"
#include "db/app_meta.h"

#include <algorithm>
#include <cmath>

namespace {

// The id settles the order of rows that share a date.
const QString kInOrder = QStringLiteral("date ASC, id ASC");
const QString kById = QStringLiteral("id = ?");

// Infinity is greater than zero too, so the finite test is what refuses it.
bool isPositive(double amount) {
    return std::isfinite(amount) && amount > 0;
}

}  // namespace

// Builds the names by suffix: "sale" and "customer" give sales, sale_payments, sale_charges,
// sale_id, customers and customer_id. They are placed directly in SQL text, so both words must be
// fixed names and not user input.
AccountLedger::Tables AccountLedger::Tables::of(const QString& document, const QString& party) {
    return {.documents = document + QLatin1Char('s'),
            .payments = document + QStringLiteral("_payments"),
            .charges = document + QStringLiteral("_charges"),
            .owner = document + QStringLiteral("_id"),
            .parties = party + QLatin1Char('s'),
            .party = party + QStringLiteral("_id")};
}

int AccountLedger::defaultTermDays() const {
    return AppMeta::getInt(db(), books_.termSetting, kDefaultTermDays);
}

QList<AccountPayment> AccountLedger::paymentsOf(qint64 documentId) const {
    return RowFields::mapAll<AccountPayment>(ofDocument(db(), books_.tables.payments, documentId));
}

QList<AccountCharge> AccountLedger::chargesOf(qint64 documentId) const {
    QList<AccountCharge> charges;
    for (const Row& row : ofDocument(db(), books_.tables.charges, documentId))
        charges << AccountCharge::fromMap(row, books_.tables.owner);
    return charges;
}

AppliedPayment AccountLedger::registerPayment(qint64 documentId, double amount,
                                              const QString& method, const QString& note,
                                              const QString& chequeBank,
                                              const QString& chequeNumber) const {
    // Rounding comes before the test, so 0.004 is refused instead of becoming a payment of 0.00.
    if (!isPositive(Money::roundCents(amount)))
        throw UserError(QStringLiteral("El abono debe ser mayor que cero."));
    return inTransaction(db(), [&](AppExec& exec) {
        const Row document = documentOf(exec, documentId);
        const double paidBefore = RowFields::number(document, QStringLiteral("paid"));
        AppliedPayment result;
        result.charges = chargesOn(exec, documentId);
        // With a total of 1,000, charges of 50 and 300 already paid, due is 1,050 and 750 is owed.
        // Paying 200 brings paid to 500 and leaves a balance of 550 on credit; paying 750 leaves 0
        // and sets the paid status.
        const double due = RowFields::number(document, QStringLiteral("total")) + result.charges;
        // The amount owed is held at 0 or more, since deleting a charge can leave more paid than
        // is now due.
        result.applied = Money::roundCents(amountToApply(amount, std::max(0.0, due - paidBefore)));
        result.paidBefore = paidBefore;
        const double paidAfter = Money::roundCents(paidBefore + result.applied);
        exec.insert(
            books_.tables.payments,
            {{books_.tables.owner, documentId},
             {QStringLiteral("date"), DateTimeText::isoLocalNow()},
             {QStringLiteral("method"), method},
             {QStringLiteral("amount"), result.applied},
             {QStringLiteral("note"), PaymentNote::compose(note, chequeBank, chequeNumber)}});
        // The tolerance keeps a tiny remainder from holding the document on credit.
        const bool settled = due <= paidAfter + Money::kPaidTolerance;
        exec.update(books_.tables.documents,
                    {{QStringLiteral("paid"), paidAfter},
                     {QStringLiteral("status"), settled ? books_.paidStatus : books_.creditStatus}},
                    kById, {documentId});
        // The upper bound is raised to at least 0 because std::clamp requires that it not lie
        // below the lower one.
        result.balance = Money::roundCents(std::clamp(due - paidAfter, 0.0, std::max(due, 0.0)));
        return result;
    });
}

void AccountLedger::addCharge(qint64 documentId, double typed, const QString& note) const {
    const double amount = Money::roundCents(typed);
    if (!isPositive(amount))
        throw UserError(QStringLiteral("El recargo debe ser mayor que cero."));
    requireAmountFits(amount);
    inTransaction(db(), [&](AppExec& exec) {
        refuseWhenClosed(exec, documentId);
        exec.insert(books_.tables.charges, {{books_.tables.owner, documentId},
                                            {QStringLiteral("date"), DateTimeText::isoLocalNow()},
                                            {QStringLiteral("amount"), amount},
                                            {QStringLiteral("note"),
                                             note.isEmpty() ? AccountCharge::kDefaultNote : note}});
        // A charge is owed even on a document already paid, so the status returns to credit and
        // creditDocuments lists it again.
        exec.update(books_.tables.documents, {{QStringLiteral("status"), books_.creditStatus}},
                    kById, {documentId});
    });
}

void AccountLedger::deleteCharge(qint64 chargeId) const {
    // Charges are summed afresh from their table when a balance is worked out, so no stored sum
    // has to be corrected here.
    db().remove(books_.tables.charges, kById, {chargeId});
}

Rows AccountLedger::creditDocuments(const QString& partyColumns) const {
    // The parentheses make NOT cover the whole condition, even if it contains an OR. The condition
    // must name the document's columns through the alias d, as in refuseWhenClosed.
    const QString open = books_.closedWhen.isEmpty()
                             ? QString()
                             : QStringLiteral(" AND NOT (%1)").arg(books_.closedWhen);
    // The left join keeps documents without a party, whose party columns are then null. The
    // caller's column list goes into the SQL as it is and must use the alias party. A single arg()
    // call fills all the places, so a percent sign within an inserted piece is not taken for
    // another place.
    return db().rawQuery(
        QStringLiteral("SELECT d.*, %1, (SELECT COALESCE(SUM(amount),0) FROM %2 "
                       "WHERE %3 = d.id) AS charges "
                       "FROM %4 d LEFT JOIN %5 party ON party.id = d.%6 "
                       "WHERE d.status = ?%7 ORDER BY d.date ASC")
            .arg(partyColumns, books_.tables.charges, books_.tables.owner, books_.tables.documents,
                 books_.tables.parties, books_.tables.party, open),
        {books_.creditStatus});
}

Rows AccountLedger::ofDocument(AppExec& exec, const QString& table, qint64 documentId) const {
    QueryOptions options;
    options.where = books_.tables.owner + QStringLiteral(" = ?");
    options.whereArgs = {documentId};
    options.orderBy = kInOrder;
    return exec.query(table, options);
}

Row AccountLedger::documentOf(AppExec& exec, qint64 documentId) const {
    const Rows rows =
        exec.rawQuery(QStringLiteral("SELECT total, paid FROM %1 WHERE id = ? LIMIT 1")
                          .arg(books_.tables.documents),
                      {documentId});
    // A missing document is reported first; otherwise it would pass the closed check, which finds
    // no row for it.
    if (rows.isEmpty())
        throw UserError(books_.missing);
    refuseWhenClosed(exec, documentId);
    return rows.first();
}

// A charge does not ask whether its document exists; only whether it is closed.
void AccountLedger::refuseWhenClosed(AppExec& exec, qint64 documentId) const {
    if (books_.closedWhen.isEmpty())
        return;
    const Rows closed = exec.rawQuery(QStringLiteral("SELECT 1 FROM %1 d WHERE d.id = ? AND (%2)")
                                          .arg(books_.tables.documents, books_.closedWhen),
                                      {documentId});
    if (!closed.isEmpty())
        throw UserError(books_.closed);
}

double AccountLedger::chargesOn(AppExec& exec, qint64 documentId) const {
    // COALESCE gives 0 for a document without charges, so the sum can be added to the total
    // directly.
    return RowFields::firstNumber(
        exec.rawQuery(QStringLiteral("SELECT COALESCE(SUM(amount),0) t FROM %1 WHERE %2 = ?")
                          .arg(books_.tables.charges, books_.tables.owner),
                      {documentId}));
}

// Refuses a payment above what is owed, but an excess within the tolerance is accepted and cut
// down to the amount owed, so the paid amount does not pass what is due.
double AccountLedger::amountToApply(double amount, double owed) const {
    if (amount > owed + Money::kPaidTolerance)
        throw UserError(books_.overpaid.arg(Money::format(owed)));
    return std::min(amount, owed);
}
