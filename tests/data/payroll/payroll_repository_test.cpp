/*
 * Checks the payroll from employees to paid runs, against a temporary company and a fixed clock.
 * Active employees become draft lines with their deductions, and saving the lines rounds them,
 * drops the empty ones, draws a reference number and stores the run. A run saved as paid, or
 * marked paid later, books one expense that the run points to, and deleting the run removes both.
 * Several tests hand in outdated copies of a run or use two connections, since the stored state
 * has to decide. Others make a save fail and check what remains.
 */
#include "data/finance/payroll_repository.h"

#include "core/money.h"
#include "core/user_error.h"
#include "data/company/local_db.h"
#include "data/finance/expense_repository.h"
#include "db/app_exec.h"
#include "db/app_meta.h"
#include "db/company_db_opener.h"
#include "db/sqlite_db.h"
#include "support/fixed_clock.h"
#include "support/on_both_executors.h"
#include "support/temp_company.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

const QDateTime kNow(QDate(2026, 10, 15), QTime(17, 30));

class PayrollRepositoryTest : public OnBothExecutors {
protected:
    // The repository is built without a connection, and the tests look at the tables through the
    // company's current database.
    AppDb& db() { return LocalDb::instance().database(); }

    qint64 hire(const QString& name, double salary, const QString& frequency = Employee::kMonthly,
                bool active = true) {
        Employee e;
        e.name = name;
        e.position = QStringLiteral("Cajero");
        e.salary = salary;
        e.frequency = frequency;
        e.active = active;
        return repo_.createEmployee(e);
    }

    void setMeta(const QString& key, const QString& value) { AppMeta::set(db(), key, value); }
    QString meta(const QString& key) { return AppMeta::get(db(), key); }

    // The table name is joined into the statement as it is, so pass only fixed names.
    qint64 count(const QString& table) {
        return db()
            .rawQuery(QStringLiteral("SELECT COUNT(*) AS n FROM ") + table)
            .first()
            .toInt(QStringLiteral("n"));
    }

    QList<Expense> expenses() { return ExpenseRepository().list(); }

    // A draft run of one employee of 10,000 a month.
    PayrollRun draftRun() {
        hire("Ana", 10000);
        return repo_.save(repo_.draftFor(), "Efectivo", false, "octubre", "Luis");
    }

    // The order matters: the clock is fixed before the company is created, and the repository
    // comes after the company it works on.
    const FixedClock clock_{kNow};
    TempCompany company_;
    PayrollRepository repo_;
};

INSTANTIATE_ON_BOTH_EXECUTORS(PayrollRepositoryTest);

// For 15,000 a month IHSS is 2.5 % of the 11,675.46 ceiling, 291.89, and RAP is 1.5 % of the
// 3,324.54 above it, 49.87. The monthly amount is rounded before it is split: half of 291.89 is
// 145.945, giving 145.95, while half of the unrounded 291.8865 would give 145.94. A weekly 3,500
// is first raised to 15,155 a month.
TEST_P(PayrollRepositoryTest, DraftLinesTakeIhssAndRapToTheCentByPayPeriod) {
    const struct Case {
        const char* name;
        double salary;
        const QString& frequency;
        double ihss, rap, net;
    } cases[] = {
        {"A mensual 15000", 15000, Employee::kMonthly, 291.89, 49.87, 14658.24},
        {"B quincenal 7500", 7500, Employee::kFortnightly, 145.95, 24.94, 7329.11},
        {"C semanal 3500", 3500, Employee::kWeekly, 67.41, 12.05, 3420.54},
        {"D mensual 10000", 10000, Employee::kMonthly, 250.00, 0, 9750.00},
    };
    for (const Case& c : cases)
        hire(c.name, c.salary, c.frequency);
    // An inactive employee must get no line, so the draft stays as long as the table of cases.
    hire("E inactivo", 9000, Employee::kMonthly, false);

    const QList<PayrollItem> lines = repo_.draftFor();
    // Stops here on a wrong count, as the loop indexes the cases by line. The names begin with A
    // to D so that sorting by name keeps both in step.
    ASSERT_EQ(lines.size(), std::size(cases));
    for (int i = 0; i < lines.size(); ++i) {
        const Case& c = cases[i];
        const PayrollItem& line = lines[i];
        EXPECT_EQ(line.name, c.name);
        EXPECT_DOUBLE_EQ(line.salary, c.salary) << c.name;
        EXPECT_DOUBLE_EQ(line.ihss, c.ihss) << c.name;
        EXPECT_DOUBLE_EQ(line.rap, c.rap) << c.name;
        EXPECT_DOUBLE_EQ(Money::roundCents(line.net()), c.net) << c.name;
        EXPECT_EQ(line.runId, 0);
        EXPECT_FALSE(line.id);
        EXPECT_EQ(line.bonus + line.overtime + line.advance + line.other, 0);
    }
}

