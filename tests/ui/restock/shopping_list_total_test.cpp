/*
 * Checks that the total of the shopping list adds the line costs after rounding them to cents, so
 * whoever adds up the printed lines reaches the printed total.
 */
#include "ui/restock/shopping_list.h"

#include "core/money.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

BuySuggestion toBuy(const QString& code, double qty, double cost) {
    BuySuggestion suggestion;
    suggestion.code = code;
    suggestion.name = QStringLiteral("Producto ") + code;
    suggestion.suggestedQty = qty;
    suggestion.cost = cost;
    return suggestion;
}

// Whole cents compare exactly. Rounding is needed because a product such as 0.29 * 100 lands just
// under 29 and would be cut to 28.
qint64 centsOf(const QString& field) {
    return std::llround(field.toDouble() * 100);
}

}  // namespace

TEST(ShoppingListTotal, TheTotalIsTheSumOfTheCostsAsPrinted) {
    const struct {
        const char* label;
        QList<BuySuggestion> list;
        const char* total;
    } cases[] = {
        // Each 3 × 0.335 = 1.005 prints 1.01; the unrounded sum 3.015 would print 3.02.
        {"half cents up",
         {toBuy("A", 3, 0.335), toBuy("B", 3, 0.335), toBuy("C", 3, 0.335)},
         "3.03"},
        // 0.333… prints 0.33 three times; the unrounded sum would print 1.00.
        {"thirds down",
         {toBuy("A", 1, 1.0 / 3), toBuy("B", 1, 1.0 / 3), toBuy("C", 1, 1.0 / 3)},
         "0.99"},
        {"nothing to buy", {}, "0.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const QStringList lines = ShoppingList::text(c.list).split(u'\n', Qt::SkipEmptyParts);
        qint64 rows = 0;
        for (const QString& line : lines.mid(2, c.list.size()))
            rows += centsOf(line.section(u';', 4));
        EXPECT_EQ(lines.last(), QStringLiteral("TOTAL;;;;") + QString::fromLatin1(c.total));
        EXPECT_EQ(centsOf(lines.last().section(u';', 4)), rows);
        EXPECT_EQ(Money::plain(ShoppingList::total(c.list)), QString::fromLatin1(c.total))
            << "the page's tile shows the file's total";
    }
}
