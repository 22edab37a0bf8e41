/*
 * Builds a payment from its row, where the date is required and a missing method falls back to
 * cash.
 */
#include "data/models/account_payment.h"

#include "data/models/row_fields.h"
#include "data/models/sale_payment.h"

AccountPayment AccountPayment::fromMap(const Row& row) {
    using F = RowFields;
    AccountPayment payment;
    payment.date = F::requiredMoment(row, QStringLiteral("date"));
    payment.method = F::text(row, QStringLiteral("method"), SalePayment::kCash);
    payment.amount = F::number(row, QStringLiteral("amount"));
    payment.note = F::text(row, QStringLiteral("note"));
    return payment;
}
