#include "data/models/customer.h"

#include "data/models/party_columns.h"

Customer Customer::fromMap(const Row& row) {
    using F = RowFields;
    Customer c;
    c.id = RowFields::optionalId(row, QStringLiteral("id"));
    PartyColumns::read(row, c);
    c.isDefault = F::flag(row, QStringLiteral("is_default"));
    c.points = static_cast<int>(F::integer(row, QStringLiteral("points")));
    c.priceLevel = static_cast<int>(F::integer(row, QStringLiteral("price_level"), 1));
    c.creditDays = static_cast<int>(F::integer(row, QStringLiteral("credit_days")));
    return c;
}

Row Customer::toMap() const {
    Row row = RowFields::keyed(id);
    PartyColumns::write(*this, row);
    row.insert(QStringLiteral("is_default"), RowFields::flagValue(isDefault));
    row.insert(QStringLiteral("price_level"), qint64(priceLevel));
    row.insert(QStringLiteral("credit_days"), qint64(creditDays));
    return row;
}
