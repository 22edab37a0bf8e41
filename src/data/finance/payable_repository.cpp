#include "data/finance/payable_repository.h"

#include "data/models/row_fields.h"
#include "db/app_exec.h"
#include "db/app_meta.h"

namespace {

const AccountLedger::Books& purchaseBooks() {
    static const AccountLedger::Books books{
        .documents = QStringLiteral("purchases"),
        .payments = QStringLiteral("purchase_payments"),
        .charges = QStringLiteral("purchase_charges"),
        .owner = QStringLiteral("purchase_id"),
        .paidStatus = Purchase::kPaid,
        .creditStatus = Purchase::kCredit,
        .missing = QStringLiteral("La compra no existe."),
        .overpaid = QStringLiteral("Debés %1. No se puede pagar de más."),
        // Every purchase takes payments and charges.
        .closedWhen = {},
        .closed = {},
    };
    return books;
}

}  // namespace

PayableRepository::PayableRepository(AppExec* exec) : AccountLedger(purchaseBooks(), exec) {}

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
