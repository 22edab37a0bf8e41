/*
 * Reads and writes payroll lines through one column table, and rounds a line's amounts on request.
 * toMap does not call inCents, so a caller who wants the written net to match the written amounts
 * must round the line first.
 */
#include "data/models/payroll_item.h"

#include "core/money.h"
#include "data/models/record_columns.h"

namespace {

const RecordColumns<PayrollItem>& columns() {
    // The net has no member behind it: its column is computed from the amounts at each write, so
    // it cannot go stale.
    static const RecordColumns<PayrollItem> table{
        {"id", &PayrollItem::id, ColumnRule::whenSet},
        {"run_id", &PayrollItem::runId},
        {"employee_id", &PayrollItem::employeeId},
        {"name", &PayrollItem::name},
        {"position", &PayrollItem::position},
        {"salary", &PayrollItem::salary},
        {"bonus", &PayrollItem::bonus},
        {"overtime", &PayrollItem::overtime},
        {"ihss", &PayrollItem::ihss},
        {"rap", &PayrollItem::rap},
        {"advance", &PayrollItem::advance},
        {"other", &PayrollItem::other},
        {"net", [](const PayrollItem& item) { return QVariant(Money::roundCents(item.net())); }},
        {"note", &PayrollItem::note},
    };
    return table;
}

}  // namespace

PayrollItem PayrollItem::fromMap(const Row& row) {
    return columns().read(row);
}

Row PayrollItem::toMap(qint64 runId) const {
    // The run's id is set on a copy, which leaves the caller's line unchanged.
    PayrollItem line = *this;
    line.runId = runId;
    return columns().write(line);
}

PayrollItem PayrollItem::inCents() const {
    PayrollItem item = *this;
    // Rounding each amount first can change the net: a salary and a bonus of 100.004 give 200.00,
    // while their raw sum rounds to 200.01.
    for (double* amount : {&item.salary, &item.bonus, &item.overtime, &item.ihss, &item.rap,
                           &item.advance, &item.other})
        *amount = Money::roundCents(*amount);
    return item;
}
