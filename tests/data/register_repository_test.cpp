/*
 * Exercises the life of a cash register: opening, movements, summary, closing and the daily close.
 * Tests mix calls to the repository with rows inserted straight into the tables, which lets them
 * set dates and states that the repository would stamp or refuse itself. Where minutes or the
 * calendar day matter, a FixedClock stands in for the time. The expected activity texts and
 * messages are compared word for word, so a change of wording in the repository shows up here.
 */
#include "sales_fixture.h"

#include "core/clock.h"
#include "core/date_time_text.h"
#include "core/money.h"
#include "core/user_error.h"
#include "data/cash/register_repository.h"
#include "data/sales/sale_options.h"
#include "data/sales/sale_repository.h"
#include "db/app_exec.h"

#include <QTime>

#include "support/fixed_clock.h"
#include "support/message_of.h"

#include "support/on_both_executors.h"

#include <gtest/gtest.h>

namespace {

QString iso(const QDateTime& moment) {
    return DateTimeText::isoLocal(moment);
}

// The table name picks the parent column: sale_id for sale_payments, purchase_id for anything
// else. The parent is fixed at id 1 without being inserted here; the summary test adds no sale of
// its own, and its payments still count.
void addPayment(AppDb& db, const QString& table, const QString& method, double amount,
                const QDateTime& date) {
    db.insert(table, {{table == "sale_payments" ? "sale_id" : "purchase_id", qint64(1)},
                      {"date", iso(date)},
                      {"method", method},
                      {"amount", amount}});
}

// A closed register of a cashier with the given difference, opened at the moment.
void addClosed(AppDb& db, const QString& cajero, std::optional<double> difference,
               const QDateTime& opened = Clock::now()) {
    // A missing difference goes in as null, which is not the same as a register that closed exact.
    // The opening cash of 100 is what the daily close later reports as its opening total.
    db.insert("cash_registers", {{"user_name", cajero},
                                 {"opened_at", iso(opened)},
                                 {"opening_cash", 100.0},
                                 {"status", "closed"},
                                 {"counted_cash", 100.0},
                                 {"difference", difference ? QVariant(*difference) : QVariant()}});
}

}  // namespace

// Each TEST_P below runs once per executor, so both have to give the same figures and texts.
ON_BOTH_EXECUTORS(RegisterRepositoryTest);
ON_BOTH_EXECUTORS(DailyCloseTest);

TEST_P(RegisterRepositoryTest, OpensOnceAndRefusesANegativeFloat) {
    SalesFixture f;
    RegisterRepository repo;
    EXPECT_FALSE(repo.hasOpen());
    // One cent below zero is already refused.
    EXPECT_EQ(messageOf([&] { repo.open(1, "Ana", -0.01); }),
              "El fondo de cambio no puede ser negativo.");
    // A reason made of blanks is stored as empty, and without a schedule the log line ends after
    // the float.
    const CashRegister opened = repo.open(1, "Ana", 500, std::nullopt, "   ");
    EXPECT_TRUE(opened.isOpen());
    EXPECT_FALSE(opened.llevaHorario());
    EXPECT_TRUE(opened.motivoApertura.isEmpty());
    EXPECT_EQ(f.lastActivity(), "Abrió la caja con 500.00 de fondo");
    EXPECT_EQ(messageOf([&] { repo.open(2, "Beto", 100); }), "Ya hay una caja abierta.");
    EXPECT_EQ(f.countOf("cash_registers"), 1);
    // Inserted directly because open() has just refused a second register. Two open rows can then
    // exist at once, and currentOpen has to choose between them.
    f.db().insert("cash_registers",
                  {{"opened_at", iso(Clock::now())}, {"status", "open"}, {"user_name", "Beto"}});
    EXPECT_EQ(repo.currentOpen()->userName, "Beto") << "the newest open register wins";
}

