#include "data/finance/payable_repository.h"

#include "core/date_time_text.h"
#include "core/money.h"
#include "core/payment_note.h"
#include "core/user_error.h"
#include "data/models/row_fields.h"
#include "data/transaction_scope.h"
#include "db/app_exec.h"
#include "db/app_meta.h"

#include <algorithm>
#include <cmath>

namespace {

const QString kByPurchase = QStringLiteral("purchase_id = ?");
const QString kInOrder = QStringLiteral("date ASC, id ASC");

Rows ofPurchase(AppExec& exec, const QString& table, qint64 purchaseId) {
    QueryOptions options;
    options.where = kByPurchase;
    options.whereArgs = {purchaseId};
    options.orderBy = kInOrder;
    return exec.query(table, options);
}

Purchase purchaseOf(AppExec& exec, qint64 purchaseId) {
    const Rows rows =
        exec.rawQuery(QStringLiteral("SELECT * FROM purchases WHERE id = ? LIMIT 1"), {purchaseId});
    if (rows.isEmpty())
        throw UserError(QStringLiteral("La compra no existe."));
    return Purchase::fromMap(rows.first());
}

double chargesOn(AppExec& exec, qint64 purchaseId) {
    return RowFields::firstNumber(exec.rawQuery(
        QStringLiteral(
            "SELECT COALESCE(SUM(amount),0) t FROM purchase_charges WHERE purchase_id = ?"),
        {purchaseId}));
}

bool isPositive(double amount) {
    return std::isfinite(amount) && amount > 0;
}

// The part of the amount that goes to a debt of `owed`. Beyond the tolerance
// the surplus would be recorded nowhere, so it is refused.
double amountToApply(double amount, double owed) {
    if (amount > owed + Money::kPaidTolerance)
        throw UserError(
            QStringLiteral("Debés %1. No se puede pagar de más.").arg(Money::format(owed)));
    return std::min(amount, owed);
}

}  // namespace

QList<PayableRow> PayableRepository::creditPurchases() const {
    return RowFields::mapAll<PayableRow>(db().rawQuery(
        QStringLiteral("SELECT p.*, s.name AS sup_name, "
                       "(SELECT COALESCE(SUM(amount),0) FROM purchase_charges "
                       "WHERE purchase_id = p.id) AS charges "
                       "FROM purchases p LEFT JOIN suppliers s ON s.id = p.supplier_id "
                       "WHERE p.status = ? ORDER BY p.date ASC"),
        {Purchase::kCredit}));
}

int PayableRepository::defaultTermDays() const {
    return AppMeta::getInt(db(), QStringLiteral("payable_days"), kDefaultTermDays);
}

QList<AccountPayment> PayableRepository::paymentsOf(qint64 purchaseId) const {
    return RowFields::mapAll<AccountPayment>(
        ofPurchase(db(), QStringLiteral("purchase_payments"), purchaseId));
}

QList<AccountCharge> PayableRepository::chargesOf(qint64 purchaseId) const {
    QList<AccountCharge> charges;
    for (const Row& row : ofPurchase(db(), QStringLiteral("purchase_charges"), purchaseId))
        charges << AccountCharge::fromMap(row, QStringLiteral("purchase_id"));
    return charges;
}

AppliedPayment PayableRepository::registerPayment(qint64 purchaseId, double amount,
                                                  const QString& method, const QString& note,
                                                  const QString& chequeBank,
                                                  const QString& chequeNumber) const {
    if (!isPositive(amount))
        throw UserError(QStringLiteral("El abono debe ser mayor que cero."));
    return inTransaction(db(), [&](AppExec& exec) {
        const Purchase purchase = purchaseOf(exec, purchaseId);
        const double due = purchase.total + chargesOn(exec, purchaseId);
        AppliedPayment result;
        result.applied = amountToApply(amount, std::max(0.0, due - purchase.paid));
        result.paidBefore = purchase.paid;
        const double paidAfter = purchase.paid + result.applied;
        exec.insert(
            QStringLiteral("purchase_payments"),
            {{QStringLiteral("purchase_id"), purchaseId},
             {QStringLiteral("date"), DateTimeText::isoLocalNow()},
             {QStringLiteral("method"), method},
             {QStringLiteral("amount"), result.applied},
             {QStringLiteral("note"), PaymentNote::compose(note, chequeBank, chequeNumber)}});
        const bool settled = due <= paidAfter + Money::kPaidTolerance;
        exec.update(QStringLiteral("purchases"),
                    {{QStringLiteral("paid"), paidAfter},
                     {QStringLiteral("status"), settled ? Purchase::kPaid : Purchase::kCredit}},
                    QStringLiteral("id = ?"), {purchaseId});
        result.balance = std::clamp(due - paidAfter, 0.0, std::max(due, 0.0));
        return result;
    });
}

void PayableRepository::addCharge(qint64 purchaseId, double amount, const QString& note) const {
    if (!isPositive(amount))
        throw UserError(QStringLiteral("El recargo debe ser mayor que cero."));
    inTransaction(db(), [&](AppExec& exec) {
        exec.insert(
            QStringLiteral("purchase_charges"),
            {{QStringLiteral("purchase_id"), purchaseId},
             {QStringLiteral("date"), DateTimeText::isoLocalNow()},
             {QStringLiteral("amount"), amount},
             {QStringLiteral("note"), note.isEmpty() ? AccountCharge::kDefaultNote : note}});
        exec.update(QStringLiteral("purchases"), {{QStringLiteral("status"), Purchase::kCredit}},
                    QStringLiteral("id = ?"), {purchaseId});
    });
}

void PayableRepository::deleteCharge(qint64 chargeId) const {
    db().remove(QStringLiteral("purchase_charges"), QStringLiteral("id = ?"), {chargeId});
}
