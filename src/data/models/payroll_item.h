#pragma once

#include "db/row.h"

#include <QString>

#include <optional>

// One employee's line of a payroll run, one row of `payroll_items`. It keeps
// its own copy of the name and position, so later changes to the employee
// leave past runs as they were.
struct PayrollItem {
    std::optional<qint64> id;
    qint64 runId = 0;
    std::optional<qint64> employeeId;
    QString name;
    QString position;
    double salary = 0;
    double bonus = 0;
    double overtime = 0;
    double ihss = 0;
    double rap = 0;
    double advance = 0;
    double other = 0;
    QString note;

    static PayrollItem fromMap(const Row& row);
    // The line's row for the run `runId`, with its net to the cent.
    Row toMap(qint64 runId) const;

    double gross() const { return salary + bonus + overtime; }
    double deductions() const { return ihss + rap + advance + other; }
    double net() const { return gross() - deductions(); }
    // The line with every amount brought to cents, as it is stored.
    PayrollItem inCents() const;
};