TEST_P(PayrollRepositoryTest, RulesReadFromTheCompanyWithTheirDefaults) {
    // A ceiling of 0 means no ceiling: IHSS is then 2.5 % of all 15,000, or 375, and RAP 1.5 % of
    // it, or 225. Switching "pr_rap_over" off also puts RAP on the whole salary. Negative
    // percentages count as 0, while text that is no number, or is empty, leaves the default.
    const struct Case {
        const char* key;
        const char* value;
        double ihssOf15000, rapOf15000;
    } cases[] = {
        {nullptr, nullptr, 291.89, 49.87},    {"pr_rap_over", "0", 291.89, 225.00},
        {"pr_rap_over", "no", 291.89, 49.87}, {"pr_ihss_ceiling", "0", 375.00, 225.00},
        {"pr_ihss_pct", "0", 0, 49.87},       {"pr_ihss_pct", "-1", 0, 49.87},
        {"pr_rap_pct", "-1", 291.89, 0},      {"pr_ihss_pct", "abc", 291.89, 49.87},
        {"pr_ihss_pct", "", 291.89, 49.87},   {"pr_ihss_ceiling", "abc", 291.89, 49.87},
    };
    for (const Case& c : cases) {
        // All four keys are cleared first, so a value from one case cannot carry over into the
        // next. The case without a key then sees the defaults alone.
        for (const char* key : {"pr_ihss_pct", "pr_ihss_ceiling", "pr_rap_pct", "pr_rap_over"})
            db().remove("app_meta", "key = ?", {QString::fromLatin1(key)});
        if (c.key)
            setMeta(c.key, c.value);
        const PayrollRules rules = repo_.rules();
        const QString label = QStringLiteral("%1=%2").arg(c.key, c.value);
        EXPECT_DOUBLE_EQ(rules.ihssFor(15000), c.ihssOf15000) << label.toStdString();
        EXPECT_DOUBLE_EQ(rules.rapFor(15000), c.rapOf15000) << label.toStdString();
    }
}

TEST_P(PayrollRepositoryTest, RulesAreSavedAsTheShortestDecimal) {
    PayrollRules rules;
    rules.rapPercent = 0;
    rules.rapOverCeiling = false;
    repo_.saveRules(rules);
    EXPECT_EQ(meta("pr_ihss_pct"), "2.5");
    EXPECT_EQ(meta("pr_ihss_ceiling"), "11675.46");
    // A whole number keeps one decimal, so zero is stored as "0.0"; the switch is stored as "0" or
    // "1".
    EXPECT_EQ(meta("pr_rap_pct"), "0.0");
    EXPECT_EQ(meta("pr_rap_over"), "0");
    const PayrollRules back = repo_.rules();
    EXPECT_EQ(back.rapPercent, 0);
    EXPECT_FALSE(back.rapOverCeiling);
    rules.rapOverCeiling = true;
    repo_.saveRules(rules);
    EXPECT_EQ(meta("pr_rap_over"), "1");
}

