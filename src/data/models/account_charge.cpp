/*
 * Builds a charge from its row, checking the owner column before reading the charge's own.
 */
#include "data/models/account_charge.h"

#include "data/models/row_fields.h"

AccountCharge AccountCharge::fromMap(const Row& row, const QString& ownerColumn) {
    using F = RowFields;
    // Called for its check alone; the charge does not keep its owner's id.
    F::requiredNumber(row, ownerColumn);
    AccountCharge charge;
    charge.id = F::optionalId(row, QStringLiteral("id"));
    charge.date = F::requiredMoment(row, QStringLiteral("date"));
    charge.amount = F::number(row, QStringLiteral("amount"));
    charge.note = F::text(row, QStringLiteral("note"));
    return charge;
}