TEST_P(RegisterRepositoryTest, OpeningOutOfScheduleSaysByHowMuch) {
    // Seconds are dropped, not rounded: 08:25:59 is 25 minutes late. At 08:15:59 the delay is 15
    // whole minutes and goes unmentioned, while 16 minutes early is stated. An opening due at
    // 23:44 and made at 00:10 is judged against the evening before: 16 minutes to midnight plus 10
    // gives 26.
    const struct {
        QDateTime now;
        const char* opening;
        const char* closing;
        const char* logged;
    } cases[] = {
        {QDateTime(QDate(2026, 12, 16), QTime(8, 25, 59)), "08:00", "17:00",
         ", 25 minutos después de las 08:00 (tráfico)"},
        {QDateTime(QDate(2026, 12, 16), QTime(7, 44, 0)), "08:00", "17:00",
         ", 16 minutos antes de las 08:00 (tráfico)"},
        {QDateTime(QDate(2026, 12, 16), QTime(8, 15, 59)), "08:00", "17:00", " (tráfico)"},
        {QDateTime(QDate(2027, 1, 1), QTime(0, 10)), "23:44", "07:00",
         ", 26 minutos después de las 23:44 (tráfico)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.now.toString(Qt::ISODate).toStdString());
        // The time has to be fixed before open() runs, since openedAt is compared with it exactly
        // and the minutes in the log are counted from it.
        const FixedClock clock(c.now);
        SalesFixture f;
        const CashRegister opened = RegisterRepository().open(
            1, "Ana", 500, HorarioDeCaja(c.opening, c.closing), " tráfico ");
        EXPECT_EQ(opened.openedAt, c.now);
        EXPECT_EQ(opened.horaEsperadaApertura, c.opening);
        EXPECT_TRUE(opened.llevaHorario());
        // The reason was given as " tráfico " and is logged without its outer blanks.
        EXPECT_EQ(f.lastActivity(),
                  "Abrió la caja con 500.00 de fondo" + QString::fromUtf8(c.logged));
    }
}

TEST_P(RegisterRepositoryTest, SummaryCountsEverythingSinceTheOpening) {
    SalesFixture f;
    RegisterRepository repo;
    const CashRegister reg = repo.open(1, "Ana", 500);
    const RegisterSummary empty = repo.summary(reg);
    EXPECT_DOUBLE_EQ(empty.expected, 500);
    EXPECT_EQ(empty.salesCount, 0);
    // One second after the opening puts these payments inside the register's span, whereas the 50
    // dated a day earlier must stay out of it.
    const QDateTime later = reg.openedAt.addSecs(1);
    addPayment(f.db(), "sale_payments", "Efectivo", 200.10, later);
    addPayment(f.db(), "sale_payments", "Efectivo", 50, reg.openedAt.addDays(-1));
    addPayment(f.db(), "sale_payments", "Tarjeta", 80, later);
    addPayment(f.db(), "sale_payments", "Transferencia", 70, later);
    addPayment(f.db(), "sale_payments", "Cheque", 60, later);
    addPayment(f.db(), "purchase_payments", "Efectivo", 30, later);
    repo.addMovement(reg.id, "expense", "Limpieza", "Efectivo", "escoba", 20, 1);
    // This movement names no register and still counts as cash income: it falls after the opening.
    repo.addMovement(std::nullopt, "income", "Apartados", "Efectivo", "abono", 45, 1);
    // An expense by card leaves expensesCash at 20, because no cash left the drawer, yet it is
    // listed among the movements.
    repo.addMovement(reg.id, "expense", "Banco", "Tarjeta", "", 99, 1);
    EXPECT_EQ(messageOf([&] { repo.addMovement(reg.id, "expense", "", "Efectivo", "", 0, 1); }),
              "El monto debe ser mayor que cero.");
    const RegisterSummary s = repo.summary(reg);
    EXPECT_DOUBLE_EQ(s.cashSales, 200.10);
    EXPECT_DOUBLE_EQ(s.cardReceived, 80);
    EXPECT_DOUBLE_EQ(s.transferReceived, 70);
    EXPECT_DOUBLE_EQ(s.supplierCashOut, 30);
    EXPECT_DOUBLE_EQ(s.expensesCash, 20);
    EXPECT_DOUBLE_EQ(s.incomeCash, 45);
    // 500 float + 200.10 cash sales + 45 income − 30 to the supplier − 20 expense = 695.10. Card,
    // transfer and cheque amounts are not expected in the drawer.
    EXPECT_DOUBLE_EQ(s.expected, 695.10);
    // The three accepted movements are listed, newest first; the refused one of zero left no row.
    EXPECT_EQ(repo.movementsSince(reg.openedAt).size(), 3);
    EXPECT_EQ(repo.movementsSince(reg.openedAt).first().category, "Banco");
}

TEST_P(RegisterRepositoryTest, AVoidedSaleLeavesTheRegisterAndTheDayAlike) {
    // Noon keeps the opening, the sales and the daily close on one date, so a run near midnight
    // cannot split them.
    const FixedClock clock(QDateTime(QDate(2026, 3, 9), QTime(12, 0)));
    SalesFixture f;
    RegisterRepository repo;
    const CashRegister reg = repo.open(1, "Ana", 500);
    SaleRepository sales;
    SaleOptions card;
    card.paymentMethod = "Tarjeta";
    const Sale kept = sales.create(std::nullopt, {SalesFixture::line("A", 1, 100)});
    const Sale handedBack = sales.create(std::nullopt, {SalesFixture::line("B", 1, 85)});
    const Sale cardBack = sales.create(std::nullopt, {SalesFixture::line("C", 1, 40)}, card);
    // The sums below rest on these totals, so the test stops here if tax or rounding shifts them.
    ASSERT_DOUBLE_EQ(kept.total, 100);
    ASSERT_DOUBLE_EQ(handedBack.total, 85);
    sales.voidSale("El cliente lo devolvió", *handedBack.id, 1, "Ana");
    sales.voidSale("Cobro equivocado", *cardBack.id, 1, "Ana");

    // Expected cash is 500 + 100 = 600. The voided 85 in cash and 40 by card both drop out, though
    // neither void added a movement by hand.
    const RegisterSummary s = repo.summary(reg);
    EXPECT_DOUBLE_EQ(s.cashSales, 100);
    EXPECT_DOUBLE_EQ(s.cardReceived, 0);
    EXPECT_EQ(s.salesCount, 1);
    EXPECT_DOUBLE_EQ(s.expected, 600) << "the float and the one sale kept";
    const DailyClose day = repo.dailyClose(clock.now());
    EXPECT_DOUBLE_EQ(day.cashReceived, s.cashSales);
    EXPECT_DOUBLE_EQ(day.cardReceived, 0);
    EXPECT_DOUBLE_EQ(day.sales.sold, 100);
    EXPECT_EQ(day.sales.count, 1);
    // Voiding does not delete payments: three rows remain, so the sums have to leave them out by
    // looking at the sale they belong to.
    EXPECT_EQ(f.countOf("sale_payments"), 3) << "the voided sales keep their stored payments";
    EXPECT_EQ(repo.salesCount(reg.openedAt), 1);

    const CashRegister closed = repo.close(reg, 600, "", "");
    EXPECT_DOUBLE_EQ(*closed.expectedCash, 600);
    EXPECT_DOUBLE_EQ(*closed.difference, 0) << "handing the 85 back closes exact";
}

TEST_P(RegisterRepositoryTest, CloseStoresTheCutOnceWithItsVerdict) {
    // The count is rounded to cents before it is judged: 1500.004 becomes 1500.00 and is exact,
    // 1500.01 is one cent over, and 1480 is 20.00 short.
    const struct {
        double counted;
        const char* verdict;
    } cases[] = {{1500.004, " (cuadrada)"}, {1500.01, " (sobró 0.01)"}, {1480, " (faltó 20.00)"}};
    for (const auto& c : cases) {
        SalesFixture f;
        RegisterRepository repo;
        const CashRegister reg = repo.open(1, "Ana", 1500);
        const CashRegister closed = repo.close(reg, c.counted, " nota ", "  ");
        EXPECT_FALSE(closed.isOpen());
        EXPECT_DOUBLE_EQ(*closed.expectedCash, 1500);
        // The note keeps its outer blanks, while the blank reason passed beside it adds no
        // parentheses to the log line.
        EXPECT_EQ(closed.note, " nota ");
        EXPECT_EQ(f.lastActivity(), QStringLiteral("Cerró la caja: contó %1 de 1500.00 esperados")
                                            .arg(c.counted, 0, 'f', 2) +
                                        c.verdict);
        // reg is the copy taken before the first close and still looks open, so the refusal has to
        // come from the stored row.
        EXPECT_EQ(messageOf([&] { repo.close(reg, 1, "", ""); }), "Esa caja ya estaba cerrada.");
        EXPECT_DOUBLE_EQ(*repo.recentClosed().first().countedCash, Money::roundCents(c.counted))
            << "the second close did not overwrite the cut";
        EXPECT_FALSE(repo.hasOpen());
    }
}

TEST_P(RegisterRepositoryTest, ClosingOutOfItsOwnScheduleIsStated) {
    // Five minutes and 59 seconds into the new year. The register opened three hours before, at
    // 21:05:59 on 31 December, so its 23:00 closing time belongs to that night.
    const FixedClock clock(QDateTime(QDate(2027, 1, 1), QTime(0, 5, 59)));
    SalesFixture f;
    RegisterRepository repo;
    const QDateTime opened = clock.now().addSecs(-3 * 3600);
    // The row is inserted by hand because open() would stamp the current moment. It has no opening
    // cash, which is why 0.00 is expected at the close.
    f.db().insert("cash_registers", {{"user_name", "Ana"},
                                     {"opened_at", iso(opened)},
                                     {"status", "open"},
                                     {"hora_esperada_apertura", "21:00"},
                                     {"hora_esperada_cierre", "23:00"}});
    const CashRegister reg = *repo.currentOpen();
    // Each call returns the running count of postponements. The same reg is passed twice and the
    // second call gives 2, so the count lives in the stored row and not in the copy. A register
    // that was never stored gives 0.
    EXPECT_EQ(repo.posponerCierre(reg), 1);
    EXPECT_EQ(repo.posponerCierre(reg), 2);
    EXPECT_EQ(repo.posponerCierre(CashRegister{}), 0);
    const CashRegister closed = repo.close(reg, 0, "", "inventario");
    ASSERT_TRUE(closed.closedAt);
    EXPECT_EQ(*closed.closedAt, clock.now());
    // From 23:00 to 00:05:59 is 1 h 05, with the seconds dropped. Measured against 23:00 of the
    // new date it would have been almost 23 hours early.
    EXPECT_EQ(f.lastActivity(),
              "Cerró la caja: contó 0.00 de 0.00 esperados (cuadrada), 1 h 05 después de las 23:00 "
              "(inventario)")
        << "closed in the new year, judged against the night before";
}

TEST_P(RegisterRepositoryTest, HorarioDeUsesTheStoredTimes) {
    CashRegister reg;
    reg.horaEsperadaApertura = "08:00";
    // One of the two times is not enough; a schedule needs both the opening and the closing.
    EXPECT_FALSE(RegisterRepository::horarioDe(reg).tieneHorario());
    reg.horaEsperadaCierre = "17:00";
    const HorarioDeCaja horario = RegisterRepository::horarioDe(reg, 10, 5);
    EXPECT_EQ(horario.avisoAntes(), 10);
    EXPECT_EQ(horario.tolerancia(), 5);
}

TEST_P(DailyCloseTest, GathersOneCalendarDay) {
    SalesFixture f;
    const QDate day(2025, 3, 14);
    // The edges of the day: midnight and 23:59:59.999 belong to it, the next midnight does not.
    // Hence the 10 paid at the last millisecond counts and the 99 does not.
    const QDateTime first(day, QTime(0, 0));
    const QDateTime last(day, QTime(23, 59, 59, 999));
    const QDateTime next(day.addDays(1), QTime(0, 0));
    RegisterRepository repo;
    const DailyClose empty = repo.dailyClose(last);
    EXPECT_EQ(empty.sales.count, 0);
    EXPECT_TRUE(empty.registers.isEmpty());
    // A day with no registers is not reported as all closed, even though none is open.
    EXPECT_FALSE(empty.allClosed);

    addPayment(f.db(), "sale_payments", "Efectivo", 10, last);
    addPayment(f.db(), "sale_payments", "Efectivo", 99, next);
    addPayment(f.db(), "sale_payments", "Cheque", 7, first);
    // 100 sold with 40 paid leaves 60 pending. The voided copy has the same figures, so counting
    // it by mistake would double the sales to 200.
    Sale credit;
    credit.reference = "V-1";
    credit.date = first;
    credit.total = 100;
    credit.paid = 40;
    credit.status = Sale::kCredit;
    f.db().insert("sales", credit.toMap());
    Sale voided = credit;
    voided.reference = "V-2";
    voided.status = Sale::kPaid;
    voided.voidedAt = iso(first);
    f.db().insert("sales", voided.toMap());
    f.db().insert(
        "returns",
        {{"reference", "D-1"}, {"date", iso(last)}, {"sale_id", qint64(1)}, {"total", 15.5}});
    f.db().insert("expenses", {{"date", iso(first)}, {"amount", 12.0}, {"description", "luz"}});
    // Opened at 23:50 on the day, with 100 of opening cash and a difference of −20, which are the
    // two register totals checked below.
    addClosed(f.db(), "Ana", -20, QDateTime(day, QTime(23, 50)));
    // Some other hour of the day may be passed: noon still gathers from midnight on, and the
    // result reports the day as its first moment.
    const DailyClose d = repo.dailyClose(QDateTime(day, QTime(12, 0)));
    EXPECT_EQ(d.day, first);
    EXPECT_DOUBLE_EQ(d.cashReceived, 10);
    EXPECT_DOUBLE_EQ(d.chequeReceived, 7);
    EXPECT_EQ(d.sales.count, 1) << "a voided sale was not sold";
    EXPECT_DOUBLE_EQ(d.sales.sold, 100);
    EXPECT_DOUBLE_EQ(d.creditPending, 60);
    EXPECT_DOUBLE_EQ(d.sales.returned, 15.5);
    EXPECT_DOUBLE_EQ(d.expensesTotal, 12);
    EXPECT_DOUBLE_EQ(d.openingTotal, 100);
    EXPECT_DOUBLE_EQ(d.differenceTotal, -20);
    EXPECT_TRUE(d.allClosed);
    // A single register still open is enough to turn allClosed off, even with another one closed
    // that day.
    f.db().insert("cash_registers",
                  {{"opened_at", iso(QDateTime(day, QTime(9, 0)))}, {"status", "open"}});
    EXPECT_FALSE(repo.dailyClose(first).allClosed);
}

TEST_P(DailyCloseTest, DifferencesAddUpPerCashier) {
    SalesFixture f;
    // Half a cent short counts as a close but as neither a shortage nor a surplus. It still enters
    // the net: −20 + 5 − 0.005 = −15.005.
    for (double diff : {-20.0, 5.0, -0.005})
        addClosed(f.db(), "Ana", diff);
    // A register without a cashier's name is grouped under "Sin cajero".
    addClosed(f.db(), "", 3);
    // Beto closed without a recorded difference and must still be listed.
    addClosed(f.db(), "Beto", std::nullopt);
    const QList<CashierDiff> diffs = RegisterRepository().diffsByCashier();
    ASSERT_EQ(diffs.size(), 3);
    const CashierDiff& ana = diffs.first();
    EXPECT_EQ(ana.cashier, "Ana");
    EXPECT_EQ(ana.closes, 3);
    EXPECT_EQ(ana.shortCloses, 1);
    EXPECT_EQ(ana.surplusCloses, 1);
    EXPECT_DOUBLE_EQ(ana.shortage, 20);
    EXPECT_DOUBLE_EQ(ana.surplus, 5);
    EXPECT_NEAR(ana.net, -15.005, 1e-9);
    QStringList names;
    for (const CashierDiff& d : diffs)
        names << d.cashier;
    // Ana's place at the top is checked, but the order of the other two is left open.
    EXPECT_TRUE(names.contains("Sin cajero"));
    EXPECT_TRUE(names.contains("Beto"));
}
