/*
 * Checks how payroll records turn into database rows and back, without opening a database. Reading
 * fills in defaults for columns that are missing, and writing leaves out columns the record does
 * not carry. The pay frequency is also checked, as it converts a salary to a monthly base and a
 * monthly amount to one period's share.
 */
#include "data/models/employee.h"
#include "data/models/payroll_item.h"
#include "data/models/payroll_run.h"

#include <gtest/gtest.h>

namespace {

TEST(PayrollRecords, MissingColumnsReadAsTheirDefaults) {
    const Employee employee = Employee::fromMap({{"name", "Ana"}});
    EXPECT_TRUE(employee.active);
    EXPECT_EQ(employee.frequency, "mensual");
    EXPECT_EQ(employee.code, "");
    EXPECT_EQ(employee.salary, 0);
    EXPECT_FALSE(employee.id);

    const PayrollRun run =
        PayrollRun::fromMap({{"reference", "PL-0001"}, {"date", "2026-10-15T17:30:00.000"}});
    EXPECT_EQ(run.status, "draft");
    EXPECT_FALSE(run.isPaid());
    EXPECT_FALSE(run.expenseId);

    const PayrollItem item = PayrollItem::fromMap({{"name", "Ana"}});
    EXPECT_EQ(item.runId, 0);
    EXPECT_FALSE(item.employeeId);
}

// The number 1 counts as active whether it arrives as an integer or a real. A 2 does not, so this
// is no test for non-zero.
TEST(PayrollRecords, AnEmployeeIsActiveOnlyWhenTheStoredValueIsOne) {
    for (const auto& [stored, active] :
         {std::pair{QVariant(qint64(1)), true}, std::pair{QVariant(1.0), true},
          std::pair{QVariant(qint64(0)), false}, std::pair{QVariant(qint64(2)), false}})
        EXPECT_EQ(Employee::fromMap({{"name", "Ana"}, {"active", stored}}).active, active)
            << stored.toString().toStdString();
}

// A week counts as 1/4.33 of a month: 1,000 a week gives a base of 4,330 and a share of about
// 0.2309. Unknown or empty frequencies behave as monthly.
TEST(PayrollRecords, AnyOtherFrequencyCountsAsAMonth) {
    Employee employee;
    employee.salary = 1000;
    const struct Case {
        const char* frequency;
        double base, share;
    } cases[] = {
        {"mensual", 1000, 1},
        {"quincenal", 2000, 0.5},
        {"semanal", 4330, 0.23094688221709006},
        {"diario", 1000, 1},
        {"", 1000, 1},
    };
    for (const Case& c : cases) {
        employee.frequency = c.frequency;
        EXPECT_DOUBLE_EQ(employee.monthlyBase(), c.base) << c.frequency;
        EXPECT_DOUBLE_EQ(employee.periodShare(), c.share) << c.frequency;
    }
}

TEST(PayrollRecords, AnEmployeeRowLeavesTheColumnsItDoesNotCarry) {
    Employee employee;
    employee.name = "Ana";
    const QStringList columns = employee.toMap().columns();
    // A record without an id writes no id column.
    EXPECT_FALSE(columns.contains("id"));
    // Naming these columns in the row would let an update overwrite stored values the record knows
    // nothing about.
    for (const char* column : {"user_id", "overtime_rate", "weekly_hours"})
        EXPECT_FALSE(columns.contains(column)) << column;
    employee.id = 7;
    employee.active = false;
    const Row row = employee.toMap();
    EXPECT_EQ(row.toInt("id"), 7);
    EXPECT_EQ(row.toInt("active"), 0);
}

}  // namespace
