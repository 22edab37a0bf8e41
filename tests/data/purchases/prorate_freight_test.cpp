/*
 * Checks how PurchaseRepository::prorateFreight spreads a freight charge over purchase lines in
 * proportion to their value, quantity times cost. The function returns new lines whose landed cost
 * is the cost plus the line's share per unit. Shares are whole cents and add up to the freight
 * rounded to cents.
 */
#include "data/finance/purchase_repository.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

PurchaseItem line(double qty, double cost) {
    PurchaseItem item;
    item.qty = qty;
    item.cost = cost;
    item.landedCost = -1;  // to see that every copy is set
    return item;
}

// Each line's share of the freight in cents, as its landed cost carries it.
QList<qint64> sharesOf(const QList<PurchaseItem>& landed) {
    QList<qint64> cents;
    for (const PurchaseItem& item : landed)
        cents << std::llround((item.landedCost - item.cost) * item.qty * 100);
    return cents;
}

TEST(ProrateFreightTest, SharesWholeCentsAndGivesTheRestToTheFirstLargestLine) {
    struct Case {
        QList<PurchaseItem> items;
        double freight;
        QList<qint64> shares;
    };
    const Case cases[] = {
        {{line(1, 10), line(2, 5), line(4, 2.5)}, 100, {3334, 3333, 3333}},
        {{line(1, 5), line(1, 10), line(1, 10)}, 1, {20, 40, 40}},
        {{line(1, 10), line(1, 20), line(1, 20)}, 0.07, {1, 4, 2}},
        {{line(3, 1)}, 0.125, {13}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sharesOf(PurchaseRepository::prorateFreight(c.items, c.freight)), c.shares)
            << c.freight;
}

TEST(ProrateFreightTest, TheLandedCostsOfThreeEqualLines) {
    const QList<PurchaseItem> landed =
        PurchaseRepository::prorateFreight({line(1, 10), line(1, 10), line(1, 10)}, 100);
    ASSERT_EQ(landed.size(), 3);
    EXPECT_DOUBLE_EQ(landed[0].landedCost, 43.34);
    EXPECT_DOUBLE_EQ(landed[1].landedCost, 43.33);
    EXPECT_DOUBLE_EQ(landed[2].landedCost, 43.33);
}

TEST(ProrateFreightTest, WithoutFreightOrValueEveryLineLandsAtItsCost) {
    const QList<PurchaseItem> valued = {line(2, 10), line(1, 4)};
    // Each line is worth 0, one for its quantity and the other for its cost, so there is no total
    // to divide the freight by.
    const QList<PurchaseItem> worthless = {line(0, 10), line(3, 0)};
    for (const auto& [items, freight] :
         {std::pair{valued, 0.0}, std::pair{valued, -5.0}, std::pair{valued, std::nan("")},
          std::pair{valued, HUGE_VAL}, std::pair{worthless, 50.0},
          std::pair{QList<PurchaseItem>{}, 50.0}}) {
        const QList<PurchaseItem> landed = PurchaseRepository::prorateFreight(items, freight);
        ASSERT_EQ(landed.size(), items.size());
        // Compared exactly: the landed cost is the cost itself, with no arithmetic in between.
        for (const PurchaseItem& item : landed)
            EXPECT_EQ(item.landedCost, item.cost) << freight;
    }
}

TEST(ProrateFreightTest, ALineOfNothingGetsNoShareAndTheInputStaysAsItWas) {
    const QList<PurchaseItem> items = {line(0, 10), line(2, 5)};
    const QList<PurchaseItem> landed = PurchaseRepository::prorateFreight(items, 10);
    // With a quantity of 0 there is no unit to carry a share, so it keeps its cost of 10. The
    // other line takes the whole freight: 5 + 10 / 2 = 10.
    EXPECT_EQ(landed[0].landedCost, 10);
    EXPECT_DOUBLE_EQ(landed[1].landedCost, 10);
    // Still the -1 set by line(), so the landed costs were written to copies.
    EXPECT_EQ(items[0].landedCost, -1);
    EXPECT_EQ(items[1].landedCost, -1);
}

}  // namespace
