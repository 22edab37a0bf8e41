/*
 * Runs a cart through quantity steps, typed quantities, presentation changes and removals, then
 * checks the lines, totals and toasts that remain. Each test works on its own SellingFixture:
 * products and units are stored first, and where load() is called it comes after them and before
 * any line goes in. Dialogs are answered ahead of time by setting a field of f.prompts, and that
 * same object collects the toasts to compare. Lines are addressed by index, so removing one shifts
 * those behind it.
 */
#include "support/selling_fixture.h"

#include "data/catalogue/product_repository.h"

#include <gtest/gtest.h>

namespace {

// The two empty optionals mean no variant and no presentation, and no price is given, so the cart
// has to work out the price from the product.
CartLine lineOf(const Product& product, double qty) {
    return CartLine(product, std::nullopt, std::nullopt, qty);
}

}  // namespace

TEST(PosLineEdit, TheStepperRepricesTheWholeCartAndRemovesAtZero) {
    SellingFixture f;
    Product product = f.addProduct(QStringLiteral("A"), 10, 100);
    // Together these make a quantity break: from 2 units on, each costs 9 instead of 10. The
    // product is already stored by now, so the change has to be saved again before load().
    product.price2 = 9;
    product.qty2 = 2;
    ProductRepository().update(product);
    Product rope = f.addProduct(QStringLiteral("M"), 20, 100, QStringLiteral("Mecate"));
    rope.fraction = true;
    ProductRepository().update(rope);
    f.session().load();
    f.session().cart().put(lineOf(product, 1), false);
    f.session().cart().put(lineOf(rope, 0.25), false);

    // 1 + 1 = 2 reaches qty2, so the same step that changes the quantity must also bring the price
    // from 10 down to 9.
    f.session().cart().changeQty(0, +1);
    EXPECT_DOUBLE_EQ(f.session().cart().lines().at(0).qty, 2);
    EXPECT_DOUBLE_EQ(f.session().cart().lines().at(0).price, 9) << "the break follows the quantity";
    f.session().cart().changeQty(1, +0.25);
    EXPECT_DOUBLE_EQ(f.session().cart().lines().at(1).qty, 0.5);
    // 0.5 − 0.25 − 0.25 = 0, and a line at zero is taken out rather than kept empty. Product A
    // stays at index 0 for the steps below.
    f.session().cart().changeQty(1, -0.25);
    f.session().cart().changeQty(1, -0.25);
    ASSERT_EQ(f.session().cart().lines().size(), 1) << "minus from 0.25 removes";
    f.session().cart().changeQty(0, -1);
    f.session().cart().changeQty(0, -1);
    EXPECT_TRUE(f.session().cart().lines().isEmpty());
}

TEST(PosLineEdit, TheQuantityDialogReadsCommasAsThousandsAndRefusesWhatALineCannotCarry) {
    const QString tooMany = QStringLiteral(
        "La cantidad pasa de 10,000: revisala con el cliente y cargá esa línea a mano.");
    struct Case {
        const char* typed;
        std::optional<double> qty;  // none: the line is gone
        QString refusal;            // the line stays at 1
    };
    // Commas are dropped wherever they stand, so "1,5" is 15 and not one and a half, and outer
    // spaces are ignored. The limit itself, 10,000, is accepted while 10000.5 is refused. Zero is
    // a valid answer that removes the line, unlike a negative number, which is refused.
    const QList<Case> cases = {
        {"1,5", 15, {}},
        {" 2.75 ", 2.75, {}},
        {"10,000", 10000, {}},
        {"0", {}, {}},
        {"abc", 1, QStringLiteral("Escribí la cantidad sólo con números, como 2 o 1.5.")},
        {"-3", 1, QStringLiteral("La cantidad no puede ser negativa.")},
        {"", 1, QStringLiteral("Escribí la cantidad.")},
        {"99,999,999,999", 1, tooMany},
        {"10000.5", 1, tooMany},
    };
    // A new fixture per row keeps toasts and quantities of one row out of the next.
    for (const Case& c : cases) {
        SellingFixture f;
        const Product product = f.addProduct(QStringLiteral("A"), 10, 100);
        f.session().load();
        f.session().cart().put(lineOf(product, 1), false);
        f.prompts.qtyToType = QString::fromUtf8(c.typed);
        f.session().cart().editQty(0);
        if (c.qty) {
            ASSERT_EQ(f.session().cart().lines().size(), 1) << c.typed;
            EXPECT_DOUBLE_EQ(f.session().cart().lines().at(0).qty, *c.qty) << c.typed;
        } else {
            EXPECT_TRUE(f.session().cart().lines().isEmpty()) << c.typed;
        }
        // A refusal gives exactly one toast. Accepted quantities give none, and neither does
        // removing the line with 0.
        EXPECT_EQ(f.prompts.toasts, c.refusal.isEmpty() ? QStringList() : QStringList{c.refusal})
            << c.typed;
    }
    // Here qtyToType is left unset, which stands for a dialog closed without an answer.
    SellingFixture f;
    const Product product = f.addProduct(QStringLiteral("A"), 10, 100);
    f.session().cart().put(lineOf(product, 3), false);
    f.session().cart().editQty(0);
    EXPECT_DOUBLE_EQ(f.session().cart().lines().at(0).qty, 3) << "closing changes nothing";
}

