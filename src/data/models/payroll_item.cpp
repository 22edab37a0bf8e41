#include "data/models/payroll_item.h"

#include "core/money.h"
#include "data/models/row_fields.h"

PayrollItem PayrollItem::fromMap(const Row& row) {
    using F = RowFields;
    PayrollItem item;
    item.id = F::optionalId(row, QStringLiteral("id"));
    item.runId = F::integer(row, QStringLiteral("run_id"));
    item.employeeId = F::optionalId(row, QStringLiteral("employee_id"));
    item.name = F::text(row, QStringLiteral("name"));
    item.position = F::text(row, QStringLiteral("position"));
    item.salary = F::number(row, QStringLiteral("salary"));
    item.bonus = F::number(row, QStringLiteral("bonus"));
    item.overtime = F::number(row, QStringLiteral("overtime"));
    item.ihss = F::number(row, QStringLiteral("ihss"));
    item.rap = F::number(row, QStringLiteral("rap"));
    item.advance = F::number(row, QStringLiteral("advance"));
    item.other = F::number(row, QStringLiteral("other"));
    item.note = F::text(row, QStringLiteral("note"));
    return item;
}

Row PayrollItem::toMap(qint64 runId) const {
    Row row = RowFields::keyed(id);
    row.insert(QStringLiteral("run_id"), runId);
    row.insert(QStringLiteral("employee_id"), RowFields::idValue(employeeId));
    row.insert(QStringLiteral("name"), name);
    row.insert(QStringLiteral("position"), position);
    row.insert(QStringLiteral("salary"), salary);
    row.insert(QStringLiteral("bonus"), bonus);
    row.insert(QStringLiteral("overtime"), overtime);
    row.insert(QStringLiteral("ihss"), ihss);
    row.insert(QStringLiteral("rap"), rap);
    row.insert(QStringLiteral("advance"), advance);
    row.insert(QStringLiteral("other"), other);
    row.insert(QStringLiteral("net"), Money::roundCents(net()));
    row.insert(QStringLiteral("note"), note);
    return row;
}

PayrollItem PayrollItem::inCents() const {
    PayrollItem item = *this;
    for (double* amount : {&item.salary, &item.bonus, &item.overtime, &item.ihss, &item.rap,
                           &item.advance, &item.other})
        *amount = Money::roundCents(*amount);
    return item;
}
