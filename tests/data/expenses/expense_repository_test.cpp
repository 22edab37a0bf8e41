/*
 * Exercises the expense repository against a temporary company: filters and totals, categories,
 * the link to a cash movement, and what is refused. Most cases write rows through `add`, which
 * calls `create` directly, and read them back through `list`, `totalForRange` or `byCategory`. The
 * last two go through `save`, which also registers the category and can write the cash movement,
 * and they check that these stand or fall together. Some cases write to the tables directly or add
 * a trigger, to reach states that the repository's own calls would not give.
 */
#include "data/finance/expense_repository.h"

#include "core/date_time_text.h"
#include "core/user_error.h"
#include "data/cash/register_repository.h"
#include "data/company/local_db.h"
#include "db/app_exec.h"
#include "db/db_error.h"
#include "support/on_both_executors.h"
#include "support/temp_company.h"

#include <gtest/gtest.h>

namespace {

const QDateTime kDay(QDate(2026, 10, 15), QTime(0, 0));

// Times all fall on one fixed day, so the cases do not depend on when they are run.
QDateTime at(int hour, int minute = 0, int second = 0, int ms = 0) {
    return QDateTime(kDay.date(), QTime(hour, minute, second, ms));
}

class ExpenseRepositoryTest : public OnBothExecutors {
protected:
    AppDb& db() { return LocalDb::instance().database(); }

    // Goes to `create`, which does not register the category, so a name given here need not appear
    // in `categories()`. The defaults are noon and Otros.
    qint64 add(const QString& description, double amount, const QDateTime& when = at(12),
               const QString& category = QStringLiteral("Otros")) {
        Expense e;
        e.date = when;
        e.description = description;
        e.amount = amount;
        e.category = category;
        return repo_.create(e);
    }

    // The default period has no bound at either end, and an empty search or category leaves that
    // condition out.
    static ExpenseRepository::Filter filter(const QString& search, const QString& category = {},
                                            const ExpenseRepository::Period& period = {}) {
        ExpenseRepository::Filter f;
        f.period = period;
        f.category = category;
        f.search = search;
        return f;
    }

    // Keeps the order of `list`, so the comparisons below check the sorting, latest first, as well
    // as the filter.
    QStringList descriptions(const ExpenseRepository::Filter& f) {
        QStringList found;
        for (const Expense& e : repo_.list(f))
            found << e.description;
        return found;
    }

    qint64 count(const QString& table) {
        return db()
            .rawQuery(QStringLiteral("SELECT COUNT(*) AS n FROM ") + table)
            .first()
            .toInt(QStringLiteral("n"));
    }

