/*
 * Exercises the work-shift repository against the fixture's database: clocking in and out, hand
 * edits, range queries and productivity. The tests call the repository, then check the shift it
 * returns, what a later query reads back and the wording of the activity log. Sales and returns
 * are written straight into their tables where exact figures matter; the last test creates them
 * through SaleRepository instead, so both sides of the comparison come from real code. Times are
 * built on one fixed day, which keeps results independent of the date the tests run on.
 */
#include "sales_fixture.h"

#include "core/date_time_text.h"
#include "core/user_error.h"
#include "data/cash/shift_repository.h"
#include "data/sales/sale_repository.h"
#include "db/app_exec.h"
#include "support/fixed_clock.h"

#include <gtest/gtest.h>

namespace {

const QDate kDay(2026, 3, 2);

// Gives a local time on kDay unless another day is passed; tests use the third argument only to
// place something outside the day.
QDateTime at(int hour, int minute = 0, const QDate& day = kDay) {
    return QDateTime(day, QTime(hour, minute));
}

class Shifts : public ::testing::Test {
protected:
    // Matches the whole description and the kind 'session', so an expected 1 checks the exact
    // wording, the kind and that it was logged a single time. Not to be confused with f.countOf,
    // which takes a table name.
    qint64 countOf(const QString& description) {
        return f.db()
            .rawQuery(
                "SELECT COUNT(*) AS n FROM activity_log WHERE description = ? "
                "AND kind = 'session'",
                {description})
            .first()
            .toInt("n");
    }
    // Builds the shift in memory only and sets no id. It has to go through repo.add to be stored;
    // passing it straight to fix stands for a shift that was never stored.
    Shift shift(std::optional<qint64> userId, const QString& name, const QDateTime& start,
                std::optional<QDateTime> end) {
        Shift s;
        s.userId = userId;
        s.userName = name;
        s.startedAt = start;
        s.endedAt = end;
        return s;
    }
    // The commission is a percentage, not a fraction: 10 on sales of 165 gives 16.50.
    qint64 addUser(const QString& name, double commission) {
        return f.db().insert("users", {{"name", name},
                                       {"username", name.toLower()},
                                       {"pin", "x"},
                                       {"commission_percent", commission}});
    }
    // A sale of one line, its total with ISV and the ISV in it, less a
    // discount given on the whole sale.
    qint64 addSale(qint64 userId, const QDateTime& date, double total, double tax,
                   bool voided = false, double saleDiscount = 0) {
        const qint64 id = f.db().insert(
            "sales", {{"reference", QString("V-%1").arg(++sales_)},
                      {"date", DateTimeText::isoLocal(date)},
                      {"user_id", userId},
                      {"discount", saleDiscount},
                      {"total", total - saleDiscount},
                      {"tax", tax},
                      {"voided_at", voided ? DateTimeText::isoLocal(date) : QString("")}});
        f.db().insert("sale_items", {{"sale_id", id},
                                     {"code", "A"},
                                     {"name", "A"},
                                     {"qty", 1},
                                     {"price", total},
                                     {"total", total},
                                     {"tax", tax}});
        return id;
    }
    // Writes the return and its line but leaves the sales row as it was, so a test can tell
    // whether a query subtracts returns by itself.
    void addReturn(qint64 saleId, const QDateTime& date, double total) {
        const qint64 id = f.db().insert("returns", {{"reference", "D-1"},
                                                    {"date", DateTimeText::isoLocal(date)},
                                                    {"sale_id", saleId},
                                                    {"total", total}});
        f.db().insert("return_items", {{"return_id", id},
                                       {"sale_id", saleId},
                                       {"code", "A"},
                                       {"name", "A"},
                                       {"qty", 1},
                                       {"price", total},
                                       {"total", total}});
    }

    // Members are built in this order, so the fixture is ready before the repository exists and
    // outlives it on the way down.
    SalesFixture f;
    ShiftRepository repo;
    int sales_ = 0;
};

}  // namespace

