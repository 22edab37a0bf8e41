/*
 * Tests the rules of a single promotion, each built straight from its fields: when it runs, what
 * it does to a price, how many units it gives away, which products and levels it covers, and the
 * texts that describe it. Fields left out keep their defaults, and several rows depend on what a
 * missing day, hour, target or level means. Weekdays are numbers from 1 for Monday to 7 for
 * Sunday.
 */
#include "core/promotion.h"

#include <gtest/gtest.h>

namespace {

using F = Promotion::Fields;

// Friday 2026-12-18, Saturday 2026-12-19.
QDateTime at(const char* text) {
    // The text must have exactly this form; anything else gives an invalid date and time.
    return QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd HH:mm"));
}

}  // namespace

TEST(PromotionRule, RunsOnItsDaysAndHours) {
    // A window whose end is earlier than its start runs past midnight, and the hours after
    // midnight belong to the day it began. With weekday 5, Saturday at 01:30 is therefore still
    // Friday's night.
    const F night{.weekdays = "5", .startsAt = "22:00", .endsAt = "02:00"};
    const struct {
        const char* label;
        F fields;
        const char* moment;
        bool runs;
    } cases[] = {
        {"after midnight counts as Friday", night, "2026-12-19 01:30", true},
        {"Saturday evening is Saturday", night, "2026-12-19 23:00", false},
        {"Friday evening", night, "2026-12-18 22:00", true},
        {"window ends at 02:00", night, "2026-12-19 02:00", false},
        {"Saturday-only night is not Saturday's small hours",
         {.weekdays = "6", .startsAt = "22:00", .endsAt = "02:00"},
         "2026-12-19 01:30",
         false},
        {"ending that Friday still runs after midnight",
         {.endsOn = "2026-12-18", .startsAt = "22:00", .endsAt = "02:00"},
         "2026-12-19 01:30",
         true},
        {"ending that Friday is over on Saturday evening",
         {.endsOn = "2026-12-18", .startsAt = "22:00", .endsAt = "02:00"},
         "2026-12-19 23:00",
         false},
        {"only a start: before it", {.startsAt = "18:00"}, "2026-12-18 17:59", false},
        {"only a start: from it", {.startsAt = "18:00"}, "2026-12-18 18:00", true},
        {"only a start: to midnight", {.startsAt = "18:00"}, "2026-12-18 23:59", true},
        {"only an end: from midnight", {.endsAt = "10:00"}, "2026-12-18 00:00", true},
        {"only an end: before it", {.endsAt = "10:00"}, "2026-12-18 09:59", true},
        {"only an end: at it", {.endsAt = "10:00"}, "2026-12-18 10:00", false},
        {"start equal to end: all day",
         {.startsAt = "09:00", .endsAt = "09:00"},
         "2026-12-18 08:59",
         true},
        {"start equal to end: later",
         {.startsAt = "09:00", .endsAt = "09:00"},
         "2026-12-18 21:00",
         true},
        {"ends today", {.endsOn = "2026-12-18"}, "2026-12-18 12:00", true},
        {"starts tomorrow", {.startsOn = "2026-12-19"}, "2026-12-18 12:00", false},
        {"inactive inside its dates",
         {.startsOn = "2026-12-01", .endsOn = "2026-12-31", .active = false},
         "2026-12-18 12:00",
         false},
        {"a weekday list of only bad pieces is every day",
         {.weekdays = "x,9"},
         "2026-12-18 12:00",
         true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Promotion(c.fields).runsOn(at(c.moment)), c.runs) << c.label;
}

TEST(PromotionRule, ReadsTheWeekdaysOnce) {
    // Blanks, letters and numbers outside 1 to 7 are skipped, and repeats count once.
    EXPECT_EQ(Promotion(F{.weekdays = "1, ,7,x,9"}).days(), QSet<int>({1, 7}));
    EXPECT_EQ(Promotion(F{.weekdays = "3,3"}).days(), QSet<int>({3}));
    EXPECT_TRUE(Promotion(F{}).days().isEmpty());
    EXPECT_TRUE(Promotion(F{.startsAt = "22:00", .endsAt = "02:00"}).crossesMidnight());
    // A start without an end runs up to midnight and not past it, so the next day is not touched.
    EXPECT_FALSE(Promotion(F{.startsAt = "22:00"}).crossesMidnight());
}

TEST(PromotionRule, PriceNeverRisesNorGoesBelowZero) {
    const struct {
        const char* label;
        F fields;
        double unitPrice, price;
    } cases[] = {
        {"percent 10", {.kind = "percent", .value = 10}, 50, 45},
        {"percent 150", {.kind = "percent", .value = 150}, 10, 0},
        {"negative percent", {.kind = "percent", .value = -20}, 10, 10},
        {"offer above the price", {.kind = "price", .value = 12}, 10, 10},
        {"offer below", {.kind = "price", .value = 8.5}, 10, 8.5},
        {"negative offer", {.kind = "price", .value = -5}, 10, 0},
        {"unit price 0", {.kind = "price", .value = 5}, 0, 0},
        {"nxm keeps the unit price", {.kind = "nxm", .value = 3, .pay = 2}, 10, 10},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(Promotion(c.fields).priceFrom(c.unitPrice), c.price) << c.label;
}

TEST(PromotionRule, GivesAwayWholeGroupsOnly) {
    const struct {
        const char* label;
        F fields;
        double qty, free;
    } cases[] = {
        {"3x2 on 2", {.kind = "nxm", .value = 3, .pay = 2}, 2, 0},
        {"3x2 on 3", {.kind = "nxm", .value = 3, .pay = 2}, 3, 1},
        {"3x2 on 7", {.kind = "nxm", .value = 3, .pay = 2}, 7, 2},
        {"value 3.7 counts 3", {.kind = "nxm", .value = 3.7, .pay = 2}, 3, 1},
        {"2x1 on 2.5", {.kind = "nxm", .value = 2, .pay = 1}, 2.5, 1},
        {"2x2", {.kind = "nxm", .value = 2, .pay = 2}, 6, 0},
        {"pay 0", {.kind = "nxm", .value = 2, .pay = 0}, 6, 0},
        {"not nxm", {.kind = "percent", .value = 3, .pay = 2}, 6, 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(Promotion(c.fields).freeUnits(c.qty), c.free) << c.label;
}

TEST(PromotionRule, AppliesToItsTargetAndLevel) {
    const Promotion noCategory(F{.scope = "category"});
    // A category promotion without a target covers nothing, not even a product whose category is
    // empty too.
    EXPECT_FALSE(noCategory.appliesTo("", 1));
    EXPECT_FALSE(noCategory.appliesTo("Bebidas", 1));
    const Promotion drinks(F{.scope = "category", .target = "Bebidas"});
    // Capitals do not matter, but the whole name has to match: "Bebida" is not enough.
    EXPECT_TRUE(drinks.appliesTo("BEBIDAS", 1));
    EXPECT_FALSE(drinks.appliesTo("Bebida", 1));
    const Promotion one(F{.scope = "product", .productId = 7});
    EXPECT_TRUE(one.appliesTo("Bebidas", 7));
    EXPECT_FALSE(one.appliesTo("Bebidas", 8));
    // The same holds for products: with no product set, an id of 0 is not a match.
    EXPECT_FALSE(Promotion(F{.scope = "product"}).appliesTo("Bebidas", 0));
    EXPECT_TRUE(Promotion(F{}).appliesTo("", 0));

    const Promotion level3(F{.priceLevel = 3});
    EXPECT_TRUE(level3.appliesToLevel(3));
    EXPECT_FALSE(level3.appliesToLevel(2));
    // A level of 0 is treated as 1, so it fits a promotion meant for level 1.
    EXPECT_TRUE(Promotion(F{.priceLevel = 1}).appliesToLevel(0)) << "level 0 is level 1";
    // Without a level of its own, a promotion covers any price level.
    EXPECT_TRUE(Promotion(F{}).appliesToLevel(4));
}

TEST(PromotionRule, Texts) {
    // The days come out in weekday order although the list says 7 before 6.
    EXPECT_EQ(Promotion(F{.endsOn = "2026-03-31", .weekdays = "7,6"}).vigencia(),
              "hasta el 31/03 · sábado, domingo");
    EXPECT_EQ(Promotion(F{}).vigencia(), "Siempre");
    // With a start but no end the text closes the window at 24:00; with just an end it opens at
    // 00:00.
    EXPECT_EQ(Promotion(F{.startsOn = "2026-03-01", .endsOn = "2026-03-31", .startsAt = "18:00"})
                  .vigencia(),
              "del 01/03 al 31/03 · de 18:00 a 24:00");
    // A date that cannot be read is shown as it was written.
    EXPECT_EQ(Promotion(F{.startsOn = "mañana", .endsAt = "10:00"}).vigencia(),
              "desde el mañana · de 00:00 a 10:00");

    EXPECT_EQ(Promotion(F{.kind = "percent", .value = 10}).shortLabel(), "-10%");
    EXPECT_EQ(Promotion(F{.kind = "price", .value = 12.5}).shortLabel(), "a 12.50");
    EXPECT_EQ(Promotion(F{.kind = "nxm", .value = 3, .pay = 2}).shortLabel(), "3x2");
    EXPECT_EQ(Promotion(F{.kind = "combo", .value = 99}).shortLabel(), "Combo");
}
