/*
 * Stores damaged or extreme loyalty settings and checks that they read as defaults, then sells to
 * a customer under such settings to see that the points balance moves only by sound amounts.
 * Settings are written as raw text through the fixture, so they skip the checks of a normal save.
 */
#include "sales_fixture.h"

#include "data/people/loyalty_service.h"
#include "data/sales/sale_repository.h"

#include "support/message_of.h"

#include <gtest/gtest.h>

// A damaged setting reads as its default; it must never move a balance.
TEST(LoyaltySettings, FiguresOutsideTheirRangeReadAsTheDefault) {
    // Each case stores one key and gives the whole config expected, with the other figures at
    // their defaults of 10, 1 and 0. Zero is a valid rate and is kept, not replaced.
    const struct {
        const char* label;
        const char* key;
        const char* stored;
        double earnPer, pointValue;
        int minRedeem;
    } cases[] = {
        {"earn rate nan", "loyalty_earn_per_l", "nan", 10, 1, 0},
        {"earn rate inf", "loyalty_earn_per_l", "inf", 10, 1, 0},
        {"earn rate tiny", "loyalty_earn_per_l", "1e-300", 10, 1, 0},
        {"earn rate negative", "loyalty_earn_per_l", "-5", 10, 1, 0},
        {"earn rate huge", "loyalty_earn_per_l", "1e300", 10, 1, 0},
        {"earn rate zero earns nothing", "loyalty_earn_per_l", "0", 0, 1, 0},
        {"earn rate a cent", "loyalty_earn_per_l", "0.01", 0.01, 1, 0},
        {"point value nan", "loyalty_point_value", "nan", 10, 1, 0},
        {"point value negative", "loyalty_point_value", "-1", 10, 1, 0},
        {"point value zero", "loyalty_point_value", "0", 10, 0, 0},
        {"minimum negative", "loyalty_min_redeem", "-20", 10, 1, 0},
        {"minimum fifty", "loyalty_min_redeem", "50", 10, 1, 50},
    };
    for (const auto& c : cases) {
        // A new fixture for each case, so the setting stored by the last one cannot carry over.
        SalesFixture f;
        f.setMeta(c.key, c.stored);
        const LoyaltyConfig config = LoyaltyService::instance().get();
        EXPECT_EQ(config.earnPer, c.earnPer) << c.label;
        EXPECT_EQ(config.pointValue, c.pointValue) << c.label;
        EXPECT_EQ(config.minRedeem, c.minRedeem) << c.label;
    }
}

TEST(LoyaltySettings, ABalanceSurvivesDamagedSettingsAndBadRedemptions) {
    SalesFixture f(0);
    f.addProduct("A", 100);
    const qint64 ana = f.addCustomer("Ana", 100);
    f.setMeta("loyalty_enabled", "1");
    for (const char* stored : {"nan", "1e-300"}) {
        f.setMeta("loyalty_earn_per_l", stored);
        SaleRepository().create(ana, {SalesFixture::line("A", 1, 25)});
    }
    // Each sale of 25 earns 25 / 10 = 2 whole points: 100 + 2 + 2 = 104.
    EXPECT_EQ(f.pointsOf(ana), 104) << "both sales earn at the default 10 per point";
    SaleOptions redeem;
    redeem.pointsRedeemed = -60;
    EXPECT_EQ(
        messageOf([&] { SaleRepository().create(ana, {SalesFixture::line("A", 1, 25)}, redeem); }),
        "Los puntos canjeados no pueden ser negativos.");
    // One point more than the balance, the smallest redemption that must be refused.
    redeem.pointsRedeemed = 105;
    EXPECT_EQ(
        messageOf([&] { SaleRepository().create(ana, {SalesFixture::line("A", 1, 25)}, redeem); }),
        "El cliente tiene 104 puntos: no se pueden canjear 105.");
    EXPECT_EQ(f.pointsOf(ana), 104);
    // The refused sales left no row behind.
    EXPECT_EQ(f.countOf("sales"), 2);
    redeem.pointsRedeemed = 104;
    SaleRepository().create(ana, {SalesFixture::line("A", 1, 25)}, redeem);
    // All 104 points go and the sale's 25 earns 2 again: 104 - 104 + 2 = 2.
    EXPECT_EQ(f.pointsOf(ana), 2);
}
