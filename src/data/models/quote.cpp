#include "data/models/quote.h"

#include "data/models/row_fields.h"

Quote Quote::fromMap(const Row& row) {
    using F = RowFields;
    Quote quote;
    quote.readHeader(row, F::Take::required);
    quote.customerId = F::optionalId(row, QStringLiteral("customer_id"));
    quote.customerName = F::text(row, QStringLiteral("customer_name"));
    quote.total = F::requiredNumber(row, QStringLiteral("total"));
    quote.status = F::text(row, QStringLiteral("status"), kOpen);
    quote.validUntil = F::text(row, QStringLiteral("valid_until"));
    quote.note = F::text(row, QStringLiteral("note"));
    quote.userId = F::optionalId(row, QStringLiteral("user_id"));
    quote.saleId = F::optionalId(row, QStringLiteral("sale_id"));
    return quote;
}

Row Quote::toMap() const {
    Row row = headerColumns();
    row.insert(QStringLiteral("customer_id"), RowFields::idValue(customerId));
    row.insert(QStringLiteral("customer_name"), customerName);
    row.insert(QStringLiteral("total"), total);
    row.insert(QStringLiteral("status"), status);
    row.insert(QStringLiteral("valid_until"), validUntil);
    row.insert(QStringLiteral("note"), note);
    row.insert(QStringLiteral("user_id"), RowFields::idValue(userId));
    row.insert(QStringLiteral("sale_id"), RowFields::idValue(saleId));
    return row;
}
