/*
 * Checks when a credit purchase falls due and from which moment it counts as overdue. Each test
 * writes a purchase through the fixture, reads it back from the repository's list and asks the row
 * with a term in days and a moment. The row's own due date goes first, and the term counted from
 * the purchase's moment stands in for it. The clock is set to a fixed Honduran time, so the
 * expected moments are exact.
 */
#include "payables_fixture.h"

#include "data/finance/payable_repository.h"

#include "support/honduras_clock.h"
#include "support/on_both_executors.h"

#include <gtest/gtest.h>

namespace {

const QDate kMay1(2024, 5, 1);
const QTime kTen(10, 0);

class PayableDueTest : public OnBothExecutors {
protected:
    // The one credit purchase of the company, read back as the list gives it.
    PayableRow onlyRow() {
        const QList<PayableRow> rows = PayableRepository().creditPurchases();
        EXPECT_EQ(rows.size(), 1);
        // value(0) gives a default row when the list is empty, so a failed size check does not end
        // in an index out of range.
        return rows.value(0);
    }

    // Declared before the fixture, so the time is already set when the company is built.
    HondurasClock clock{kMay1, kTen};
    PayablesFixture f;
};
INSTANTIATE_ON_BOTH_EXECUTORS(PayableDueTest);

}  // namespace

TEST_P(PayableDueTest, ADueDayIsLateFromMidnightAtTheStartOfTheNextDay) {
    // The expected midnights hold only at six hours behind UTC, so a wrong zone stops the test
    // here.
    ASSERT_EQ(clock.now().offsetFromUtc(), -6 * 3600);
    f.addPurchase(clock.now(), 500, 0, "credit", "2024-05-10");
    const PayableRow row = onlyRow();
    const int term = PayableRepository().defaultTermDays();
    EXPECT_EQ(row.dueDate(term), HondurasClock::at({2024, 5, 10}, {0, 0}));

    const struct {
        const char* label;
        QDateTime now;
        qint64 daysLate;
        bool overdue;
    } cases[] = {
        {"the due day's start", HondurasClock::at({2024, 5, 10}, {0, 0}), 0, false},
        {"the due day's last second", HondurasClock::at({2024, 5, 10}, {23, 59, 59}), 0, false},
        {"the next day's midnight", HondurasClock::at({2024, 5, 11}, {0, 0}), 1, true},
        {"three days on", HondurasClock::at({2024, 5, 13}, {12, 0}), 3, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(row.daysLate(term, c.now), c.daysLate) << c.label;
        EXPECT_EQ(row.isOverdue(term, c.now), c.overdue) << c.label;
    }
}

TEST_P(PayableDueTest, WithoutADueDateOfItsOwnThePurchaseIsDueAfterTheTerm) {
    f.addPurchase(clock.now(), 500);
    const PayableRow row = onlyRow();
    const int term = PayableRepository().defaultTermDays();
    ASSERT_EQ(term, 30);
    // May 1 at 10:00 plus 30 days is May 31 at 10:00. The hour is kept, so the purchase turns
    // overdue on June 1 at 10:00, one whole day later.
    EXPECT_EQ(row.dueDate(term), HondurasClock::at({2024, 5, 31}, kTen));
    EXPECT_FALSE(row.isOverdue(term, HondurasClock::at({2024, 6, 1}, {9, 59, 59})));
    EXPECT_TRUE(row.isOverdue(term, HondurasClock::at({2024, 6, 1}, kTen)));
    // The list reads the program's clock when no moment is given.
    clock.set({2024, 6, 1}, kTen);
    EXPECT_TRUE(row.isOverdue(term));
}

TEST_P(PayableDueTest, ADueDateThatIsNoDateFallsBackToTheTerm) {
    f.addPurchase(clock.now(), 500, 0, "credit", "31/12/2024");
    EXPECT_EQ(onlyRow().dueDate(30), HondurasClock::at({2024, 5, 31}, kTen));
}

TEST_P(PayableDueTest, TheStoredTermIsUsedWhenItIsAWholeNumber) {
    const struct {
        const char* label;
        QString stored;
        int term;
    } cases[] = {
        {"zero: due at once", "0", 0}, {"fifteen", "15", 15}, {"negative, used as it is", "-2", -2},
        {"not a number", "abc", 30},   {"empty", "", 30},
    };
    for (const auto& c : cases) {
        f.setTermDays(c.stored);
        EXPECT_EQ(PayableRepository().defaultTermDays(), c.term) << c.label;
    }

    f.addPurchase(clock.now(), 500);
    f.setTermDays("0");
    const int term = PayableRepository().defaultTermDays();
    const PayableRow row = onlyRow();
    // With a term of 0 the purchase is due the moment it is made, yet it is overdue only 24 hours
    // later.
    EXPECT_EQ(row.dueDate(term), clock.now());
    EXPECT_TRUE(row.isOverdue(term, clock.now().addSecs(24 * 3600)));
}

// Cutting towards zero makes 47 hours late one day, and 36 hours early -1 rather than -2. Anything
// under a day on either side gives 0.
TEST_P(PayableDueTest, DaysLateAreWholeDaysCutTowardsZero) {
    f.addPurchase(clock.now(), 500);
    const PayableRow row = onlyRow();
    const QDateTime due = row.dueDate(30);
    const struct {
        const char* label;
        qint64 secondsAfterDue;
        qint64 daysLate;
        bool overdue;
    } cases[] = {
        {"23 hours late", 23 * 3600, 0, false},    {"24 hours late", 24 * 3600, 1, true},
        {"47 hours late", 47 * 3600, 1, true},     {"due in 36 hours", -36 * 3600, -1, false},
        {"due in 12 hours", -12 * 3600, 0, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(row.daysLate(30, due.addSecs(c.secondsAfterDue)), c.daysLate) << c.label;
        EXPECT_EQ(row.isOverdue(30, due.addSecs(c.secondsAfterDue)), c.overdue) << c.label;
    }
}

TEST_P(PayableDueTest, OnlyWhatStillOwesMoreThanTheToleranceIsOverdue) {
    const QDateTime longAgo = HondurasClock::at({2024, 1, 1}, kTen);
    f.addPurchase(longAgo, 100, 99.995);
    const PayableRow row = onlyRow();
    EXPECT_NEAR(row.owed(), 0.005, 1e-9);
    // Due on January 31, the purchase is 91 days late on May 1, so the half cent owed is what
    // keeps it from being overdue.
    EXPECT_GT(row.daysLate(30, clock.now()), 0);
    EXPECT_FALSE(row.isOverdue(30, clock.now()));
}
