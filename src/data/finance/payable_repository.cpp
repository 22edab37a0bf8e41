/*
 * Sets the credit ledger up for purchases by giving it their tables, setting, statuses and
 * sentences; payments and charges themselves are handled by the base class.
 */
#include "data/finance/payable_repository.h"

#include "data/models/row_fields.h"

namespace {

const AccountLedger::Books& purchaseBooks() {
    // Static because the ledger keeps only a reference to its books. `closedWhen` is left empty,
    // so no purchase is closed to payments.
    static const AccountLedger::Books books{
        .tables = AccountLedger::Tables::of(QStringLiteral("purchase"), QStringLiteral("supplier")),
        .termSetting = QStringLiteral("payable_days"),
        .paidStatus = Purchase::kPaid,
        .creditStatus = Purchase::kCredit,
        .missing = QStringLiteral("La compra no existe."),
        .overpaid = QStringLiteral("Debés %1. No se puede pagar de más."),
    };
    return books;
}

}  // namespace

PayableRepository::PayableRepository(AppExec* exec) : AccountLedger(purchaseBooks(), exec) {}

QList<PayableRow> PayableRepository::creditPurchases() const {
    return RowFields::mapAll<PayableRow>(creditDocuments(QStringLiteral("party.name AS sup_name")));
}
