/*
 * Keeps the employees, the deduction rules and the payroll runs. A draft of lines is worked out
 * from the active employees and the rules, and comes back through `save`, which drops empty lines,
 * totals the rest and stores the run. A run becomes paid either there or later in `markPaid`; both
 * book its expense in the transaction that writes the status, so a paid run and its expense appear
 * together. Deleting a run takes that expense along.
 */
#include "data/finance/payroll_repository.h"

#include "core/clock.h"
#include "core/date_time_text.h"
#include "core/money.h"
#include "core/text_format.h"
#include "core/typed_number.h"
#include "core/user_error.h"
#include "data/finance/expense_repository.h"
#include "data/models/row_fields.h"
#include "data/sales/document_reference.h"
#include "data/sales/document_rows.h"
#include "data/transaction_scope.h"
#include "db/app_exec.h"
#include "db/app_meta.h"

namespace {

// Reading and saving the rules share these keys; under a changed key, values already stored would
// no longer be found.
const QString kIhssPercentKey = QStringLiteral("pr_ihss_pct");
const QString kIhssCeilingKey = QStringLiteral("pr_ihss_ceiling");
const QString kRapPercentKey = QStringLiteral("pr_rap_pct");
const QString kRapOverKey = QStringLiteral("pr_rap_over");
const QString kRuns = QStringLiteral("payroll_runs");
const QString kItems = QStringLiteral("payroll_items");
const QString kEmployees = QStringLiteral("employees");

// A run's expense, once the run has been paid.
qint64 bookExpense(AppExec& exec, const PayrollRun& run, const QDateTime& when,
                   const QString& method, const QString& userName) {
    // Built on the caller's executor, so the expense and its category are undone with the run if a
    // later step fails.
    const ExpenseRepository expenses(&exec);
    Expense expense;
    expense.date = when;
    expense.category = expenses.ensureCategory(PayrollRepository::kExpenseCategory);
    expense.description =
        QStringLiteral("Planilla ") + run.reference + QStringLiteral(" · ") + run.period;
    // The net is what is booked, with the deductions already taken off. The expense is stored
    // through `create`, not `save`, so no cash movement goes with it.
    expense.amount = run.net;
    expense.method = method;
    expense.reference = run.reference;
    expense.userName = userName;
    return expenses.create(expense);
}

// What is kept of the lines typed for a run: those that pay or deduct
// something, in cents.
QList<PayrollItem> linesToStore(const QList<PayrollItem>& lines) {
    QList<PayrollItem> kept;
    for (const PayrollItem& line : lines) {
        // Rounded before the test below, so an amount that comes to 0.00 counts as nothing.
        const PayrollItem item = line.inCents();
        // Testing both keeps a line whose deductions use up all its pay, such as gross 500 and net
        // 0; it still belongs in the run's totals.
        if (item.net() != 0 || item.gross() != 0)
            kept << item;
    }
    return kept;
}

// A run's totals of its stored lines, each amount within what the books take.
PayrollRun totalled(const QList<PayrollItem>& lines) {
    PayrollRun run;
    for (const PayrollItem& line : lines) {
        // Checked amount by amount, since a sum could hide a huge pay behind an equally huge
        // deduction.
        for (double amount : {line.salary, line.bonus, line.overtime, line.ihss, line.rap,
                              line.advance, line.other})
            requireAmountFits(amount);
        run.gross += line.gross();
        run.deductions += line.deductions();
    }
    // Adding doubles leaves tiny remainders, so the sums are brought back to cents. The net is
    // taken from the rounded sums and so agrees with them: 1500.00 less 105.50 is 1394.50.
    run.gross = Money::roundCents(run.gross);
    run.deductions = Money::roundCents(run.deductions);
    run.net = Money::roundCents(run.gross - run.deductions);
    // Lines that each fit can still add up to more than the books take, so the totals are checked
    // as well.
    for (double total : {run.gross, run.deductions, run.net})
        requireAmountFits(total);
    return run;
}

// A run read back no longer as the caller's copy said: nothing is booked.
struct NoLongerDraft {};

}  // namespace

