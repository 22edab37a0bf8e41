/*
 * Checks the shortage report that TransferRepository builds for a period: one row for each branch
 * and direction, with quantities, the cost of missing and broken goods, and what is still on its
 * way. The fixture writes transfers straight into the database through add, then june or juneRows
 * reads the report back for comparison. One test goes through send and importReceipt instead, so
 * that the figures come from a real acknowledgement. The last test fills TransferShortage by hand
 * and needs no database.
 */
#include "transfer_records_fixture.h"

#include "data/stock/transfer_repository.h"
#include "db/app_exec.h"

#include "support/fixed_clock.h"
#include "support/on_both_executors.h"

#include <gtest/gtest.h>

using namespace TransferRecords;

namespace {

// One line of a recorded transfer: what left, arrived and arrived broken.
struct Moved {
    double qty;
    // Zero unless given, so a line written as {3} left and has no arrival recorded.
    double received = 0;
    double damaged = 0;
    // With this default {5, 3} means two units missing at 10 each, a loss of 20.
    double cost = 10;
};

const QDateTime kFrom(QDate(2024, 6, 1), QTime(0, 0));
// The end carries no milliseconds: a transfer at 23:59:59.000 is inside the period, one at
// 23:59:59.001 is outside.
const QDateTime kTo(QDate(2024, 6, 30), QTime(23, 59, 59));
const QString kMidJune = QStringLiteral("2024-06-15T10:00:00.000");

// Transfers written as both ends leave them, and the report over June.
class TransferShortageTest : public OnBothExecutors {
protected:
    AppDb& db() { return company_.db(); }

    // Writes the header first, because its id ties the item lines to it. No repository rule runs
    // here, so a test can record any mix of status, date and quantities.
    void add(const QString& branch, const QString& direction, const QString& status,
             const QList<Moved>& lines, const QString& date = kMidJune) {
        // The header value is what left, quantity times cost, whatever arrived: {{100, 0, 0, 50}}
        // gives 5000.
        double value = 0;
        for (const Moved& line : lines)
            value += line.qty * line.cost;
        const qint64 id = db().rawInsert(
            "INSERT INTO transfers (reference, date, direction, other_company, items, value, "
            "status) VALUES (?, ?, ?, ?, ?, ?, ?)",
            {QStringLiteral("R-%1").arg(++added_), date, direction, branch, qint64(lines.size()),
             value, status});
        // Codes restart at P1 in each transfer, so different transfers share product codes.
        int n = 0;
        for (const Moved& line : lines)
            db().rawInsert(
                "INSERT INTO transfer_items (transfer_id, code, name, qty, cost, "
                "received_qty, damaged_qty) VALUES (?, ?, ?, ?, ?, ?, ?)",
                {id, QStringLiteral("P%1").arg(++n), "Producto", line.qty, line.cost, line.received,
                 line.damaged});
    }

    QList<TransferShortage> june() { return TransferRepository().shortages(kFrom, kTo); }

    // Each row as "branch/direction: transfers sent received damaged
    // missing broken | in transit count value".
    QStringList juneRows() {
        // Rows keep the order of the report, so comparing the whole list checks the sorting as
        // well as the figures.
        QStringList rows;
        for (const TransferShortage& s : june())
            rows << QStringLiteral("%1/%2: %3 %4 %5 %6 %7 %8 | %9 %10")
                        .arg(s.branch, s.direction)
                        .arg(s.transfers)
                        .arg(s.sent)
                        .arg(s.received)
                        .arg(s.damaged)
                        .arg(s.missingValue)
                        .arg(s.brokenValue)
                        .arg(s.inTransitCount)
                        .arg(s.inTransitValue);
        return rows;
    }

    TempCompany company_;
    // Numbers the references, so that no two transfers added in one test share one.
    int added_ = 0;
};

}  // namespace

INSTANTIATE_ON_BOTH_EXECUTORS(TransferShortageTest);

TEST_P(TransferShortageTest, AnEmptyPeriodGivesNoRows) {
    // One unit is missing here, so the transfer would show up as a loss if its July date were let
    // in.
    add("Centro", "out", "received", {{5, 4}}, "2024-07-01T08:00:00.000");
    EXPECT_TRUE(june().isEmpty());
}

TEST_P(TransferShortageTest, SumsTheReceivedTransfersOfABranch) {
    // Damaged units are part of the received ones. In {2, 1, 1, 5} two left and one arrived,
    // broken: one missing at 5 and one broken at 5.
    add("Centro", "out", "received", {{6, 6}, {2, 1, 1, 5}});
    add("Centro", "out", "received", {{2, 2}});
    const QList<TransferShortage> rows = june();
    ASSERT_EQ(rows.size(), 1);
    const TransferShortage& centro = rows.first();
    EXPECT_EQ(centro.branch, "Centro");
    EXPECT_TRUE(centro.isOut());
    EXPECT_EQ(centro.transfers, 2) << "two transfers, three lines";
    EXPECT_EQ(centro.sent, 10);
    EXPECT_EQ(centro.received, 9);
    EXPECT_EQ(centro.damaged, 1);
    EXPECT_EQ(centro.missingValue, 5);
    EXPECT_EQ(centro.brokenValue, 5);
    // Of 10 sent, 9 arrived and 1 of those was broken, so 2 of 10 are lost: 20 percent.
    EXPECT_DOUBLE_EQ(centro.lossRate(), 20);
    EXPECT_TRUE(centro.hasLoss());
}

