#include "data/models/cash_movement.h"

#include "core/date_time_text.h"
#include "data/models/row_fields.h"

CashMovement CashMovement::fromMap(const Row& row) {
    using F = RowFields;
    CashMovement m;
    m.id = F::optionalId(row, QStringLiteral("id"));
    m.registerId = F::optionalId(row, QStringLiteral("register_id"));
    m.date = F::requiredMoment(row, QStringLiteral("date"));
    m.type = F::text(row, QStringLiteral("type"), kExpense);
    m.category = F::text(row, QStringLiteral("category"));
    m.method = F::text(row, QStringLiteral("method"), QStringLiteral("Efectivo"));
    m.amount = F::number(row, QStringLiteral("amount"));
    m.note = F::text(row, QStringLiteral("note"));
    m.userId = F::optionalId(row, QStringLiteral("user_id"));
    m.refundedSale = F::text(row, QStringLiteral("refunded_sale"));
    return m;
}

Row CashMovement::toMap() const {
    Row row = RowFields::keyed(id);
    row.insert(QStringLiteral("register_id"), RowFields::idValue(registerId));
    row.insert(QStringLiteral("date"), DateTimeText::isoLocal(date));
    row.insert(QStringLiteral("type"), type);
    row.insert(QStringLiteral("category"), category);
    row.insert(QStringLiteral("method"), method);
    row.insert(QStringLiteral("amount"), amount);
    row.insert(QStringLiteral("note"), note);
    row.insert(QStringLiteral("user_id"), RowFields::idValue(userId));
    return row;
}
