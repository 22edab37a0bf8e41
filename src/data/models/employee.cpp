#include "data/models/employee.h"

#include "data/models/row_fields.h"

namespace {

constexpr double kWeeksPerMonth = 4.33;

}  // namespace

Employee Employee::fromMap(const Row& row) {
    using F = RowFields;
    Employee e;
    e.id = F::optionalId(row, QStringLiteral("id"));
    e.code = F::text(row, QStringLiteral("code"));
    e.name = F::requiredText(row, QStringLiteral("name"));
    e.identity = F::text(row, QStringLiteral("identity"));
    e.phone = F::text(row, QStringLiteral("phone"));
    e.email = F::text(row, QStringLiteral("email"));
    e.address = F::text(row, QStringLiteral("address"));
    e.position = F::text(row, QStringLiteral("position"));
    e.salary = F::number(row, QStringLiteral("salary"));
    e.frequency = F::text(row, QStringLiteral("frequency"), kMonthly);
    e.hiredAt = F::text(row, QStringLiteral("hired_at"));
    e.active = !F::present(row, QStringLiteral("active")) || F::flag(row, QStringLiteral("active"));
    e.note = F::text(row, QStringLiteral("note"));
    return e;
}

Row Employee::toMap() const {
    Row row = RowFields::keyed(id);
    row.insert(QStringLiteral("code"), code);
    row.insert(QStringLiteral("name"), name);
    row.insert(QStringLiteral("identity"), identity);
    row.insert(QStringLiteral("phone"), phone);
    row.insert(QStringLiteral("email"), email);
    row.insert(QStringLiteral("address"), address);
    row.insert(QStringLiteral("position"), position);
    row.insert(QStringLiteral("salary"), salary);
    row.insert(QStringLiteral("frequency"), frequency);
    row.insert(QStringLiteral("hired_at"), hiredAt);
    row.insert(QStringLiteral("active"), RowFields::flagValue(active));
    row.insert(QStringLiteral("note"), note);
    return row;
}

double Employee::monthlyBase() const {
    if (frequency == kFortnightly)
        return salary * 2;
    if (frequency == kWeekly)
        return salary * kWeeksPerMonth;
    return salary;
}

double Employee::periodShare() const {
    if (frequency == kFortnightly)
        return 0.5;
    if (frequency == kWeekly)
        return 1 / kWeeksPerMonth;
    return 1;
}