TEST_P(PayrollRepositoryTest, APaidRunAgreesToTheCentWithItsLinesAndItsExpense) {
    hire("Ana", 15000);
    hire("Beto", 7500, Employee::kFortnightly);
    hire("Carla", 3500, Employee::kWeekly);
    QList<PayrollItem> lines = repo_.draftFor();
    // These amounts have fractions of a cent, and 0.1 + 0.2 is not exactly 0.3 in binary. Saving
    // has to round each before adding up, or the lines, the run and the expense could differ by a
    // cent.
    lines[0].bonus = 100.005;
    lines[0].overtime = 33.333;
    lines[1].advance = 0.1 + 0.2;
    lines[2].other = 12.345;
    lines[2].note = "uniforme";

    const PayrollRun run = repo_.save(lines, "Efectivo", true, "1 al 15 de octubre", "Luis");
    ASSERT_TRUE(run.id);
    EXPECT_EQ(run.reference, "PL-0001");
    EXPECT_TRUE(run.isPaid());
    EXPECT_EQ(run.date, kNow);

    const QList<PayrollItem> stored = repo_.itemsOf(*run.id);
    ASSERT_EQ(stored.size(), 3);
    double sumOfNets = 0;
    for (const PayrollItem& item : stored) {
        const Rows row = db().rawQuery("SELECT net FROM payroll_items WHERE id = ?", {*item.id});
        const double storedNet = row.first().toDouble("net");
        // The first check shows that the stored net is a whole number of cents, the second that it
        // agrees with the net worked out again from the stored amounts.
        EXPECT_DOUBLE_EQ(storedNet, Money::roundCents(storedNet));
        EXPECT_DOUBLE_EQ(storedNet, Money::roundCents(item.net()));
        sumOfNets += storedNet;
        for (double amount : {item.bonus, item.overtime, item.advance, item.other})
            EXPECT_DOUBLE_EQ(amount, Money::roundCents(amount));
    }
    EXPECT_DOUBLE_EQ(stored[0].bonus, 100.01);
    EXPECT_DOUBLE_EQ(stored[0].overtime, 33.33);
    EXPECT_DOUBLE_EQ(stored[2].other, 12.35);
    EXPECT_EQ(stored[2].note, "uniforme");

    const PayrollRun back = repo_.runs().first();
    EXPECT_DOUBLE_EQ(Money::roundCents(sumOfNets), back.net);
    EXPECT_DOUBLE_EQ(back.net, Money::roundCents(back.gross - back.deductions));
    // 133.34 is the rounded bonus of 100.01 plus the overtime of 33.33. The 12.35 in `other` is
    // not part of the gross.
    EXPECT_DOUBLE_EQ(back.gross, 15000 + 133.34 + 7500 + 3500);
    EXPECT_DOUBLE_EQ(back.net, run.net);

    const QList<Expense> booked = expenses();
    ASSERT_EQ(booked.size(), 1);
    // The run and its expense are linked by id; deleting the run later depends on this.
    EXPECT_EQ(booked[0].id, back.expenseId);
    EXPECT_DOUBLE_EQ(booked[0].amount, back.net);
    EXPECT_EQ(booked[0].description, "Planilla PL-0001 · 1 al 15 de octubre");
    EXPECT_EQ(booked[0].category, "Planilla");
    EXPECT_EQ(booked[0].method, "Efectivo");
    EXPECT_EQ(booked[0].reference, "PL-0001");
    EXPECT_EQ(booked[0].userName, "Luis");
    EXPECT_EQ(booked[0].date, kNow);
    // Even a run paid in cash leaves the register alone: the expense has no cash movement.
    EXPECT_FALSE(booked[0].cashMovementId);
    EXPECT_EQ(count("cash_movements"), 0);
}

