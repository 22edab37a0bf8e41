/*
 * Tests the cost of a recipe, how many servings the stock allows and which ingredient runs out
 * first.
 */
#include "core/recipe.h"

#include <gtest/gtest.h>

TEST(Recipe, CostServingsAndBottleneck) {
    // Cost is 2 x 10 + 0.5 x 40 + 0 x 99 = 40. Bread allows 7 / 2 = 3 servings and cheese 1 / 0.5
    // = 2, so cheese sets the limit; salt, with quantity 0, limits nothing.
    const QList<RecipeLine> lines = {{2, 10, 7, "pan"}, {0.5, 40, 1, "queso"}, {0, 99, 0, "sal"}};
    EXPECT_DOUBLE_EQ(recipeCost(lines), 40);
    EXPECT_EQ(servingsAvailable(lines), 2);
    EXPECT_EQ(bottleneck(lines)->name, "queso");
}

TEST(Recipe, ServingsEdgeCases) {
    struct Case {
        QList<RecipeLine> lines;
        std::optional<qint64> servings;
        QString bottleneck;
    };
    // Negative stock counts as no servings, and on a tie the first line is the bottleneck.
    for (const Case& c : {
             Case{{{1, 1, 0, "a"}}, 0, "a"},
             Case{{{1, 1, -3, "a"}}, 0, "a"},
             Case{{{2, 1, 8, "first"}, {1, 1, 4, "second"}}, 4, "first"},
             Case{{{0, 5, 3, "a"}, {0, 1, 1, "b"}}, std::nullopt, ""},
             Case{{}, std::nullopt, ""},
         }) {
        EXPECT_EQ(servingsAvailable(c.lines), c.servings);
        const auto scarcest = bottleneck(c.lines);
        EXPECT_EQ(scarcest ? scarcest->name : QString(), c.bottleneck);
    }
    const ResolvedRecipe zeros{{{0, 5, 3, "a"}}};
    EXPECT_EQ(zeros.cost(), 0);
    EXPECT_FALSE(zeros.isEmpty());
}
