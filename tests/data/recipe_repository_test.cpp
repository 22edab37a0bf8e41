/*
 * Checks how a combo's recipe lines turn into a cost, a number of servings and a report of
 * ingredients used. Each test builds its own catalogue, links components to combos and compares
 * RecipeRepository's answers with figures worked out by hand. The usage test first records stock
 * movements through applyStockDelta.
 */
#include "catalogue_fixture.h"

#include "data/catalogue/recipe_repository.h"
#include "data/stock/stock_operation.h"
#include "db/app_exec.h"
#include "support/fixed_clock.h"

#include <gtest/gtest.h>

TEST(RecipeRepository, ResolvesComponentsByIdOrCode) {
    CatalogueFixture f;
    const qint64 a = f.addProduct("A", 7, Product::kTypeProduct, 20, 10);
    f.addProduct("B", 1, Product::kTypeProduct, 90, 40);
    const qint64 combo = f.addProduct("K", 0, Product::kTypeCombo, 100, 0);
    f.addComponent(combo, a, "A", 2);
    // With no id, this line is found by its code. The next one matches neither id nor code, yet
    // still counts as a recipe line.
    f.addComponent(combo, std::nullopt, "B", 0.5);
    f.addComponent(combo, 9999, "GONE", 1);
    RecipeRepository repo;
    const ResolvedRecipe recipe = repo.of(combo);
    ASSERT_EQ(recipe.lines.size(), 3);
    EXPECT_EQ(recipe.lines[1], (RecipeLine{0.5, 40, 1, "Producto B"}));
    EXPECT_EQ(recipe.lines[2], (RecipeLine{1, 0, 0, "Componente GONE"})) << "gone: cost 0, stock 0";
    // 2 x 10 + 0.5 x 40 + 1 x 0 = 40. Servings follow the scarcest component: A allows 3, B allows
    // 2, the gone one 0.
    EXPECT_DOUBLE_EQ(repo.refreshCost(combo), 40);
    EXPECT_EQ(repo.servingsByProduct().value(combo), 0) << "the gone component has no stock";
}

TEST(RecipeRepository, RefreshCostWritesOnlyNonEmptyRecipes) {
    CatalogueFixture f;
    const qint64 a = f.addProduct("A", 7, Product::kTypeProduct, 20, 10);
    const qint64 empty = f.addProduct("EMPTY", 0, Product::kTypeCombo, 100, 33);
    const qint64 zero = f.addProduct("ZERO", 0, Product::kTypeCombo, 100, 33);
    const qint64 kit = f.addProduct("KIT", 0, Product::kTypeCombo, 100, 33);
    f.addComponent(zero, a, "A", 0);
    f.addComponent(kit, a, "A", 3);
    RecipeRepository repo;
    EXPECT_EQ(repo.refreshCost(empty), 0);
    EXPECT_EQ(repo.refreshAllCosts(), 2);
    const auto costOf = [&](const QString& code) {
        return f.db()
            .rawQuery("SELECT cost FROM products WHERE code = ?", {code})
            .first()
            .toDouble("cost");
    };
    // EMPTY has no lines, so its 33 survives although refreshCost returned 0. ZERO has a line, so
    // 0 x 10 replaces its 33.
    EXPECT_DOUBLE_EQ(costOf("EMPTY"), 33);
    EXPECT_DOUBLE_EQ(costOf("ZERO"), 0);
    EXPECT_DOUBLE_EQ(costOf("KIT"), 30);
    const auto servings = repo.servingsByProduct();
    // Tested with contains because value() also gives 0 for a missing key. For the kit, 7 / 3
    // rounds down to 2.
    EXPECT_FALSE(servings.contains(zero)) << "no line in use";
    EXPECT_EQ(servings.value(kit), 2);
}

TEST(RecipeRepository, UsageSumsTheComponentMovementsOfSales) {
    const FixedClock clock(QDateTime(QDate(2026, 12, 19), QTime(10, 0)));
    CatalogueFixture f;
    const qint64 cheese = f.addProduct("QUESO", 10, Product::kTypeProduct, 80, 50);
    const qint64 dish = f.addProduct("PUPUSA", 0, Product::kTypeCombo, 30);
    f.addProduct("SODA", 10, Product::kTypeProduct, 20, 5);
    f.addComponent(dish, cheese, "QUESO", 0.2);
    const QDateTime before = clock.now().addSecs(-5);
    f.db().transaction([](AppExec& exec) {
        applyStockDelta(exec, "PUPUSA", "sale", "V-1", "Ana", -1);
        applyStockDelta(exec, "PUPUSA", "sale", "V-2", "Ana", -1);
        applyStockDelta(exec, "PUPUSA", "void", "Anulación V-2", "Ana", 1);
        // SODA is sold directly, not as a component, so it must stay out of the usage list.
        applyStockDelta(exec, "SODA", "sale", "V-3", "Ana", -4);
    });
    const QList<IngredientUsage> usage =
        RecipeRepository().usage(before, clock.now().addSecs(5));
    ASSERT_EQ(usage.size(), 1);
    EXPECT_EQ(usage[0].code, "QUESO");
    EXPECT_EQ(usage[0].name, "Producto QUESO");
    EXPECT_EQ(usage[0].unit, "Unidad");
    // Two sales at 0.2 each give 0.4, costing 0.4 x 50 = 20.
    EXPECT_NEAR(usage[0].qty, 0.4, 1e-9) << "voids are not subtracted";
    EXPECT_NEAR(usage[0].cost, 20, 1e-9);
}
