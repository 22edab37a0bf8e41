/*
 * Checks the real cost of bought goods in two layers: first the arithmetic of one RealCostRow,
 * filled by hand, and then the report that builds such rows from stored purchases, stock moves and
 * transfers. The RealCost fixture writes all its records in its constructor under a stopped clock,
 * so the tests below it only choose a range of days and read rows back through reportOf. The
 * central rule is that the landed cost is spread over the units left after losses, so a loss
 * raises the unit cost.
 */
#include "sales_fixture.h"

#include "core/date_time_text.h"
#include "data/models/row_fields.h"
#include "data/models/stock_move.h"
#include "data/models/transfer_row.h"
#include "data/reports/real_cost_repository.h"
#include "data/stock/stock_operation.h"
#include "db/app_exec.h"

#include <QTime>

#include "support/fixed_clock.h"
#include "support/on_both_executors.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const QDate kDay(2026, 3, 10);

// The invoice and landed figures are totals of the whole purchase, not unit costs: 10 units with
// an invoice of 600 cost 60 each on paper.
RealCostRow bought(double price, double units, double invoice, double landed, double lost,
                   bool exempt = false) {
    RealCostRow row;
    row.code = "P";
    row.price = price;
    row.exempt = exempt;
    row.boughtUnits = units;
    row.invoiceTotal = invoice;
    row.landedTotal = landed;
    row.lostUnits = lost;
    return row;
}

}  // namespace

