#include "data/models/expense.h"

#include "core/date_time_text.h"
#include "data/models/row_fields.h"

Expense Expense::fromMap(const Row& row) {
    using F = RowFields;
    Expense e;
    e.id = F::optionalId(row, QStringLiteral("id"));
    e.date = F::requiredMoment(row, QStringLiteral("date"));
    e.category = F::text(row, QStringLiteral("category"), kDefaultCategory);
    e.description = F::text(row, QStringLiteral("description"));
    e.amount = F::number(row, QStringLiteral("amount"));
    e.method = F::text(row, QStringLiteral("method"), kCash);
    e.supplierName = F::text(row, QStringLiteral("supplier_name"));
    e.reference = F::text(row, QStringLiteral("reference"));
    e.note = F::text(row, QStringLiteral("note"));
    e.cashMovementId = F::optionalId(row, QStringLiteral("cash_movement_id"));
    e.userName = F::text(row, QStringLiteral("user_name"));
    return e;
}

Row Expense::toMap() const {
    Row row = RowFields::keyed(id);
    row.insert(QStringLiteral("date"), DateTimeText::isoLocal(date));
    row.insert(QStringLiteral("category"), category);
    row.insert(QStringLiteral("description"), description);
    row.insert(QStringLiteral("amount"), amount);
    row.insert(QStringLiteral("method"), method);
    row.insert(QStringLiteral("supplier_name"), supplierName);
    row.insert(QStringLiteral("reference"), reference);
    row.insert(QStringLiteral("note"), note);
    row.insert(QStringLiteral("cash_movement_id"), RowFields::idValue(cashMovementId));
    row.insert(QStringLiteral("user_name"), userName);
    return row;
}
