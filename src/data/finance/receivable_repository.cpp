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

ReceivableRepository::ReceivableRepository(AppExec* exec) : AccountLedger(saleBooks(), exec) {}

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
