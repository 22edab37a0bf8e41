/*
 * Maps a payroll run to its row through one column table, built on first use; the reference and
 * the date are marked as required.
 */
#include "data/models/payroll_run.h"

#include "data/models/record_columns.h"

const RecordColumns<PayrollRun>& PayrollRun::columns() {
    // Gross, deductions and net are columns of their own, not sums taken here from the run's
    // lines.
    static const RecordColumns<PayrollRun> table{
        {"id", &PayrollRun::id},
        {"reference", &PayrollRun::reference, ColumnRule::required},
        {"period", &PayrollRun::period},
        {"date", &PayrollRun::date, ColumnRule::required},
        {"gross", &PayrollRun::gross},
        {"deductions", &PayrollRun::deductions},
        {"net", &PayrollRun::net},
        {"status", &PayrollRun::status},
        {"expense_id", &PayrollRun::expenseId},
    };
    return table;
}
