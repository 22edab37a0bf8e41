#include "data/models/payroll_run.h"

#include "data/models/row_fields.h"

PayrollRun PayrollRun::fromMap(const Row& row) {
    using F = RowFields;
    PayrollRun run;
    run.id = F::optionalId(row, QStringLiteral("id"));
    run.reference = F::requiredText(row, QStringLiteral("reference"));
    run.period = F::text(row, QStringLiteral("period"));
    run.date = F::requiredMoment(row, QStringLiteral("date"));
    run.gross = F::number(row, QStringLiteral("gross"));
    run.deductions = F::number(row, QStringLiteral("deductions"));
    run.net = F::number(row, QStringLiteral("net"));
    run.status = F::text(row, QStringLiteral("status"), kDraft);
    run.expenseId = F::optionalId(row, QStringLiteral("expense_id"));
    return run;
}