TEST_F(Shifts, ClockingInTwiceKeepsTheOpenShiftAndLogsOnce) {
    const Shift first = repo.clockIn(7, "Ana", at(8));
    // The later clock-in must hand back the stored shift and not move its start to 09:00, which
    // would cost the person an hour.
    const Shift second = repo.clockIn(7, "Ana", at(9));
    EXPECT_EQ(second, first);
    EXPECT_EQ(second.startedAt, at(8));
    EXPECT_FALSE(second.endedAt);
    EXPECT_EQ(f.countOf("shifts"), 1);
    EXPECT_EQ(countOf("Marcó entrada"), 1);
    EXPECT_EQ(repo.openFor(7), first);
    EXPECT_FALSE(repo.openFor(8));
    EXPECT_FALSE(repo.openFor(std::nullopt)) << "a shift with a user is not a no-user shift";
}

TEST_F(Shifts, ClockingOutClosesTheShiftAndLogsItsHours) {
    // The log is compared with its earlier size instead of with zero, so rows already written by
    // the setup don't matter.
    const qint64 entries = f.countOf("activity_log");
    EXPECT_FALSE(repo.clockOut(7, "Ana", at(9)));
    EXPECT_EQ(f.countOf("activity_log"), entries) << "nothing open, nothing logged";

    const Shift open = repo.clockIn(7, "Ana", at(8));
    const std::optional<Shift> closed = repo.clockOut(7, "Ana", at(15, 30));
    ASSERT_TRUE(closed);
    EXPECT_EQ(closed->id, open.id);
    EXPECT_EQ(closed->endedAt, at(15, 30));
    EXPECT_EQ(countOf("Marcó salida · 7 h 30 min"), 1);
    EXPECT_TRUE(repo.openNow().isEmpty());
    // Compares the whole shift, so what clockOut returns has to equal what is stored and not just
    // share its id.
    EXPECT_EQ(repo.forRange(at(0), at(23, 59)).first(), *closed);
}

TEST_F(Shifts, NoUserShiftsAreTheirOwnPerson) {
    repo.clockIn(std::nullopt, "", at(7));
    // Added second but started first: only sorting by start, not by insertion, puts Beto at the
    // front.
    repo.clockIn(3, "Beto", at(6));
    ASSERT_TRUE(repo.openFor(std::nullopt));
    EXPECT_FALSE(repo.openFor(std::nullopt)->userId);
    const QList<Shift> open = repo.openNow();
    ASSERT_EQ(open.size(), 2);
    EXPECT_EQ(open.first().userName, "Beto") << "oldest start first";
    // Closing with no user must match the null user itself and not work as a missing filter, which
    // could close Beto's shift as well.
    EXPECT_TRUE(repo.clockOut(std::nullopt, "", at(8)));
    EXPECT_TRUE(repo.openFor(3)) << "only the no-user shift was closed";
}

TEST_F(Shifts, ForRangeIncludesBothBoundsNewestFirst) {
    // The range tested is 08:00 to 13:00 and goes by each shift's start. The starts at 08:00 and
    // 13:00 sit on the bounds and are kept; the one at 13:01 is a minute past and left out.
    repo.add(shift(1, "Ana", at(8), at(12)), "Admin");
    repo.add(shift(2, "Beto", at(12), at(13)), "Admin");
    repo.add(shift(1, "Ana", at(13), at(14)), "Admin");
    repo.add(shift(1, "Ana", at(13, 1), std::nullopt), "Admin");
    QStringList starts;
    for (const Shift& s : repo.forRange(at(8), at(13)))
        starts << s.startedAt.toString("HH:mm") + u' ' + s.userName;
    EXPECT_EQ(starts, QStringList({"13:00 Ana", "12:00 Beto", "08:00 Ana"}));
    // The third argument narrows the range to one user; of the three shifts in it, only Beto's has
    // user 2.
    EXPECT_EQ(repo.forRange(at(8), at(13), 2).size(), 1);
}