TEST_P(PayrollRepositoryTest, ADraftBooksNothingAndAnEmptyPeriodEndsTheDescription) {
    const PayrollRun draft = draftRun();
    EXPECT_FALSE(draft.isPaid());
    EXPECT_FALSE(draft.expenseId);
    EXPECT_TRUE(expenses().isEmpty());
    hire("Beto", 8000);
    repo_.save(repo_.draftFor(), "Efectivo", true, "", "Luis");
    // The draft already took number 1, so this run is PL-0002. The separator stays when the period
    // is empty.
    EXPECT_EQ(expenses().first().description, "Planilla PL-0002 · ");
}

TEST_P(PayrollRepositoryTest, ReferencesCountOnPastFourDigits) {
    hire("Ana", 10000);
    // The setting holds the last number used, so the next is 10000. Four digits are a minimum
    // width, not a limit.
    setMeta("payroll_seq", "9999");
    EXPECT_EQ(repo_.save(repo_.draftFor(), "Efectivo", false, "", "").reference, "PL-10000");
    setMeta("payroll_seq", "no es número");
    // A counter that is no number is taken as zero, and the numbering starts again at 1.
    EXPECT_EQ(repo_.save(repo_.draftFor(), "Efectivo", false, "", "").reference, "PL-0001");
}

TEST_P(PayrollRepositoryTest, OnlyLinesThatPayOrDeductSomethingAreKept) {
    hire("Cero", 0);
    const QList<PayrollItem> zeros = repo_.draftFor();
    ASSERT_EQ(zeros.size(), 1);
    try {
        repo_.save(zeros, "Efectivo", true, "octubre", "Luis");
        FAIL() << "saved a run of nobody";
    } catch (const UserError& e) {
        EXPECT_EQ(e.message(), "La planilla no tiene empleados.");
    }
    // A null setting means the counter was never written: the run was refused before it took a
    // number.
    EXPECT_TRUE(meta("payroll_seq").isNull());
    EXPECT_EQ(count("payroll_runs"), 0);
    EXPECT_EQ(count("expenses"), 0);

    PayrollItem withBonus = zeros[0];
    withBonus.bonus = 500;
    PayrollItem netZero = zeros[0];
    netZero.salary = 100;
    netZero.advance = 100;
    PayrollItem underACent = zeros[0];
    underACent.bonus = 0.004;
    const PayrollRun run =
        repo_.save({zeros[0], withBonus, underACent, netZero}, "Efectivo", false, "", "");
    EXPECT_EQ(repo_.itemsOf(*run.id).size(), 2);
    EXPECT_DOUBLE_EQ(run.net, 500);
    EXPECT_EQ(run.reference, "PL-0001");
}

TEST_P(PayrollRepositoryTest, AnAmountBeyondTheBooksIsRefusedBeforeTheNumberIsDrawn) {
    hire("Ana", 10000);
    // The first bonus passes the limit by itself. The second is below it, but with the salary of
    // 10,000 the gross is 100,000,001. The net after 250 of IHSS would be 99,999,751, within the
    // limit, so it is the gross that is refused.
    for (const double bonus : {100'000'000.0, 99'990'001.0}) {
        QList<PayrollItem> lines = repo_.draftFor();
        lines[0].bonus = bonus;  // alone, or the gross beyond the limit
        try {
            repo_.save(lines, "Efectivo", true, "octubre", "Luis");
            FAIL() << "stored a bonus of " << bonus;
        } catch (const UserError& e) {
            EXPECT_EQ(e.message(), "El monto no puede pasar de L 99,999,999.99.");
        }
    }
    EXPECT_TRUE(meta("payroll_seq").isNull());
    EXPECT_EQ(count("payroll_runs"), 0);
    EXPECT_EQ(count("expenses"), 0);
}