    // Members are built in the order they are declared: the company is there before the repository
    // and is taken down after it.
    TempCompany company_;
    ExpenseRepository repo_;
};

INSTANTIATE_ON_BOTH_EXECUTORS(ExpenseRepositoryTest);

// SUM over no rows is NULL in SQL, so the repository has to turn that into 0, with and without
// bounds.
TEST_P(ExpenseRepositoryTest, AnEmptyBookSumsToNothingForAnyPeriod) {
    for (const ExpenseRepository::Period& period :
         {ExpenseRepository::Period{}, ExpenseRepository::Period{at(0), at(23)}}) {
        EXPECT_EQ(repo_.totalForRange(period), 0);
        EXPECT_TRUE(repo_.byCategory(period).isEmpty());
        EXPECT_TRUE(repo_.list(filter({}, {}, period)).isEmpty());
    }
}

TEST_P(ExpenseRepositoryTest, BothBoundsAreInclusive) {
    const QDateTime from = at(8);
    const QDateTime to = at(17, 59, 59, 999);
    // The outer two expenses miss the period by one millisecond. Each amount is a different power
    // of ten, so a total tells which rows were counted: 110 is the two on the bounds, 1110 adds
    // the later one and 111 the earlier one.
    add("antes", 1, from.addMSecs(-1));
    add("en el inicio", 10, from);
    add("en el final", 100, to);
    add("después", 1000, to.addMSecs(1));
    const ExpenseRepository::Period period{from, to};

    EXPECT_EQ(descriptions(filter({}, {}, period)), (QStringList{"en el final", "en el inicio"}));
    EXPECT_DOUBLE_EQ(repo_.totalForRange(period), 110);
    EXPECT_DOUBLE_EQ(repo_.totalForRange({from, std::nullopt}), 1110);
    EXPECT_DOUBLE_EQ(repo_.totalForRange({std::nullopt, to}), 111);
    ASSERT_EQ(repo_.byCategory(period).size(), 1);
    EXPECT_EQ(repo_.byCategory(period).first().count, 2);
}

TEST_P(ExpenseRepositoryTest, SearchMatchesFourColumnsAndKeepsWildcardsLiteral) {
    add("Recibo de AGUA", 1, at(9), "Servicios básicos");
    add("Pago mensual", 1, at(10), "Servicio de agua");
    add("Recibo de ENERGÍA", 1, at(11), "Servicios básicos");
    // These pairs differ just where a LIKE wildcard would match: an unescaped "50%" would also
    // find "Descuento 500", and "a_l" would also find "cuentaXluz".
    add("Descuento 50%", 1, at(12));
    add("Descuento 500", 1, at(13));
    add("cuenta_luz", 1, at(14));
    add("cuentaXluz", 1, at(15));
    // This expense has its supplier and its reference filled in, so the searches for those two
    // columns have something to find.
    Expense paidTo;
    paidTo.date = at(16);
    paidTo.description = "Flete";
    paidTo.supplierName = "Transportes Ramírez";
    paidTo.reference = "CHQ-7781";
    repo_.create(paidTo);

    // "agua" is found in one row's description and in another's category, with or without blanks
    // around it. Case is ignored for plain ASCII letters alone, as in SQLite's LIKE: "chq-77"
    // finds CHQ-7781, but "energía" does not find ENERGÍA, because í and Í count as different
    // letters.
    const struct Case {
        const char* search;
        QStringList found;
    } cases[] = {
        {"agua", {"Pago mensual", "Recibo de AGUA"}},
        {"  agua  ", {"Pago mensual", "Recibo de AGUA"}},
        {"energía", {}},
        {"ENERGÍA", {"Recibo de ENERGÍA"}},
        {"50%", {"Descuento 50%"}},
        {"a_l", {"cuenta_luz"}},
        {"RAMÍREZ", {}},
        {"ramírez", {"Flete"}},
        {"chq-77", {"Flete"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(descriptions(filter(QString::fromUtf8(c.search))), c.found) << c.search;
}

TEST_P(ExpenseRepositoryTest, BlankSearchAndEmptyCategoryFilterNothing) {
    add("uno", 1, at(9), "Papelería");
    add("dos", 2, at(10), "Transporte");
    EXPECT_EQ(descriptions(filter(QStringLiteral("   "), QString())), (QStringList{"dos", "uno"}));
    EXPECT_EQ(descriptions(filter({}, QStringLiteral("Papelería"))), (QStringList{"uno"}));
    // Unlike the search, the category filter compares the exact name, capitals included.
    EXPECT_TRUE(descriptions(filter({}, QStringLiteral("papelería"))).isEmpty());
}

// Two expenses share a time, so the id decides between them; the one at 9:00 still comes last
// although it was added last.
TEST_P(ExpenseRepositoryTest, TheSameMomentListsTheLaterIdFirst) {
    const qint64 first = add("primero", 1, at(10));
    const qint64 second = add("segundo", 1, at(10));
    add("anterior", 1, at(9));
    const QList<Expense> listed = repo_.list();
    ASSERT_EQ(listed.size(), 3);
    EXPECT_EQ(listed[0].id, second);
    EXPECT_EQ(listed[1].id, first);
    EXPECT_EQ(listed[2].description, "anterior");
}

TEST_P(ExpenseRepositoryTest, EnsureCategoryRegistersTheTrimmedNameOnce) {
    const qint64 before = count("expense_categories");
    EXPECT_EQ(repo_.ensureCategory("  Seguridad  "), "Seguridad");
    EXPECT_EQ(repo_.ensureCategory("Seguridad"), "Seguridad");
    EXPECT_EQ(count("expense_categories"), before + 1);
    // A blank name falls back to Otros. That name and Planilla are already in a new company's
    // list, so Seguridad accounts for the single row added.
    EXPECT_EQ(repo_.ensureCategory(""), "Otros");
    EXPECT_EQ(repo_.ensureCategory("   "), "Otros");
    EXPECT_EQ(repo_.ensureCategory("Planilla"), "Planilla");
    EXPECT_EQ(count("expense_categories"), before + 1);
    EXPECT_TRUE(repo_.categories().contains("Seguridad"));
}

// A new company starts with these nine categories, before any expense is saved.
TEST_P(ExpenseRepositoryTest, CategoriesComeInTheEnginesTextOrder) {
    EXPECT_EQ(repo_.categories(),
              (QStringList{"Impuestos", "Mantenimiento", "Otros", "Papelería", "Planilla",
                           "Publicidad", "Renta / Alquiler", "Servicios básicos", "Transporte"}));
}

// Capitals matter when grouping: Otros adds up to 10 + 5 = 15 and otros stays apart with 40. A
// category that was never registered gets its total too.
TEST_P(ExpenseRepositoryTest, TotalsGroupByTheExactNameLargestFirst) {
    add("a", 10, at(9), "Otros");
    add("b", 5, at(10), "Otros");
    add("c", 40, at(11), "otros");
    add("d", 7, at(12), "Vigilancia");  // never registered
    const QList<ExpenseCategoryTotal> totals = repo_.byCategory();
    ASSERT_EQ(totals.size(), 3);
    EXPECT_EQ(totals[0].category, "otros");
    EXPECT_DOUBLE_EQ(totals[0].total, 40);
    EXPECT_EQ(totals[1].category, "Otros");
    EXPECT_EQ(totals[1].count, 2);
    EXPECT_DOUBLE_EQ(totals[1].total, 15);
    EXPECT_EQ(totals[2].category, "Vigilancia");
    EXPECT_DOUBLE_EQ(repo_.totalForRange(), 62);
    EXPECT_EQ(descriptions(filter({}, QStringLiteral("Vigilancia"))), (QStringList{"d"}));
}

TEST_P(ExpenseRepositoryTest, AnExpenseFromTheRegisterKeepsItsMovementThroughUpdateAndDelete) {
    // The movement is inserted straight into its table, which gives the expense a real id to point
    // to without opening a register.
    const qint64 movement =
        db().insert(QStringLiteral("cash_movements"),
                    {{"date", DateTimeText::isoLocal(at(9))}, {"amount", 250.0}, {"note", "Agua"}});
    Expense e;
    e.date = at(9);
    e.category = "Servicios básicos";
    e.description = "Agua";
    e.amount = 250;
    e.method = "Efectivo";
    e.cashMovementId = movement;
    e.userName = "Ana";
    e.id = repo_.create(e);

    // `e` still carries the movement and the user, so the update must store the new amount and
    // note without losing either.
    e.amount = 260;
    e.note = "corregido";
    repo_.update(e);
    const Expense stored = repo_.list().first();
    EXPECT_EQ(stored.cashMovementId, movement);
    EXPECT_EQ(stored.userName, "Ana");
    EXPECT_DOUBLE_EQ(stored.amount, 260);
    EXPECT_EQ(stored.note, "corregido");
    EXPECT_EQ(stored.date, at(9));

    // An update without an id must change nothing: the total stays 260 instead of dropping to 1.
    Expense unsaved = e;
    unsaved.id.reset();
    unsaved.amount = 1;
    repo_.update(unsaved);
    EXPECT_DOUBLE_EQ(repo_.totalForRange(), 260);

    repo_.remove(*e.id);
    EXPECT_TRUE(repo_.list().isEmpty());
    // Deleting the expense does not delete the cash movement it pointed to.
    EXPECT_EQ(count("cash_movements"), 1);
}

// The limit lies between 99,999,999.99, which is accepted, and 100,000,000, which is refused. It
// holds for negative amounts as well, and for `update` as for `create`; the refused update leaves
// the stored amount as it was.
TEST_P(ExpenseRepositoryTest, AnAmountBeyondTheBooksIsRefusedAndNothingChanges) {
    Expense e;
    e.date = at(9);
    e.amount = 100'000'000;
    EXPECT_THROW(repo_.create(e), UserError);
    EXPECT_TRUE(repo_.list().isEmpty());
    e.amount = 99'999'999.99;
    e.id = repo_.create(e);
    e.amount = -100'000'000;
    EXPECT_THROW(repo_.update(e), UserError);
    EXPECT_DOUBLE_EQ(repo_.totalForRange(), 99'999'999.99);
}

TEST_P(ExpenseRepositoryTest, AStoredDateThatIsNoDateFailsTheWholeList) {
    add("bien", 1);
    // Written directly to the table to get in a date that is not one. The good row next to it must
    // not be listed alone: the whole call raises an error, so the bad row is not quietly dropped.
    db().insert(QStringLiteral("expenses"), {{"date", "ayer"}, {"amount", 1.0}});
    EXPECT_THROW(repo_.list(), DbError);
}

TEST_P(ExpenseRepositoryTest, SavingFromTheRegisterWritesTheMovementAndAnEditLeavesIt) {
    const RegisterRepository registers;
    const CashRegister open = registers.open(std::nullopt, "Ana", 500);
    Expense e;
    e.date = at(9);
    // The blanks around the name are trimmed before the category is registered.
    e.category = " Seguridad ";
    e.description = "Vigilante";
    e.amount = 150;
    const Expense saved = repo_.save(e, true, std::nullopt);
    ASSERT_TRUE(saved.id && saved.cashMovementId);
    EXPECT_TRUE(repo_.categories().contains("Seguridad"));
    // The register opened with 500 and the expense took 150 out, which leaves 350.
    EXPECT_DOUBLE_EQ(registers.expectedCash(open), 350);

    // `saved` has an id and a movement, so this second save is an edit. Even with the register
    // flag on, it writes no new movement and does not adjust the old one: the expected cash stays
    // 350 although the amount went from 150 to 90.
    Expense edited = saved;
    edited.amount = 90;
    edited.category = "Vigilancia";
    repo_.save(edited, true, std::nullopt);
    EXPECT_EQ(repo_.list().first().cashMovementId, saved.cashMovementId);
    EXPECT_TRUE(repo_.categories().contains("Vigilancia"));
    EXPECT_EQ(count("cash_movements"), 1);
    EXPECT_DOUBLE_EQ(registers.expectedCash(open), 350);

    // Copied from `e`, which never received an id, so this is a new expense. With the flag off it
    // writes no cash movement, and the count stays at 1.
    Expense byTransfer = e;
    byTransfer.method = "Transferencia";
    EXPECT_TRUE(repo_.save(byTransfer, false, std::nullopt).id);
    EXPECT_EQ(count("cash_movements"), 1);
}

TEST_P(ExpenseRepositoryTest, AFailedSaveLeavesNeitherItsCategoryNorItsMovement) {
    RegisterRepository().open(std::nullopt, "Ana", 500);
    const qint64 kept = add("guardado", 10);
    // The trigger's name is fixed, so the first one has to be dropped before `refuse` is called
    // again.
    const auto refuse = [this](const char* event) {
        db().execute(QStringLiteral("CREATE TRIGGER refuse BEFORE %1 ON expenses BEGIN "
                                    "SELECT RAISE(ABORT, 'rechazado'); END")
                         .arg(QString::fromLatin1(event)));
    };
    // Refusing the insert into `expenses` fails the save at the expense itself, so a category or a
    // movement written for it has to be undone.
    refuse("INSERT");
    Expense e;
    e.date = at(9);
    e.category = "Nueva";
    e.amount = 40;
    EXPECT_THROW(repo_.save(e, true, std::nullopt), DbError);
    db().execute(QStringLiteral("DROP TRIGGER refuse"));
    refuse("UPDATE");
    // With the id of a stored row the save becomes an update, which the second trigger refuses.
    e.id = kept;
    EXPECT_THROW(repo_.save(e, false, std::nullopt), DbError);
    // Checked once after both failures: no new category, no movement, and just the expense added
    // at the start.
    EXPECT_FALSE(repo_.categories().contains("Nueva"));
    EXPECT_EQ(count("cash_movements"), 0);
    EXPECT_EQ(count("expenses"), 1);
}

}  // namespace
