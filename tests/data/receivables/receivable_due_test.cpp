/*
 * Checks when a credit sale falls due, how late it is, whose name it carries and in what order the
 * list shows it. The due date comes from the customer's own term or, failing that, from the
 * general one, which the tests read from the repository and pass to the row. The clock is stopped
 * at ten in the morning of May 1, so the expected dates can be written out in full.
 */
#include "receivables_fixture.h"

#include "data/finance/receivable_repository.h"
#include "db/app_exec.h"

#include "support/honduras_clock.h"
#include "support/on_both_executors.h"

#include <gtest/gtest.h>

namespace {

const QDate kMay1(2024, 5, 1);
const QTime kTen(10, 0);

class ReceivableDueTest : public OnBothExecutors {
protected:
    QList<ReceivableRow> listed() { return ReceivableRepository().creditSales(); }

    // The one credit sale of the company, read back as the list gives it.
    ReceivableRow onlyRow() {
        const QList<ReceivableRow> rows = listed();
        EXPECT_EQ(rows.size(), 1);
        return rows.value(0);
    }

    HondurasClock clock{kMay1, kTen};
    ReceivablesFixture f;
};
INSTANTIATE_ON_BOTH_EXECUTORS(ReceivableDueTest);

}  // namespace

// The first check has to run before the loop, while no term is stored. A stored 0 is kept as a
// real term of no days, whereas text that is not a whole number falls back to 30; "7.5" is not cut
// to 7.
TEST_P(ReceivableDueTest, TheGeneralTermIsTheStoredWholeNumberOrThirtyDays) {
    EXPECT_EQ(ReceivableRepository().defaultTermDays(), 30) << "never stored";
    const struct {
        const char* label;
        QString stored;
        int term;
    } cases[] = {
        {"forty-five", "45", 45}, {"zero", "0", 0},          {"not a number", "abc", 30},
        {"empty", "", 30},        {"a fraction", "7.5", 30},
    };
    for (const auto& c : cases) {
        f.setCreditDays(c.stored);
        EXPECT_EQ(ReceivableRepository().defaultTermDays(), c.term) << c.label;
    }
}

// For a customer, 0 days means no term of their own, unlike a stored general term of 0. From May
// 1, 15 days lead to May 16 and 45 days to June 15, at the same hour.
TEST_P(ReceivableDueTest, TheCustomersOwnTermWinsOverTheGeneralOneAndTheTimeOfDayIsKept) {
    f.setCreditDays("45");
    const int term = ReceivableRepository().defaultTermDays();
    const struct {
        const char* label;
        std::optional<int> customerDays;
        QDateTime due;
    } cases[] = {
        {"a customer of 15 days", 15, HondurasClock::at({2024, 5, 16}, kTen)},
        {"a customer of 0 days takes the general term", 0, HondurasClock::at({2024, 6, 15}, kTen)},
        {"no customer takes the general term", std::nullopt,
         HondurasClock::at({2024, 6, 15}, kTen)},
    };
    for (const auto& c : cases) {
        const std::optional<qint64> customer =
            c.customerDays ? std::optional(f.addCustomer("Ana", *c.customerDays)) : std::nullopt;
        const qint64 id = f.addSale(clock.now(), 100, 0, customer);
        const ReceivableRow row = onlyRow();
        EXPECT_EQ(row.custDays, c.customerDays.value_or(0)) << c.label;
        EXPECT_EQ(row.dueDate(term), c.due) << c.label;
        // onlyRow expects a single credit sale, so each case removes its own before the next.
        f.db().remove(QStringLiteral("sales"), QStringLiteral("id = ?"), {id});
    }
}

TEST_P(ReceivableDueTest, TheWholeThirtyDaysApplyWhenNoTermWasEverStored) {
    f.addSale(clock.now(), 100, 0, f.addCustomer("Ana", 0));
    const int term = ReceivableRepository().defaultTermDays();
    EXPECT_EQ(onlyRow().dueDate(term), HondurasClock::at({2024, 5, 31}, kTen));
}

// The name written on the sale is not shown: without a customer id the row takes the generic name.
TEST_P(ReceivableDueTest, ASaleWithoutARegisteredCustomerIsTheFinalConsumer) {
    f.addSale(clock.now(), 100, 0, std::nullopt, "credit", "Pedro de paso");
    const ReceivableRow row = onlyRow();
    EXPECT_EQ(row.customerName, "Consumidor Final");
    EXPECT_EQ(row.customerPhone, "");
    EXPECT_EQ(row.custDays, 0);
    EXPECT_FALSE(row.customerId.has_value());
}