TEST_F(Shifts, AddFixAndRemoveByHand) {
    repo.add(shift(4, "Caro", at(8), at(16)), "Admin");
    EXPECT_EQ(countOf("Agregó un turno de Caro · 8 h"), 1);
    // Read back from the database to get the stored shift with its id, which fix and remove need
    // to find the row.
    Shift stored = repo.forRange(at(0), at(23)).first();
    EXPECT_EQ(stored.editedBy, "Admin");

    // Changes the person as well as the end, so the log must use the new name and hours: 08:00 to
    // 12:15 is 4 h 15 min.
    stored.userId = 5;
    stored.userName = "Dani";
    stored.endedAt = at(12, 15);
    stored.note = "Salió temprano";
    repo.fix(stored, "Jefa");
    EXPECT_EQ(countOf("Corrigió el turno de Dani · 4 h 15 min"), 1);
    // The only difference expected after the fix is editedBy, which passes from Admin to whoever
    // made the correction.
    Shift expected = stored;
    expected.editedBy = "Jefa";
    EXPECT_EQ(repo.forRange(at(0), at(23)).first(), expected);

    repo.remove(expected, "Jefa");
    EXPECT_EQ(f.countOf("shifts"), 0);
    EXPECT_EQ(countOf("Eliminó el turno de Dani · 4 h 15 min"), 1) << "paid hours leave a trace";
    const qint64 entries = f.countOf("activity_log");
    repo.remove(expected, "Jefa");
    EXPECT_EQ(f.countOf("activity_log"), entries) << "nothing deleted, nothing logged";
    // Removing a missing shift is silently ignored, but fixing one throws, so a correction that
    // was not saved can't go unnoticed.
    EXPECT_THROW(repo.fix(stored, "Jefa"), UserError) << "no longer stored";
    EXPECT_THROW(repo.fix(shift(4, "Caro", at(8), at(9)), "Jefa"), UserError) << "never stored";
    EXPECT_EQ(f.countOf("activity_log"), entries);
}

TEST_F(Shifts, ForgottenFollowsTheOpenShiftsStart) {
    // The limit is 14 hours and must be passed: from 06:00, 20:00 is exactly 14 h and still fine,
    // 20:01 is not. A closed shift doesn't count as forgotten, even one of 17 hours.
    const Shift open = shift(1, "Ana", at(6), std::nullopt);
    EXPECT_FALSE(open.looksForgotten(at(20)));
    EXPECT_TRUE(open.looksForgotten(at(20, 1)));
    EXPECT_FALSE(shift(1, "Ana", at(6), at(23)).looksForgotten(at(23, 59)));
}