// The limit of 10,000 has to hold for add(), for put() including what it merges into, and for the
// stepper, with the same message from each.
TEST(PosLineEdit, NoWayIntoTheCartTakesALinePastTheMostItCarries) {
    const QString tooMany = QStringLiteral(
        "La cantidad pasa de 10,000: revisala con el cliente y cargá esa línea a mano.");
    SellingFixture f;
    const Product product = f.addProduct(QStringLiteral("A"), 10, 100);
    f.session().load();
    Cart& cart = f.session().cart();
    EXPECT_FALSE(cart.add(lineOf(product, 99'999'999'999)));
    EXPECT_TRUE(cart.lines().isEmpty());
    EXPECT_EQ(f.prompts.toasts, QStringList{tooMany});
    EXPECT_TRUE(f.prompts.asked.isEmpty()) << "refused before the stock is asked about";

    // Only 100 are in stock, yet put() takes 9,999 here, so what stops the next calls is the limit
    // and not the stock.
    ASSERT_TRUE(cart.put(lineOf(product, 9'999), false));
    // The limit is checked against the merged quantity, 9,999 + 2, not against the 2 being added.
    // The refused put() leaves the line at 9,999, which is why the first step below still fits and
    // the second does not.
    EXPECT_FALSE(cart.put(lineOf(product, 2), false)) << "merged, it would carry 10,001";
    cart.changeQty(0, +1);
    cart.changeQty(0, +1);
    EXPECT_DOUBLE_EQ(cart.lines().at(0).qty, 10'000) << "the stepper stops at the most";
    // One toast each from add(), the merging put() and the second step; the step that lands on
    // 10,000 adds none.
    EXPECT_EQ(f.prompts.toasts, (QStringList{tooMany, tooMany, tooMany}));
}

TEST(PosLineEdit, PresentationsPriceTheLineAfresh) {
    SellingFixture f;
    const Product product = f.addProduct(QStringLiteral("A"), 10, 100);
    // The box has no price of its own, so it costs its factor times the base price. The pack has
    // one, 55, which wins over 6 × 10 = 60.
    f.addUnit(product, QStringLiteral("Caja"), QStringLiteral("A12"), 12);
    f.addUnit(product, QStringLiteral("Paquete"), QStringLiteral("A6"), 6, 55);
    f.session().load();
    // The line starts with a hand-set price of 8, to show that picking a presentation throws it
    // away.
    f.session().cart().put(CartLine(product, std::nullopt, std::nullopt, 1, 8, true), false);

    f.prompts.unitToPick = QStringLiteral("Caja");
    f.session().cart().pickUnit(0);
    const CartLine& line = f.session().cart().lines().at(0);
    EXPECT_DOUBLE_EQ(line.price, 120) << "factor 12 × 10";
    EXPECT_FALSE(line.manualPrice);
    EXPECT_EQ(line.unit->name, QStringLiteral("Caja"));

    f.session().cart().lines();
    // An unset answer means the dialog was closed; a QString() set further down is an answer, and
    // picks the base unit.
    f.prompts.unitToPick.reset();
    f.session().cart().pickUnit(0);
    EXPECT_EQ(f.session().cart().lines().at(0).unit->name, QStringLiteral("Caja"))
        << "closed: as it was";

    f.prompts.unitToPick = QStringLiteral("Paquete");
    f.session().cart().pickUnit(0);
    EXPECT_DOUBLE_EQ(f.session().cart().lines().at(0).price, 55) << "its own price";

    f.prompts.unitToPick = QString();
    f.session().cart().pickUnit(0);
    EXPECT_FALSE(f.session().cart().lines().at(0).unit) << "the base unit";
    EXPECT_DOUBLE_EQ(f.session().cart().lines().at(0).price, 10);
}

TEST(PosLineEdit, TheSamePresentationAgainClearsHandSetPriceAndDiscount) {
    SellingFixture f;
    const Product product = f.addProduct(QStringLiteral("A"), 10, 100);
    const ProductUnit box = f.addUnit(product, QStringLiteral("Caja"), QStringLiteral("A12"), 12);
    f.session().load();
    // Factor 12 × 10 would be 120, but this line is fixed by hand at 100 with 5 off. Picking the
    // presentation it already has must still price it again instead of being skipped as no change.
    CartLine handSet(product, std::nullopt, box, 1, 100, true);
    handSet.discount = 5;
    f.session().cart().put(handSet, false);
    f.prompts.unitToPick = QStringLiteral("Caja");
    f.session().cart().pickUnit(0);
    const CartLine& line = f.session().cart().lines().at(0);
    EXPECT_FALSE(line.manualPrice);
    EXPECT_DOUBLE_EQ(line.price, 120);
    EXPECT_DOUBLE_EQ(line.discount, 0);
}

TEST(PosLineEdit, RemovingALineRepricesTheRest) {
    SellingFixture f;
    const Product a = f.addProduct(QStringLiteral("A"), 10, 100);
    const Product b = f.addProduct(QStringLiteral("B"), 5, 100);
    f.session().load();
    f.session().cart().put(lineOf(a, 1), false);
    f.session().cart().put(lineOf(b, 2), false);
    // With A gone, what is left is 2 × 5 = 10.
    f.session().cart().removeLine(0);
    ASSERT_EQ(f.session().cart().lines().size(), 1);
    EXPECT_DOUBLE_EQ(f.session().cart().total(), 10);
    f.session().cart().removeLine(5);
    EXPECT_EQ(f.session().cart().lines().size(), 1) << "an index outside the cart does nothing";
}
