/*
 * Pins the phrase and the colour RestockUrgency gives a product from two figures, its stock and
 * the days it will last. Both are checked on every row because they change at different points.
 */
#include "ui/restock/restock_urgency.h"

#include <gtest/gtest.h>

#include <limits>

TEST(RestockUrgency, SaysHowSoonInTheColourOfItsHurry) {
    // Infinite days with stock 5 read as below the minimum, but with stock 0 the empty shelf wins
    // and the product reads as finished.
    constexpr double kNeverSells = std::numeric_limits<double>::infinity();
    const struct {
        double stock;
        double daysLeft;
        const char* text;
        AppColorRole role;
    } cases[] = {
        {0, 0, "Ya se acabó", AppColorRole::danger},
        {-2, 0, "Ya se acabó", AppColorRole::danger},
        {0, kNeverSells, "Ya se acabó", AppColorRole::danger},
        {5, kNeverSells, "Bajo el mínimo", AppColorRole::accent},
        {1, 0.5, "Se acaba hoy", AppColorRole::danger},
        {1, 0.99, "Se acaba hoy", AppColorRole::danger},
        {1, 1, "Aguanta 1 día", AppColorRole::danger},
        {1, 1.9, "Aguanta 1 día", AppColorRole::danger},
        {1, 3, "Aguanta 3 días", AppColorRole::danger},
        {1, 3.5, "Aguanta 3 días", AppColorRole::warning},
        {1, 10, "Aguanta 10 días", AppColorRole::warning},
        {1, 10.5, "Aguanta 10 días", AppColorRole::accent},
        {5, 50, "Aguanta 50 días", AppColorRole::accent},
    };
    // The words drop the fraction while the colour keeps it: 3 and 3.5 both read 3 días, yet the
    // first is danger and the second warning.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stock << " in stock, " << c.daysLeft << " days");
        BuySuggestion suggestion;
        suggestion.stock = c.stock;
        suggestion.daysLeft = c.daysLeft;
        EXPECT_EQ(RestockUrgency::text(suggestion), QString::fromUtf8(c.text));
        EXPECT_EQ(RestockUrgency::role(suggestion), c.role);
    }
}