// The name comes from the customer's present record, not from the copy on the sale. Once that
// record is deleted the row falls back to the generic name but keeps the stored id. The sales are
// a minute apart so that their order in the list is certain.
TEST_P(ReceivableDueTest, TheCustomerIsNamedAsRegisteredNowWithPhoneAndId) {
    const qint64 customer = f.addCustomer("Juan Pérez", 10, "9999-0000");
    const qint64 gone = f.addCustomer("Marta Ruiz");
    f.addSale(clock.now(), 100, 0, customer, "credit", "Juan Pérez");
    f.addSale(clock.now().addSecs(60), 200, 0, gone, "credit", "Marta Ruiz");
    f.renameCustomer(customer, "Juan Carlos Pérez");
    f.db().remove(QStringLiteral("customers"), QStringLiteral("id = ?"), {gone});

    const QList<ReceivableRow> rows = listed();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].customerName, "Juan Carlos Pérez");
    EXPECT_EQ(rows[0].customerPhone, "9999-0000");
    EXPECT_EQ(rows[0].customerId, customer);
    EXPECT_EQ(rows[1].customerName, "Consumidor Final") << "its customer row is gone";
    EXPECT_EQ(rows[1].customerId, gone);
}

// Cutting towards zero makes 47 hours late 1 day and 36 hours early -1, where rounding down would
// give -2. A sale becomes overdue after one full day, so 23 hours late is not enough.
TEST_P(ReceivableDueTest, DaysLateAreWholeDaysOf24HoursCutTowardsZero) {
    f.addSale(clock.now(), 500, 100);
    const ReceivableRow row = onlyRow();
    const QDateTime due = row.dueDate(30);
    const struct {
        const char* label;
        qint64 secondsAfterDue;
        qint64 daysLate;
        bool overdue;
    } cases[] = {
        {"23 hours late", 23 * 3600, 0, false},     {"24 hours late", 24 * 3600, 1, true},
        {"47 hours late", 47 * 3600, 1, true},      {"due in 12 hours", -12 * 3600, 0, false},
        {"due in 36 hours", -36 * 3600, -1, false},
    };
    for (const auto& c : cases) {
        const QDateTime now = due.addSecs(c.secondsAfterDue);
        EXPECT_EQ(row.daysLate(30, now), c.daysLate) << c.label;
        EXPECT_EQ(row.isOverdue(30, now), c.overdue) << c.label;
    }
    // Without a moment the program's clock is read.
    clock.set({2024, 6, 1}, kTen);
    EXPECT_EQ(row.daysLate(30), 1);
    EXPECT_TRUE(row.isOverdue(30));
}

// The sale fell due on January 31 and is months late by May 1, so the half cent still owed is the
// reason it is not overdue.
TEST_P(ReceivableDueTest, OnlyWhatStillOwesMoreThanTheToleranceIsOverdue) {
    f.addSale(HondurasClock::at({2024, 1, 1}, kTen), 100, 99.995);
    const ReceivableRow row = onlyRow();
    EXPECT_NEAR(row.owed(), 0.005, 1e-9);
    EXPECT_GT(row.daysLate(30, clock.now()), 0);
    EXPECT_FALSE(row.isOverdue(30, clock.now()));
}

// The sales are added out of date order, so the expected order cannot come from their ids. Being
// listed depends on the credit status, not on the balance: the sale with 200 paid of 200 appears,
// the one marked paid does not.
TEST_P(ReceivableDueTest, EveryCreditSaleIsListedOldestFirstAlsoOneOwingNothing) {
    const qint64 later = f.addSale(clock.now(), 300, 0);
    const qint64 settledToZero = f.addSale(clock.now().addDays(-3), 200, 200);
    f.addSale(clock.now().addDays(-5), 100, 100, std::nullopt, "paid");
    const qint64 oldest = f.addSale(clock.now().addDays(-9), 400, 50);

    QList<qint64> ids;
    for (const ReceivableRow& row : listed())
        ids << *row.sale.id;
    EXPECT_EQ(ids, (QList<qint64>{oldest, settledToZero, later}));
    EXPECT_EQ(listed()[1].owed(), 0);
    EXPECT_EQ(listed()[0].owed(), 350);
}