TEST_P(PayrollRepositoryTest, ARunThatFailsToStoreBooksNoExpenseButUsesItsNumber) {
    {
        // The trigger is added through a connection of its own, which closes at the end of the
        // block, before the save runs. It makes the insert of the run fail after the number has
        // been drawn.
        const std::unique_ptr<SqliteDb> file = CompanyDbOpener::open(company_.dbPath(), false);
        file->execute(
            "CREATE TRIGGER refuse_runs BEFORE INSERT ON payroll_runs "
            "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
    }
    hire("Ana", 10000);
    EXPECT_ANY_THROW(repo_.save(repo_.draftFor(), "Efectivo", true, "octubre", "Luis"));
    EXPECT_EQ(count("expenses"), 0);
    EXPECT_EQ(count("payroll_runs"), 0);
    EXPECT_EQ(count("payroll_items"), 0);
    // The number stays used although the run, its lines and its expense are all absent, so a
    // failed save leaves a gap in the references.
    EXPECT_EQ(meta("payroll_seq"), "1");
}

TEST_P(PayrollRepositoryTest, MarkingPaidTwiceFromStaleCopiesBooksOneTransfer) {
    const PayrollRun draft = draftRun();
    // A second copy read while the run is still a draft; it goes on saying so after the first copy
    // has been paid.
    const PayrollRun otherCopy = repo_.runs().first();
    ASSERT_FALSE(otherCopy.isPaid());

    EXPECT_TRUE(repo_.markPaid(draft, "Luis"));
    // The copy still looks unpaid, so the refusal has to come from the stored run.
    EXPECT_FALSE(repo_.markPaid(otherCopy, "Marta"));
    EXPECT_FALSE(repo_.markPaid(repo_.runs().first(), "Marta"));
    PayrollRun unsaved = draft;
    unsaved.id.reset();
    // A run without an id was never stored, so there is nothing to mark and the answer is false.
    EXPECT_FALSE(repo_.markPaid(unsaved, "Marta"));

    const QList<Expense> booked = expenses();
    ASSERT_EQ(booked.size(), 1);
    // The run was saved with "Efectivo", but marking a draft paid books a transfer.
    EXPECT_EQ(booked[0].method, "Transferencia");
    EXPECT_EQ(booked[0].userName, "Luis");
    EXPECT_DOUBLE_EQ(booked[0].amount, 9750);
    EXPECT_EQ(booked[0].description, "Planilla PL-0001 · octubre");
    const PayrollRun paid = repo_.runs().first();
    EXPECT_TRUE(paid.isPaid());
    EXPECT_EQ(paid.expenseId, booked[0].id);
    EXPECT_EQ(paid.date, kNow);
}

TEST_P(PayrollRepositoryTest, TwoRegistersMarkingTheSameDraftBookOneTransfer) {
    const PayrollRun draft = draftRun();
    constexpr int kRegisters = 2;
    std::vector<std::unique_ptr<AppDb>> connections;
    // Each thread gets a connection of its own, opened before any thread starts. They are declared
    // before the threads and outlive them, because the threads are joined below.
    for (int r = 0; r < kRegisters; ++r)
        connections.push_back(db().openSibling());
    std::atomic<int> paid = 0;
    std::atomic<int> failed = 0;
    std::vector<std::thread> registers;
    for (int r = 0; r < kRegisters; ++r)
        registers.emplace_back([&, r] {
            try {
                if (PayrollRepository(connections[r].get()).markPaid(draft, "Caja"))
                    ++paid;
            } catch (const std::exception&) {
                ++failed;
            }
        });
    for (std::thread& t : registers)
        t.join();
    EXPECT_EQ(paid, 1);
    // The register that comes second must be told false, not get an error such as a locked
    // database.
    EXPECT_EQ(failed, 0);
    ASSERT_EQ(expenses().size(), 1);
    EXPECT_EQ(expenses().first().method, "Transferencia");
    EXPECT_EQ(repo_.runs().first().expenseId, expenses().first().id);
}

TEST_P(PayrollRepositoryTest, DeletingARunTakesItsLinesAndItsExpense) {
    hire("Ana", 10000);
    const PayrollRun paid = repo_.save(repo_.draftFor(), "Efectivo", true, "octubre", "Luis");
    const PayrollRun draft = repo_.save(repo_.draftFor(), "Efectivo", false, "noviembre", "Luis");
    // An expense that belongs to no run, to show that deleting runs leaves others alone.
    Expense rent;
    rent.date = kNow;
    rent.description = "Renta";
    rent.amount = 5000;
    ExpenseRepository().create(rent);

    repo_.deleteRun(paid);
    EXPECT_EQ(count("payroll_runs"), 1);
    EXPECT_EQ(repo_.itemsOf(*paid.id).size(), 0);
    EXPECT_EQ(repo_.itemsOf(*draft.id).size(), 1);
    ASSERT_EQ(expenses().size(), 1);
    EXPECT_EQ(expenses().first().description, "Renta");

    PayrollRun unsaved = draft;
    unsaved.id.reset();
    // Without an id nothing is deleted, and the stored draft is still there.
    repo_.deleteRun(unsaved);
    EXPECT_EQ(count("payroll_runs"), 1);

    ASSERT_TRUE(repo_.markPaid(draft, "Marta"));
    // This copy carries no expense id, so the expense has to be found from the stored run;
    // otherwise it would be left behind.
    repo_.deleteRun(draft);  // the copy from before it was paid
    EXPECT_EQ(count("payroll_runs"), 0);
    ASSERT_EQ(expenses().size(), 1);
    EXPECT_EQ(expenses().first().description, "Renta");
}

TEST_P(PayrollRepositoryTest, AnEmployeeInAPastRunIsOnlyDeactivated) {
    const qint64 inRun = hire("Ana", 10000);
    // Hired as inactive, so the draft passes this employee over and no run mentions them.
    const qint64 never = hire("Beto", 8000, Employee::kMonthly, false);
    repo_.save(repo_.draftFor(), "Efectivo", false, "octubre", "");

    // False means the employee was kept and deactivated, true that the row is gone. A line in a
    // draft run is enough to keep one.
    EXPECT_FALSE(repo_.deleteEmployee(inRun));
    EXPECT_TRUE(repo_.deleteEmployee(never));
    const QList<Employee> left = repo_.employees();
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left[0].id, inRun);
    EXPECT_FALSE(left[0].active);
    EXPECT_TRUE(repo_.employees(true).isEmpty());
}

