#include "data/models/customer.h"

#include "data/models/row_fields.h"

Customer Customer::fromMap(const Row& row) {
    using F = RowFields;
    Customer c;
    c.id = F::optionalId(row, QStringLiteral("id"));
    c.name = F::requiredText(row, QStringLiteral("name"));
    c.company = F::text(row, QStringLiteral("company"));
    c.phone = F::text(row, QStringLiteral("phone"));
    c.rtn = F::text(row, QStringLiteral("rtn"));
    c.address = F::text(row, QStringLiteral("address"));
    c.isDefault = F::flag(row, QStringLiteral("is_default"));
    c.points = static_cast<int>(F::integer(row, QStringLiteral("points")));
    c.priceLevel = static_cast<int>(F::integer(row, QStringLiteral("price_level"), 1));
    c.creditDays = static_cast<int>(F::integer(row, QStringLiteral("credit_days")));
    return c;
}

Row Customer::toMap() const {
    Row row;
    if (id)
        row.insert(QStringLiteral("id"), *id);
    row.insert(QStringLiteral("name"), name);
    row.insert(QStringLiteral("company"), company);
    row.insert(QStringLiteral("phone"), phone);
    row.insert(QStringLiteral("rtn"), rtn);
    row.insert(QStringLiteral("address"), address);
    row.insert(QStringLiteral("is_default"), RowFields::flagValue(isDefault));
    row.insert(QStringLiteral("price_level"), qint64(priceLevel));
    row.insert(QStringLiteral("credit_days"), qint64(creditDays));
    return row;
}