PayrollRules PayrollRepository::rules() const {
    AppExec& exec = db();
    PayrollRules rules;
    // A percentage or ceiling that does not read as a finite number falls back to its default.
    rules.ihssPercent =
        finiteNumberOr(AppMeta::get(exec, kIhssPercentKey), PayrollRules::kDefaultIhssPercent);
    rules.ihssCeiling =
        finiteNumberOr(AppMeta::get(exec, kIhssCeilingKey), PayrollRules::kDefaultIhssCeiling);
    rules.rapPercent =
        finiteNumberOr(AppMeta::get(exec, kRapPercentKey), PayrollRules::kDefaultRapPercent);
    // Anything but the text "0" counts as on, so `saveRules` has to write exactly that to turn it
    // off.
    rules.rapOverCeiling = AppMeta::get(exec, kRapOverKey) != QStringLiteral("0");
    return rules;
}

// One transaction, so a failure cannot leave new percentages beside an old ceiling.
void PayrollRepository::saveRules(const PayrollRules& rules) const {
    inTransaction(db(), [&](AppExec& exec) {
        AppMeta::set(exec, kIhssPercentKey, decimalText(rules.ihssPercent));
        AppMeta::set(exec, kIhssCeilingKey, decimalText(rules.ihssCeiling));
        AppMeta::set(exec, kRapPercentKey, decimalText(rules.rapPercent));
        AppMeta::set(exec, kRapOverKey,
                     rules.rapOverCeiling ? QStringLiteral("1") : QStringLiteral("0"));
    });
}

QList<PayrollRun> PayrollRepository::runs() const {
    return RowFields::mapAll<PayrollRun>(
        db().rawQuery(QStringLiteral("SELECT * FROM payroll_runs ORDER BY date DESC, id DESC")));
}

QList<Employee> PayrollRepository::employees(bool onlyActive) const {
    return RowFields::mapAll<Employee>(
        db().rawQuery(QStringLiteral("SELECT * FROM employees") +
                      (onlyActive ? QStringLiteral(" WHERE active = 1") : QString()) +
                      QStringLiteral(" ORDER BY active DESC, name")));
}

QList<PayrollItem> PayrollRepository::itemsOf(qint64 runId) const {
    return RowFields::mapAll<PayrollItem>(db().rawQuery(
        QStringLiteral("SELECT * FROM payroll_items WHERE run_id = ? ORDER BY name"), {runId}));
}

// Writes nothing: the lines are a proposal, to be changed and then handed to `save`.
QList<PayrollItem> PayrollRepository::draftFor() const {
    const PayrollRules payroll = rules();
    QList<PayrollItem> lines;
    for (const Employee& employee : employees(true)) {
        const double base = employee.monthlyBase();
        PayrollItem line;
        line.employeeId = employee.id;
        line.name = employee.name;
        line.position = employee.position;
        line.salary = employee.salary;
        // The deduction is worked out on the monthly base, then scaled to the pay period and
        // rounded once at the end. With a share of 0.5, 150.25 a month gives 75.125 before
        // rounding.
        line.ihss = Money::roundCents(payroll.ihssFor(base) * employee.periodShare());
        line.rap = Money::roundCents(payroll.rapFor(base) * employee.periodShare());
        lines << line;
    }
    return lines;
}

PayrollRun PayrollRepository::save(const QList<PayrollItem>& lines, const QString& method,
                                   bool paid, const QString& period,
                                   const QString& userName) const {
    const QList<PayrollItem> kept = linesToStore(lines);
    if (kept.isEmpty())
        throw UserError(QStringLiteral("La planilla no tiene empleados."));
    // Amounts are checked here, before the reference is drawn, so a refused amount uses up no
    // number.
    PayrollRun run = totalled(kept);
    // Drawn and committed on its own first: a run that then fails uses its
    // number up, and two registers never draw the same one. "PL-0001"; a
    // number past 9999 grows wider.
    run.reference = DocumentReference::nextUndatedApart(db(), DocumentReference::kPayrollCounter,
                                                        QStringLiteral("PL-"), 4);
    run.period = period;
    run.date = Clock::now();
    run.status = paid ? PayrollRun::kPaid : PayrollRun::kDraft;

    run.id = inTransaction(db(), [&](AppExec& exec) {
        // The expense goes first because the run's row stores its id. Should the run or a line
        // then fail, the expense is rolled back too. A draft books nothing and `method` goes
        // unused.
        if (paid)
            run.expenseId = bookExpense(exec, run, run.date, method, userName);
        return DocumentRows::insertWithLines(
            exec, kRuns,
            {{QStringLiteral("reference"), run.reference},
             {QStringLiteral("period"), run.period},
             {QStringLiteral("date"), DateTimeText::isoLocal(run.date)},
             {QStringLiteral("gross"), run.gross},
             {QStringLiteral("deductions"), run.deductions},
             {QStringLiteral("net"), run.net},
             {QStringLiteral("status"), run.status},
             {QStringLiteral("expense_id"), RowFields::idValue(run.expenseId)},
             {QStringLiteral("user_name"), userName},
             {QStringLiteral("note"), QString()}},
            kItems, kept);
    });
    return run;
}