TEST_P(PayrollRepositoryTest, EmployeesListTheActiveFirstEachByName) {
    hire("Zoe", 1);
    hire("Ana", 1, Employee::kMonthly, false);
    hire("Mario", 1);
    // Ana would come first by name but is inactive, so Mario leads the list.
    Employee edited = repo_.employees().first();  // Mario
    edited.phone = "9999-0000";
    edited.frequency = Employee::kWeekly;
    repo_.updateEmployee(edited);

    QStringList names;
    for (const Employee& e : repo_.employees())
        names << e.name;
    EXPECT_EQ(names, (QStringList{"Mario", "Zoe", "Ana"}));
    EXPECT_EQ(repo_.employees(true).size(), 2);
    const Employee back = repo_.employees().first();
    EXPECT_EQ(back.phone, "9999-0000");
    EXPECT_EQ(back.frequency, "semanal");
    // The employee record does not carry these two columns. Their values, 1.25 and 44, must
    // survive the update instead of being cleared by it.
    const Rows kept =
        db().rawQuery("SELECT overtime_rate, weekly_hours FROM employees WHERE id = ?", {*back.id});
    EXPECT_DOUBLE_EQ(kept.first().toDouble("overtime_rate"), 1.25);
    EXPECT_DOUBLE_EQ(kept.first().toDouble("weekly_hours"), 44);
}

}  // namespace
