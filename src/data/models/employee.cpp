/*
 * Maps an employee to and from its row, and converts between the salary of one pay period and a
 * month.
 */
#include "data/models/employee.h"

#include "data/models/record_columns.h"

namespace {

// Shared by both conversions below, so that they stay inverse to each other.
constexpr double kWeeksPerMonth = 4.33;

}  // namespace

const RecordColumns<Employee>& Employee::columns() {
    static const RecordColumns<Employee> table{
        {"id", &Employee::id, ColumnRule::whenSet},
        {"code", &Employee::code},
        {"name", &Employee::name, ColumnRule::required},
        {"identity", &Employee::identity},
        {"phone", &Employee::phone},
        {"email", &Employee::email},
        {"address", &Employee::address},
        {"position", &Employee::position},
        {"salary", &Employee::salary},
        {"frequency", &Employee::frequency},
        {"hired_at", &Employee::hiredAt},
        {"active", &Employee::active},
        {"note", &Employee::note},
    };
    return table;
}

// A weekly salary of 1000 gives 4330 and a fortnightly one 2000.
double Employee::monthlyBase() const {
    if (frequency == kFortnightly)
        return salary * 2;
    if (frequency == kWeekly)
        return salary * kWeeksPerMonth;
    return salary;
}

// Undoes monthlyBase: 4330 a month times 1/4.33 is the weekly 1000 again. A new frequency needs
// its branch in both methods.
double Employee::periodShare() const {
    if (frequency == kFortnightly)
        return 0.5;
    if (frequency == kWeekly)
        return 1 / kWeeksPerMonth;
    return 1;
}
