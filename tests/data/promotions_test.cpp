/*
 * Tests the in-memory copy of the promotions that prices are worked out from. Promotions is shared
 * static state: load fills it from the database, clear empties it, and all, comboItems, best and
 * advertised answer from what was last loaded. Saving through the repository does not refresh it,
 * so a change counts once load has run again.
 */
#include "data/catalogue/promotions.h"
#include "data/catalogue/promotion_repository.h"
#include "db/app_exec.h"
#include "db/db_error.h"
#include "support/temp_company.h"

#include <gtest/gtest.h>

namespace {

using F = Promotion::Fields;

const QDateTime kNow(QDate(2026, 12, 18), QTime(12, 0));

// The list outlives a test because it is static, so it is cleared on both sides: before, in case
// something was left loaded, and after, so that nothing passes to the next test.
class PromotionsTest : public ::testing::Test {
protected:
    void SetUp() override { Promotions::clear(); }
    void TearDown() override { Promotions::clear(); }
    TempCompany company;
};

}  // namespace

TEST_F(PromotionsTest, EmptyUntilLoaded) {
    PromotionRepository().save(Promotion(F{.name = "P", .kind = "percent", .value = 10}));
    // The promotion is in the database, yet nothing is seen because load has not been called.
    EXPECT_TRUE(Promotions::all().isEmpty());
    EXPECT_TRUE(Promotions::comboItems().isEmpty());
    EXPECT_FALSE(Promotions::best("General", 1, 1, 100, 1, kNow));
    EXPECT_FALSE(Promotions::advertised("General", 1, 1, kNow));
}

TEST_F(PromotionsTest, LoadsTheListAndTheSetsAndPricesFromThem) {
    PromotionRepository repo;
    const Promotion older = repo.save(Promotion(F{.name = "Diez", .kind = "percent", .value = 10}));
    const Promotion combo = repo.save(Promotion(F{.name = "Combo", .kind = "combo", .value = 50}),
                                      ComboSet{{1, 1}, {2, 1}});
    const Promotion newer = repo.save(Promotion(F{
        .name = "Otro diez", .kind = "percent", .value = 10, .scope = "product", .productId = 1}));
    // Both percentages would give 90 for product 1; with the older one off, the result can be
    // credited to the newer.
    repo.setActive(*older.id(), false);
    Promotions::load();

    EXPECT_EQ(Promotions::all(), repo.all());
    EXPECT_EQ(Promotions::comboItems(), ComboSets({{*combo.id(), {{1, 1}, {2, 1}}}}));
    const std::optional<BestPromotion> best = Promotions::best("General", 1, 1, 100, 1, kNow);
    ASSERT_TRUE(best);
    EXPECT_EQ(best->promo, newer);
    EXPECT_DOUBLE_EQ(best->price, 90);
    // Product 2 belongs to the combo, but a combo gives no price to a product on its own.
    EXPECT_FALSE(Promotions::best("General", 1, 2, 100, 1, kNow)) << "the older one is off";
    EXPECT_EQ(Promotions::advertised("General", 1, 1, kNow), newer);
}

TEST_F(PromotionsTest, AFailedLoadKeepsListAndSetsTogether) {
    PromotionRepository repo;
    const Promotion combo = repo.save(Promotion(F{.name = "Combo", .kind = "combo", .value = 50}),
                                      ComboSet{{1, 1}, {2, 1}});
    Promotions::load();

    repo.save(Promotion(F{.name = "Nueva", .kind = "percent", .value = 10}));
    // Without this table load cannot read the sets, although the list of promotions is still
    // readable. Both parts must therefore be read before either is replaced, or "Nueva" would
    // appear in the list.
    company.db().execute("DROP TABLE promotion_items");
    EXPECT_THROW(Promotions::load(), DbError);
    EXPECT_EQ(Promotions::all(), QList<Promotion>({combo})) << "never a new list with old sets";
    EXPECT_EQ(Promotions::comboItems(), ComboSets({{*combo.id(), {{1, 1}, {2, 1}}}}));
}
