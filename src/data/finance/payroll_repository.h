#pragma once

#include "data/models/employee.h"
#include "data/models/payroll_item.h"
#include "data/models/payroll_rules.h"
#include "data/models/payroll_run.h"
#include "data/repository.h"

#include <QList>
#include <QString>

// The employees, the deduction rules and the payroll runs. A paid run is
// booked as one expense of category "Planilla" in the run's own transaction.
class PayrollRepository : public Repository {
public:
    using Repository::Repository;

    static inline const QString kExpenseCategory = QStringLiteral("Planilla");
    // The method of an expense booked by `markPaid`, whatever the draft said.
    static inline const QString kMarkPaidMethod = QStringLiteral("Transferencia");

    PayrollRules rules() const;
    void saveRules(const PayrollRules& rules) const;

    // Newest first.
    QList<PayrollRun> runs() const;
    // Active employees first, each group by name.
    QList<Employee> employees(bool onlyActive = false) const;
    // The lines of one run, by name.
    QList<PayrollItem> itemsOf(qint64 runId) const;
    // A line for every active employee, with the deductions of the rules.
    QList<PayrollItem> draftFor() const;

    // Stores a run of the lines that pay or deduct something, amounts to the
    // cent, with its expense when `paid`. UserError when no line is left;
    // the reference's number is then not drawn.
    PayrollRun save(const QList<PayrollItem>& lines, const QString& method, bool paid,
                    const QString& period, const QString& userName) const;
    // Books the expense of a draft and marks it paid, in one transaction.
    // False, with nothing written, when the run has no id or is no longer a
    // draft in the database (another copy or register paid it first).
    bool markPaid(const PayrollRun& run, const QString& userName) const;
    // The run, its lines and the expense stored for it.
    void deleteRun(const PayrollRun& run) const;

    qint64 createEmployee(const Employee& employee) const;
    void updateEmployee(const Employee& employee) const;
    // True when the row went; false when runs name the employee, who is
    // then only made inactive.
    bool deleteEmployee(qint64 id) const;
};