TEST_F(Shifts, ProductivityRelatesWhatEachSoldToPaidHours) {
    // Without shifts or sales in the range there are no rows at all.
    EXPECT_TRUE(repo.productivity(at(0), at(23, 59)).isEmpty());

    const qint64 ana = addUser("Ana", 10);
    const qint64 beto = addUser("Beto", 10);
    const qint64 caro = addUser("Caro", 10);
    repo.add(shift(beto, "Beto", at(9), std::nullopt), "Admin");
    repo.add(shift(ana, "Ana", at(8), at(10)), "Admin");
    // Same user under another name: both shifts must fall in one row by user id, giving 2 + 2 = 4
    // hours.
    repo.add(shift(ana, "Ana P.", at(11), at(13)), "Admin");
    repo.add(shift(caro, "Caro", at(8), at(10)), "Admin");
    repo.add(shift(std::nullopt, "Kiosco", at(14), at(15)), "Admin");
    // Both shifts without a user share one row. This one is added last but starts earliest, and
    // its blank name is shown as "Sin nombre" instead of "Kiosco".
    repo.add(shift(std::nullopt, "", at(7), at(8)), "Admin");

    const qint64 sold = addSale(ana, at(9), 115, 15);
    addSale(ana, at(10), 57.5, 7.5, false, 7.5);        // 50 after the sale's discount
    // The two sales of 1000 are far larger than the rest, so counting either by mistake would be
    // plain in the figures.
    addSale(ana, at(10), 1000, 0, true);                // voided
    addSale(ana, at(10, 0, kDay.addDays(1)), 1000, 0);  // outside the range
    addReturn(sold, at(12), 20);
    const qint64 caroSale = addSale(caro, at(9), 10, 0);
    // Returns more than the sale was worth: if returns were subtracted, Caro would show -20
    // instead of 10.
    addReturn(caroSale, at(9, 30), 30);

    const QList<ProductivityRow> rows = repo.productivity(at(0), at(23, 59));
    ASSERT_EQ(rows.size(), 4);

    // Rows come by sales per hour, highest first: Ana 165 / 4 = 41.25, Caro 10 / 2 = 5, the
    // no-user row 0, then Beto, who has no rate. Commission is 10 % of what was sold: 16.50, or
    // 4.125 an hour.
    EXPECT_EQ(rows[0].userId, ana);
    EXPECT_EQ(rows[0].name, "Ana") << "the oldest shift's name stays";
    EXPECT_EQ(rows[0].shifts, 2);
    EXPECT_DOUBLE_EQ(rows[0].hours, 4);
    EXPECT_FALSE(rows[0].hasOpen);
    EXPECT_DOUBLE_EQ(rows[0].sold, 165) << "115 + 57.50 − 7.50: the totals the history sums";
    EXPECT_DOUBLE_EQ(rows[0].commission, 16.5);
    EXPECT_DOUBLE_EQ(*rows[0].salesPerHour, 41.25);
    EXPECT_DOUBLE_EQ(*rows[0].commissionPerHour, 4.125);

    EXPECT_EQ(rows[1].userId, caro);
    EXPECT_DOUBLE_EQ(rows[1].sold, 10) << "a return leaves what was sold as the history shows it";
    EXPECT_DOUBLE_EQ(rows[1].commission, 1);
    EXPECT_DOUBLE_EQ(*rows[1].salesPerHour, 5);

    EXPECT_FALSE(rows[2].userId);
    EXPECT_EQ(rows[2].name, "Sin nombre");
    EXPECT_EQ(rows[2].shifts, 2);
    EXPECT_DOUBLE_EQ(rows[2].sold, 0);
    // Paid hours without sales give a rate of 0, while no paid hours, as in Beto's open shift
    // below, give no rate at all, which avoids dividing by zero.
    EXPECT_DOUBLE_EQ(*rows[2].salesPerHour, 0);

    EXPECT_EQ(rows[3].userId, beto) << "no paid hours go last";
    EXPECT_TRUE(rows[3].hasOpen);
    EXPECT_DOUBLE_EQ(rows[3].hours, 0);
    EXPECT_FALSE(rows[3].salesPerHour);
    EXPECT_FALSE(rows[3].commissionPerHour);

    // Both sides must come to 165 + 10 = 175, with the voided sale and the next day's left out of
    // each.
    const SalesTally history = SaleRepository().tally(at(0), QString(), at(23, 59));
    EXPECT_DOUBLE_EQ(rows[0].sold + rows[1].sold, history.total)
        << "everyone's sales add up to the history's total of the day";
}

TEST_F(Shifts, WhatAPersonSoldIsWhatTheHistorySumsOfTheirSales) {
    // The sales below are given no date, so the clock is fixed first, at noon of kDay, to place
    // them inside the range queried.
    const FixedClock clock(at(12));
    const qint64 ana = addUser("Ana", 0);
    repo.add(shift(ana, "Ana", at(8), at(16)), "Admin");
    SaleOptions options;
    options.userId = ana;
    options.discount = 12.35;
    options.tip = 5;
    SaleRepository sales;
    const Sale kept = sales.create(
        std::nullopt, {SalesFixture::line("A", 3, 33.33), SalesFixture::line("B", 1, 20, true)},
        options);
    // Created with the same options and then voided, so it would add to what Ana sold if voided
    // sales were counted.
    const Sale voided = sales.create(std::nullopt, {SalesFixture::line("C", 1, 85)}, options);
    sales.voidSale("error", *voided.id, ana, "Ana");
    const QDateTime from(kDay, QTime(0, 0));
    const QDateTime to(kDay, QTime(23, 59, 59, 999));
    const QList<ProductivityRow> rows = repo.productivity(from, to);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_DOUBLE_EQ(rows[0].sold, kept.total) << "discount, tip and ISV as the sale keeps them";
    EXPECT_DOUBLE_EQ(rows[0].sold, sales.tally(from, QString(), to).total);
}
