#include "data/finance/receivable_repository.h"

#include "data/models/row_fields.h"
#include "db/app_exec.h"
#include "db/app_meta.h"

namespace {

const AccountLedger::Books& saleBooks() {
    static const AccountLedger::Books books{
        .documents = QStringLiteral("sales"),
        .payments = QStringLiteral("sale_payments"),
        .charges = QStringLiteral("sale_charges"),
        .owner = QStringLiteral("sale_id"),
        .paidStatus = Sale::kPaid,
        .creditStatus = Sale::kCredit,
        .missing = QStringLiteral("La venta no existe."),
        .overpaid = QStringLiteral("Debe %1. No se puede abonar de más."),
        // A void keeps the status and sets paid to the total, so without this
        // an annulled invoice would take money it can never be owed.
        .closedWhen = QStringLiteral("voided_at <> ''"),
        .closed = QStringLiteral("Esta factura está anulada: no admite abonos ni recargos."),
    };
    return books;
}

}  // namespace

// A void keeps the sale's status, so the voided ones are left out by their mark.
QList<ReceivableRow> ReceivableRepository::creditSales() const {
    return RowFields::mapAll<ReceivableRow>(db().rawQuery(
        QStringLiteral("SELECT s.*, c.name AS registered_name, c.phone AS customer_phone, "
                       "c.credit_days AS cust_days, "
                       "(SELECT COALESCE(SUM(amount),0) FROM sale_charges "
                       "WHERE sale_id = s.id) AS charges "
                       "FROM sales s LEFT JOIN customers c ON c.id = s.customer_id "
                       "WHERE s.status = ? AND s.voided_at = '' ORDER BY s.date ASC"),
        {Sale::kCredit}));
}

int ReceivableRepository::defaultCreditDays() const {
    return AppMeta::getInt(db(), QStringLiteral("credit_days"), kDefaultCreditDays);
}

QList<AccountPayment> ReceivableRepository::paymentsOf(qint64 saleId) const {
    return ledger().paymentsOf(saleId);
}

QList<AccountCharge> ReceivableRepository::chargesOf(qint64 saleId) const {
    return ledger().chargesOf(saleId);
}

AppliedPayment ReceivableRepository::registerPayment(qint64 saleId, double amount,
                                                     const QString& method, const QString& note,
                                                     const QString& chequeBank,
                                                     const QString& chequeNumber) const {
    return ledger().registerPayment(saleId, amount, method, note, chequeBank, chequeNumber);
}

void ReceivableRepository::addCharge(qint64 saleId, double amount, const QString& note) const {
    ledger().addCharge(saleId, amount, note);
}

void ReceivableRepository::deleteCharge(qint64 chargeId) const {
    ledger().deleteCharge(chargeId);
}

AccountLedger ReceivableRepository::ledger() const {
    return AccountLedger(saleBooks(), &db());
}