// The caller's copy settles only the plain cases; whether the run is still a draft is decided by
// the UPDATE below.
bool PayrollRepository::markPaid(const PayrollRun& run, const QString& userName) const {
    if (!run.id || run.isPaid())
        return false;
    try {
        inTransaction(db(), [&](AppExec& exec) {
            const qint64 expenseId =
                bookExpense(exec, run, Clock::now(), kMarkPaidMethod, userName);
            // The condition on the status makes the change happen once. If two registers mark the
            // same draft, the first changes one row; the second changes none, and the throw rolls
            // back the expense it had just inserted. Merely returning from the lambda would leave
            // that expense in place.
            if (exec.rawUpdate(QStringLiteral("UPDATE payroll_runs SET status = ?, expense_id = ? "
                                              "WHERE id = ? AND status = ?"),
                               {PayrollRun::kPaid, expenseId, *run.id, PayrollRun::kDraft}) == 0)
                throw NoLongerDraft{};
        });
    } catch (const NoLongerDraft&) {
        return false;
    }
    return true;
}

void PayrollRepository::deleteRun(const PayrollRun& run) const {
    if (!run.id)
        return;
    inTransaction(db(), [&](AppExec& exec) {
        // The expense as stored: a copy read before another register paid
        // the run does not know it.
        const Rows stored = exec.rawQuery(
            QStringLiteral("SELECT expense_id FROM payroll_runs WHERE id = ?"), {*run.id});
        exec.remove(kItems, QStringLiteral("run_id = ?"), {*run.id});
        // The run's row holds the expense id, which is why it is read before this.
        exec.remove(kRuns, QStringLiteral("id = ?"), {*run.id});
        // A draft, or a run already gone, has no expense id, and nothing more is removed.
        if (const auto expenseId =
                stored.isEmpty()
                    ? std::nullopt
                    : RowFields::optionalId(stored.first(), QStringLiteral("expense_id")))
            exec.remove(ExpenseRepository::kTable, QStringLiteral("id = ?"), {*expenseId});
    });
}

// Answers the new row's id; the employee passed in is not changed.
qint64 PayrollRepository::createEmployee(const Employee& employee) const {
    return db().insert(kEmployees, employee.toMap());
}

void PayrollRepository::updateEmployee(const Employee& employee) const {
    if (!employee.id)
        return;
    db().update(kEmployees, employee.toMap(), QStringLiteral("id = ?"), {*employee.id});
}

// Counting and writing share a transaction, so the choice between deleting and deactivating rests
// on the count just made.
bool PayrollRepository::deleteEmployee(qint64 id) const {
    return inTransaction(db(), [&](AppExec& exec) {
        const qint64 lines = RowFields::firstInteger(exec.rawQuery(
            QStringLiteral("SELECT COUNT(*) c FROM payroll_items WHERE employee_id = ?"), {id}));
        if (lines < 1) {
            exec.remove(kEmployees, QStringLiteral("id = ?"), {id});
            return true;
        }
        // The row stays, so the stored payroll lines still have their employee. Being inactive
        // leaves the employee out of `draftFor`, which asks for active ones only.
        exec.update(kEmployees, {{QStringLiteral("active"), RowFields::flagValue(false)}},
                    QStringLiteral("id = ?"), {id});
        return false;
    });
}
