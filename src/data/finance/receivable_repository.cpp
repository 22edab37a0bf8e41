#include "data/finance/receivable_repository.h"

#include "data/models/row_fields.h"

namespace {

const AccountLedger::Books& saleBooks() {
    static const AccountLedger::Books books{
        .tables = AccountLedger::Tables::of(QStringLiteral("sale"), QStringLiteral("customer")),
        .termSetting = QStringLiteral("credit_days"),
        .paidStatus = Sale::kPaid,
        .creditStatus = Sale::kCredit,
        .missing = QStringLiteral("La venta no existe."),
        .overpaid = QStringLiteral("Debe %1. No se puede abonar de más."),
        // A void keeps the status and sets paid to the total, so without this
        // an annulled invoice would be listed and take money it can never be
        // owed.
        .closedWhen = QStringLiteral("d.voided_at <> ''"),
        .closed = QStringLiteral("Esta factura está anulada: no admite abonos ni recargos."),
    };
    return books;
}

}  // namespace

ReceivableRepository::ReceivableRepository(AppExec* exec) : AccountLedger(saleBooks(), exec) {}

QList<ReceivableRow> ReceivableRepository::creditSales() const {
    return RowFields::mapAll<ReceivableRow>(
        creditDocuments(QStringLiteral("party.name AS registered_name, party.phone AS "
                                       "customer_phone, party.credit_days AS cust_days")));
}
