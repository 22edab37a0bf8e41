/*
 * Tests how one promotion is picked out of a list for a product line. best() takes the one with
 * the lowest line total, provided it saves enough, while advertised() takes the first that applies
 * whatever its price. The helpers build the promotions, and the local best() fixes the category,
 * price level, product and moment, so a row varies just the list, unit price and quantity.
 */
#include "core/promotion_choice.h"

#include <gtest/gtest.h>

namespace {

using F = Promotion::Fields;

// Noon, so a promotion that starts at 18:00 is not running yet.
const QDateTime kNow(QDate(2026, 12, 18), QTime(12, 0));
constexpr qint64 kProduct = 5;

// No scope is given, so it applies to any product, unlike offer(), which is tied to kProduct.
Promotion percent(qint64 id, double value) {
    return Promotion(F{.id = id, .name = "Pct", .kind = "percent", .value = value});
}
Promotion offer(qint64 id, double value) {
    return Promotion(F{.id = id,
                       .name = "Oferta",
                       .kind = "price",
                       .value = value,
                       .scope = "product",
                       .productId = kProduct});
}
Promotion twoForOne(qint64 id) {
    // Two units are taken and one is paid.
    return Promotion(F{.id = id, .name = "2x1", .kind = "nxm", .value = 2, .pay = 1});
}

std::optional<BestPromotion> best(const QList<Promotion>& promotions, double unitPrice,
                                  double qty = 1) {
    return PromotionChoice::best(promotions, "General", 1, kProduct, unitPrice, qty, kNow);
}

}  // namespace

TEST(PromotionChoice, ChoosesTheLowestLineTotal) {
    const struct {
        const char* label;
        QList<Promotion> promotions;
        double unitPrice, qty;
        std::optional<qint64> chosen;
        double price, discount;
    } cases[] = {
        {"equal totals: the first in the list", {percent(9, 10), percent(4, 10)}, 100, 1, 9, 90, 0},
        {"percent first, lower offer wins", {percent(9, 10), offer(4, 80)}, 100, 1, 4, 80, 0},
        {"offer first, lower percent wins", {offer(9, 95), percent(4, 10)}, 100, 1, 4, 90, 0},
        {"a later one must beat by more than the tolerance",
         {offer(9, 90), offer(4, 89.995)},
         100,
         1,
         9,
         90,
         0},
        {"saving of exactly 0.005", {offer(9, 9.995)}, 10, 1, std::nullopt, 0, 0},
        {"saving of 0.006", {offer(9, 9.994)}, 10, 1, 9, 9.994, 0},
        {"quantity 0 counts as 1", {offer(9, 9.994)}, 10, 0, 9, 9.994, 0},
        {"2x1 on one unit", {twoForOne(9)}, 10, 1, std::nullopt, 0, 0},
        {"2x1 on two units", {twoForOne(9)}, 10, 2, 9, 10, 10},
        {"unit price 0", {percent(9, 10)}, 0, 1, std::nullopt, 0, 0},
        {"inactive",
         {Promotion(F{.id = 9, .kind = "percent", .value = 50, .active = false})},
         10,
         1,
         std::nullopt,
         0,
         0},
        {"combo", {Promotion(F{.id = 9, .kind = "combo", .value = 1})}, 10, 1, std::nullopt, 0, 0},
        {"another level",
         {Promotion(F{.id = 9, .kind = "percent", .value = 50, .priceLevel = 2})},
         10,
         1,
         std::nullopt,
         0,
         0},
        {"another category",
         {Promotion(
             F{.id = 9, .kind = "percent", .value = 50, .scope = "category", .target = "Lácteos"})},
         10,
         1,
         std::nullopt,
         0,
         0},
        {"out of hours",
         {Promotion(F{.id = 9, .kind = "percent", .value = 50, .startsAt = "18:00"})},
         10,
         1,
         std::nullopt,
         0,
         0},
    };
    for (const auto& c : cases) {
        const std::optional<BestPromotion> found = best(c.promotions, c.unitPrice, c.qty);
        // Both must agree on whether there is a promotion before found is read; rows without one
        // have no price to compare, so their zeros are unused.
        ASSERT_EQ(found.has_value(), c.chosen.has_value()) << c.label;
        if (!found)
            continue;
        EXPECT_EQ(found->promo.id(), c.chosen) << c.label;
        EXPECT_DOUBLE_EQ(found->price, c.price) << c.label;
        EXPECT_DOUBLE_EQ(found->discount, c.discount) << c.label;
    }
}

TEST(PromotionChoice, AdvertisesTheFirstThatAppliesWhateverItsPrice) {
    // The combo and the inactive one come first and have to be skipped. Of the two that apply, 7
    // stands ahead of 6.
    const QList<Promotion> promotions = {
        Promotion(F{.id = 9, .kind = "combo", .value = 1}),
        Promotion(F{.id = 8, .kind = "percent", .value = 50, .active = false}), offer(7, 12),
        percent(6, 10)};
    const std::optional<Promotion> shown =
        PromotionChoice::advertised(promotions, "General", 1, kProduct, kNow);
    // The test cannot go on without a value, as shown is dereferenced next.
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->id(), 7);
    // The offer of 12 would not lower a price of 10, while 10 % off gives 9.
    EXPECT_EQ(best(promotions, 10)->promo.id(), 6) << "the offer above the price is no saving";
    // For the next product the offer no longer applies, so the percentage is advertised.
    EXPECT_EQ(PromotionChoice::advertised(promotions, "General", 1, kProduct + 1, kNow)->id(), 6);
    EXPECT_FALSE(PromotionChoice::advertised({}, "General", 1, kProduct, kNow));
}
