/*
 * Checks how the loyalty settings pass between LoyaltyConfig and the text kept in the company's
 * meta store. Values are written on one side and read on the other, so both the defaults and the
 * stored form are fixed.
 */
#include "data/people/loyalty_service.h"
#include "data/company/local_db.h"
#include "support/temp_company.h"

#include <gtest/gtest.h>

TEST(LoyaltyService, ReadsDefaultsAndRefusesWhatIsNoNumber) {
    TempCompany company;
    LoyaltyConfig config = LoyaltyService::instance().get();
    EXPECT_FALSE(config.enabled);
    EXPECT_DOUBLE_EQ(config.earnPer, 10);
    EXPECT_DOUBLE_EQ(config.pointValue, 1);
    EXPECT_EQ(config.minRedeem, 0);

    LocalDb& db = LocalDb::instance();
    // Only texts in the expected form count: "true" does not switch it on, "diez" falls back to
    // 10, and 2.5 is no whole number, so the minimum stays 0.
    db.setMeta("loyalty_enabled", "true");
    db.setMeta("loyalty_earn_per_l", "diez");
    db.setMeta("loyalty_min_redeem", "2.5");
    config = LoyaltyService::instance().get();
    EXPECT_FALSE(config.enabled);
    EXPECT_DOUBLE_EQ(config.earnPer, 10);
    EXPECT_EQ(config.minRedeem, 0);
}

TEST(LoyaltyService, SavesDecimalsWithTheirPoint) {
    TempCompany company;
    LoyaltyService::instance().save({true, 10, 1, 50});
    LocalDb& db = LocalDb::instance();
    EXPECT_EQ(db.getMeta("loyalty_enabled"), "1");
    // Rates keep a decimal even when whole, while the minimum is stored as an integer.
    EXPECT_EQ(db.getMeta("loyalty_earn_per_l"), "10.0");
    EXPECT_EQ(db.getMeta("loyalty_point_value"), "1.0");
    EXPECT_EQ(db.getMeta("loyalty_min_redeem"), "50");
    LoyaltyService::instance().save({false, 2.5, 0.25, 0});
    const LoyaltyConfig back = LoyaltyService::instance().get();
    EXPECT_FALSE(back.enabled);
    EXPECT_DOUBLE_EQ(back.earnPer, 2.5);
    EXPECT_DOUBLE_EQ(back.pointValue, 0.25);
}