TEST_P(TransferShortageTest, PutsBranchesWithTransfersOnlyInTransitLast) {
    // The largest amount in transit, 100 units at 50, still sorts last because nothing of this
    // branch has been received.
    add("Norte", "out", "sent", {{100, 0, 0, 50}});
    add("Centro", "out", "received", {{5, 5}});
    add("Centro", "out", "sent", {{3}});
    add("Centro", "out", "sent", {{1}});
    add("Sur", "out", "received", {{5, 3}});
    // All four arrived and one was broken, so nothing is missing and the 10 counts as breakage.
    add("Sur", "in", "received", {{4, 4, 1}});
    // Differs from "Centro" in letter case alone and must keep a row of its own. Its one missing
    // unit costs 1.
    add("centro", "out", "received", {{5, 4, 0, 1}});
    // Missing value decides the order before broken value does: "centro" with 1 missing comes
    // ahead of "Sur/in" with 10 broken, which in turn comes ahead of "Centro" with no loss. The
    // two Centro transfers in transit add up to 3 * 10 + 1 * 10 = 40.
    EXPECT_EQ(juneRows(), (QStringList{
                              "Sur/out: 1 5 3 0 20 0 | 0 0",
                              "centro/out: 1 5 4 0 1 0 | 0 0",
                              "Sur/in: 1 4 4 1 0 10 | 0 0",
                              "Centro/out: 1 5 5 0 0 0 | 2 40",
                              "Norte/out: 0 0 0 0 0 0 | 1 5000",
                          }));
}

TEST_P(TransferShortageTest, LeavesOutWhatLiesOutsideThePeriodAndWhatWasCancelled) {
    // The quantities for Centro double from line to line, so a total that is wrong shows which
    // transfer slipped in: 33 sent, for instance, would mean that this one was counted.
    add("Centro", "out", "received", {{1, 0}}, "2024-05-31T23:59:59.999");
    add("Centro", "out", "received", {{2, 0}}, "2024-06-30T23:59:59.001");
    add("Centro", "out", "sent", {{4}}, "2024-05-31T23:59:59.999");
    add("Centro", "out", "sent", {{8}}, "2024-06-30T23:59:59.001");
    add("Centro", "out", "cancelled", {{16}});
    // A branch with nothing but a cancelled transfer must get no row, not a row of zeros.
    add("Cancelada", "in", "cancelled", {{16}});
    // This transfer and the next lie exactly on the two ends of the period, and both count.
    add("Centro", "out", "received", {{32, 31}}, "2024-06-01T00:00:00.000");
    add("Centro", "out", "sent", {{64}}, "2024-06-30T23:59:59.000");
    EXPECT_EQ(juneRows(), QStringList{"Centro/out: 1 32 31 0 10 0 | 1 640"});
}

TEST_P(TransferShortageTest, CountsALineTheAcknowledgementLeftOutAsMissing) {
    const FixedClock clock(QDateTime(QDate(2026, 12, 19), QTime(10, 0)));
    addProduct(db(), "ARZ", "Arroz", 10, 4);
    addProduct(db(), "FRJ", "Frijol", 10, 6);
    const TransferRepository repo;
    const TransferRow sent = repo.send("Centro", {picked(db(), "ARZ", 5), picked(db(), "FRJ", 3)},
                                       {}, {"La Esquina", "Ana"});
    // The acknowledgement names ARZ alone. Nothing is said of the three FRJ that were sent.
    repo.importReceipt(QStringLiteral(R"({"tipo":"acuse","referencia":"%1","recibe":"Beto",)"
                                      R"("lineas":[{"code":"ARZ","recibido":5,"quebrado":1}]})")
                           .arg(sent.reference));
    const QList<TransferShortage> rows = repo.shortages(clock.now().addDays(-1), clock.now().addDays(1));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().received, 5);
    EXPECT_EQ(rows.first().damaged, 1);
    // The three FRJ at cost 6. All five ARZ arrived, so they add nothing here.
    EXPECT_EQ(rows.first().missingValue, 3 * 6);
    EXPECT_EQ(rows.first().brokenValue, 4);
    // An incomplete acknowledgement still closes the transfer, otherwise the FRJ would look as if
    // they were on their way.
    EXPECT_EQ(rows.first().inTransitCount, 0);
}

TEST(TransferShortageFiguresTest, RateAndLossFollowTheFigures) {
    struct Case {
        double sent;
        double received;
        double damaged;
        double missingValue;
        double brokenValue;
        double lossRate;
        bool hasLoss;
    };
    // The rate is (sent - received + damaged) / sent in percent, and 0 when nothing was sent. It
    // isn't held at zero: 4 sent and 5 received give -25. A loss exists when missing and broken
    // value together exceed 0.005, so 0.0025 + 0.0025 is none, while 0.004 + 0.0011 is one.
    const Case cases[] = {
        {10, 9, 1, 1, 1, 20, true},          {0, 0, 0, 0, 0, 0, false},
        {10, 10, 0, 0, 0, 0, false},         {10, 10, 0, 0.0025, 0.0025, 0, false},
        {10, 10, 0, 0.005, 0, 0, false},     {10, 10, 0, 0, 0.005, 0, false},
        {4, 5, 0, 0.004, 0.0011, -25, true}, {0, 0, 0, 0, 0.006, 0, true},
    };
    for (const Case& c : cases) {
        TransferShortage s;
        s.sent = c.sent;
        s.received = c.received;
        s.damaged = c.damaged;
        s.missingValue = c.missingValue;
        s.brokenValue = c.brokenValue;
        EXPECT_DOUBLE_EQ(s.lossRate(), c.lossRate) << c.sent << " / " << c.received;
        EXPECT_EQ(s.hasLoss(), c.hasLoss) << c.missingValue << " + " << c.brokenValue;
    }
    TransferShortage side;
    side.direction = "out";
    EXPECT_TRUE(side.isOut());
    side.direction = "in";
    EXPECT_FALSE(side.isOut());
}