// The argument 15 is the tax rate in percent, so a price of 115 is 100 net unless the row is
// exempt. In the first case 700 landed over 10 - 2 units gives 87.5 each, a profit of 12.5 and a
// margin of 12.5 %. The apparent margin uses the invoice and ignores losses: 600 / 10 = 60 gives
// 40 %, and the illusion is the gap, 27.5 points.
TEST(RealCostRow, MarginsOnThePriceWithoutIsv) {
    struct Case {
        std::string label;
        RealCostRow row;
        double unitCost, profit, margin, apparent, illusion;
        bool losing, thin;
    };
    // The two cases just below zero sit on either side of the rounding tolerance: -0.004 counts as
    // thin but not as losing, while -0.01 is a loss. A row that loses money is not reported as
    // thin as well. With nothing bought the unit cost is 0 rather than a division by zero, and
    // with 9.9 of 10 units lost, 700 falls on the 0.1 left, which makes 7000.
    const Case cases[] = {
        {"freight and two lost", bought(115, 10, 600, 700, 2), 87.5, 12.5, 12.5, 40, 27.5, false,
         false},
        {"exempt: the whole price is net", bought(115, 10, 600, 700, 2, true), 87.5, 27.5,
         27.5 / 115 * 100, (115 - 60) / 115.0 * 100, (115 - 60) / 115.0 * 100 - 27.5 / 115 * 100,
         false, false},
        {"exempt, a hair below zero is no loss", bought(100, 1, 100.004, 100.004, 0, true), 100.004,
         -0.004, -0.004, -0.004, 0, false, true},
        {"exempt, a real loss", bought(100, 1, 90, 100.01, 0, true), 100.01, -0.01, -0.01, 10,
         10.01, true, false},
        {"nothing bought", bought(115, 0, 0, 0, 0), 0, 100, 100, 100, 0, false, false},
        {"all but 1 % lost", bought(115, 10, 600, 700, 9.9), 7000, -6900, -6900, 40, 6940, true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The expected values come from divisions in floating point, so they are compared within a
        // tiny margin instead of exactly.
        EXPECT_NEAR(c.row.realUnitCost(), c.unitCost, 1e-9);
        EXPECT_NEAR(c.row.realProfit(15), c.profit, 1e-9);
        EXPECT_NEAR(c.row.realMargin(15), c.margin, 1e-9);
        EXPECT_NEAR(c.row.apparentMargin(15), c.apparent, 1e-9);
        EXPECT_NEAR(c.row.illusionAt(15), c.illusion, 1e-9);
        EXPECT_EQ(c.row.losingMoney(15), c.losing);
        EXPECT_EQ(c.row.thin(15), c.thin);
    }
}

// Purchases on day D of P (10 units), Q (10, 15 of them lost), a box of 12 of
// R and a code no longer in the catalogue; losses of every kind around them.
class RealCost : public OnBothExecutors {
protected:
    // Losses of P inside day D come to 2: the manual -1, and the received outgoing transfer that
    // sent 3 and delivered 2. The sale, the audit gain and the other transfers of P are there to
    // prove that they add nothing. Q loses 10 + 5 = 15, more than the 10 bought, to reach the cap.
    RealCost() {
        f.addProduct("P", 0, Product::kTypeProduct, 115, 60);
        f.addProduct("Q", 0, Product::kTypeProduct, 50, 10);
        f.addProduct("R", 0, Product::kTypeProduct, 20, 1);
        const qint64 purchase = addPurchase(QDateTime(kDay, QTime(9, 0)));
        addLine(purchase, "P", 10, 1, 60, 70);
        addLine(purchase, "Q", 10, 1, 10, 10);
        addLine(purchase, "R", 3, 12, 12, 12);
        addLine(purchase, "GONE", 5, 1, 1, 1);
        addLine(addPurchase(QDateTime(kDay.addDays(1), QTime(9, 0))), "P", 100, 1, 1, 1);
        applyStockDelta(f.db(), "P", MoveKind::manual, "", "Ana", -1);
        applyStockDelta(f.db(), "P", MoveKind::sale, "", "Ana", -4);
        applyStockDelta(f.db(), "P", MoveKind::audit, "", "Ana", 3);
        applyStockDelta(f.db(), "Q", MoveKind::audit, "", "Ana", -10);
        applyStockDelta(f.db(), "Q", MoveKind::batch, "", "Ana", -5);
        addTransfer(TransferRow::kReceived, TransferRow::kOut, "P", 3, 2, 0);
        addTransfer(TransferRow::kSent, TransferRow::kOut, "P", 5, 0, 0);
        addTransfer(TransferRow::kCancelled, TransferRow::kOut, "P", 5, 0, 0);
        addTransfer(TransferRow::kReceived, TransferRow::kIn, "P", 5, 1, 1);
        addTransfer(TransferRow::kReceived, TransferRow::kOut, "R", 2, 2, 1);
    }

    // The stored total is 0 on purpose of no figure here: the invoice totals the tests expect come
    // from the purchase's lines.
    qint64 addPurchase(const QDateTime& date) {
        return f.db().insert(
            "purchases",
            {{"reference", "C-1"}, {"date", DateTimeText::isoLocal(date)}, {"total", 0.0}});
    }

    // The quantity, cost and landed cost are per purchased unit, and the factor converts that unit
    // to base units: 3 boxes with a factor of 12 are 36 units, yet their invoice is 3 * 12 = 36
    // because the cost is per box.
    void addLine(qint64 purchase, const QString& code, double qty, double factor, double cost,
                 double landed) {
        f.db().insert("purchase_items", {{"purchase_id", purchase},
                                         {"code", code},
                                         {"name", code},
                                         {"qty", qty},
                                         {"unit_factor", factor},
                                         {"cost", cost},
                                         {"total", qty * cost},
                                         {"landed_cost", landed}});
    }

    // On a received outgoing transfer the loss is what did not arrive plus what arrived damaged: 3
    // sent, 2 received and 0 damaged lose 1, and 2 sent, 2 received and 1 damaged also lose 1.
    void addTransfer(const QString& status, const QString& direction, const QString& code,
                     double qty, double received, double damaged) {
        const qint64 id = f.db().insert(
            "transfers", {{"reference", "T-1"},
                          {"date", DateTimeText::isoLocal(QDateTime(kDay, QTime(14, 0)))},
                          {"direction", direction},
                          {"status", status}});
        f.db().insert("transfer_items", {{"transfer_id", id},
                                         {"code", code},
                                         {"name", code},
                                         {"qty", qty},
                                         {"received_qty", received},
                                         {"damaged_qty", damaged}});
    }

    // Both days count whole, from midnight to the last millisecond. Keying by code lets a test
    // pick a row whatever order the report gives, and makes keys() come out sorted.
    QMap<QString, RealCostRow> reportOf(const QDate& first, const QDate& last) {
        QMap<QString, RealCostRow> rows;
        for (const RealCostRow& row : RealCostRepository().report(
                 QDateTime(first, QTime(0, 0)), QDateTime(last, QTime(23, 59, 59, 999))))
            rows.insert(row.code, row);
        return rows;
    }

    // Must stay declared before the company: members are built in this order, so the clock is
    // already stopped at noon of D when the constructor records its stock moves, and these fall
    // inside the range of D.
    FixedClock clock{QDateTime(kDay, QTime(12, 0))};
    SalesFixture f;
};
INSTANTIATE_ON_BOTH_EXECUTORS(RealCost);

TEST_P(RealCost, LandedCostSpreadOverWhatWasLeftToSell) {
    const QMap<QString, RealCostRow> rows = reportOf(kDay, kDay);
    EXPECT_EQ(rows.keys(), (QStringList{"P", "Q", "R"})) << "a deleted product gives no row";
    // QMap::value gives a default row for a missing code, so the check of the keys above is what
    // tells a missing product from one with zero figures.
    const RealCostRow& p = rows.value("P");
    EXPECT_EQ(p.name, "Producto P");
    EXPECT_DOUBLE_EQ(p.price, 115);
    EXPECT_DOUBLE_EQ(p.boughtUnits, 10);
    EXPECT_DOUBLE_EQ(p.invoiceTotal, 600);
    EXPECT_DOUBLE_EQ(p.landedTotal, 700);
    EXPECT_DOUBLE_EQ(p.lostUnits, 2)
        << "one adjusted away and one short on arrival; sales, gains, transfers travelling, "
           "cancelled or incoming lose nothing";
    EXPECT_DOUBLE_EQ(p.realUnitCost(), 87.5);
    // The lost units are capped at 99 % of those bought, 9.9 of 10, which keeps some units to
    // divide the cost by.
    EXPECT_DOUBLE_EQ(rows.value("Q").lostUnits, 9.9) << "15 lost of 10 bought";
    const RealCostRow& r = rows.value("R");
    EXPECT_DOUBLE_EQ(r.boughtUnits, 36);
    EXPECT_DOUBLE_EQ(r.invoiceTotal, 36) << "3 boxes at 12";
    EXPECT_DOUBLE_EQ(r.lostUnits, 1) << "arrived damaged";
}

// Purchases in the range decide which products appear. On the day after D only P was bought, so Q
// and R give no row, and the losses of P on D are not carried over.
TEST_P(RealCost, ARangeWithoutPurchasesIsEmpty) {
    EXPECT_TRUE(reportOf(kDay.addDays(-3), kDay.addDays(-1)).isEmpty());
    const QMap<QString, RealCostRow> next = reportOf(kDay.addDays(1), kDay.addDays(1));
    EXPECT_EQ(next.keys(), (QStringList{"P"}));
    EXPECT_DOUBLE_EQ(next.value("P").lostUnits, 0) << "the losses were on D";
}
