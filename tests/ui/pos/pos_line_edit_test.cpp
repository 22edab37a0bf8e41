/*
 * Exercises edits to lines already in the cart: stepping and typing a quantity, picking a
 * presentation, and removing a line. The tests put lines in with meterLinea, change them by index,
 * then read the cart back to see quantity, price and discount. Answers to dialogs are placed in
 * the fixture's prompts before editQty or pickUnit is called, so no window has to be driven. What
 * the checks have in common is that an edit prices the cart again from the product's current data.
 */
#include "pos_fixture.h"

#include "data/product_repository.h"

#include <gtest/gtest.h>

namespace {

CartLine lineOf(const Product& product, double qty) {
    return CartLine(product, std::nullopt, std::nullopt, qty);
}

}  // namespace

TEST(PosLineEdit, TheStepperRepricesTheWholeCartAndRemovesAtZero) {
    // Going from 1 to 2 reaches qty2, so the price drops from 10 to price2, 9. The rope goes 0.25,
    // 0.5, 0.25 and then 0, which takes its line out and leaves the product alone at index 0.
    PosFixture f;
    Product product = f.addProduct(QStringLiteral("A"), 10, 100);
    product.price2 = 9;
    product.qty2 = 2;
    ProductRepository().update(product);
    Product rope = f.addProduct(QStringLiteral("M"), 20, 100, QStringLiteral("Mecate"));
    rope.fraction = true;
    ProductRepository().update(rope);
    f.state().load();
    f.state().meterLinea(lineOf(product, 1), false);
    f.state().meterLinea(lineOf(rope, 0.25), false);

    f.state().changeQty(0, +1);
    EXPECT_DOUBLE_EQ(f.state().cart().at(0).qty, 2);
    EXPECT_DOUBLE_EQ(f.state().cart().at(0).price, 9) << "the break follows the quantity";
    f.state().changeQty(1, +0.25);
    EXPECT_DOUBLE_EQ(f.state().cart().at(1).qty, 0.5);
    f.state().changeQty(1, -0.25);
    f.state().changeQty(1, -0.25);
    ASSERT_EQ(f.state().cart().size(), 1) << "minus from 0.25 removes";
    f.state().changeQty(0, -1);
    f.state().changeQty(0, -1);
    EXPECT_TRUE(f.state().cart().isEmpty());
}

TEST(PosLineEdit, TheQuantityDialogReadsCommasAsThousands) {
    struct Case {
        const char* typed;
        std::optional<double> qty;  // none: the line is gone
    };
    // The comma is dropped and not read as a decimal point, so "1,5" becomes 15, while blanks
    // around 2.75 are ignored. Text that is no number, zero, a negative and an empty entry all
    // remove the line.
    const QList<Case> cases = {{"1,5", 15}, {" 2.75 ", 2.75}, {"abc", {}},
                               {"0", {}},   {"-3", {}},       {"", {}}};
    for (const Case& c : cases) {
        PosFixture f;
        const Product product = f.addProduct(QStringLiteral("A"), 10, 100);
        f.state().load();
        f.state().meterLinea(lineOf(product, 1), false);
        f.prompts.qtyToType = QString::fromUtf8(c.typed);
        f.state().editQty(0);
        if (c.qty) {
            ASSERT_EQ(f.state().cart().size(), 1) << c.typed;
            EXPECT_DOUBLE_EQ(f.state().cart().at(0).qty, *c.qty) << c.typed;
        } else {
            EXPECT_TRUE(f.state().cart().isEmpty()) << c.typed;
        }
    }
    // With no qtyToType set the prompt counts as closed, which must differ from an empty entry:
    // the quantity stays 3.
    PosFixture f;
    const Product product = f.addProduct(QStringLiteral("A"), 10, 100);
    f.state().meterLinea(lineOf(product, 3), false);
    f.state().editQty(0);
    EXPECT_DOUBLE_EQ(f.state().cart().at(0).qty, 3) << "closing changes nothing";
}

TEST(PosLineEdit, PresentationsPriceTheLineAfresh) {
    PosFixture f;
    const Product product = f.addProduct(QStringLiteral("A"), 10, 100);
    f.addUnit(product, QStringLiteral("Caja"), QStringLiteral("A12"), 12);
    f.addUnit(product, QStringLiteral("Paquete"), QStringLiteral("A6"), 6, 55);
    f.state().load();
    // Starts with a hand-set price of 8, so that picking a presentation has something to replace.
    f.state().meterLinea(CartLine(product, std::nullopt, std::nullopt, 1, 8, true), false);

    f.prompts.unitToPick = QStringLiteral("Caja");
    f.state().pickUnit(0);
    const CartLine& line = f.state().cart().at(0);
    EXPECT_DOUBLE_EQ(line.price, 120) << "factor 12 × 10";
    EXPECT_FALSE(line.manualPrice);
    EXPECT_EQ(line.unit->name, QStringLiteral("Caja"));

    f.state().cart();
    // An optional without a value means the picker was closed. A value holding no name, as set
    // further down, means the base unit was picked, so the two must not be merged.
    f.prompts.unitToPick.reset();
    f.state().pickUnit(0);
    EXPECT_EQ(f.state().cart().at(0).unit->name, QStringLiteral("Caja")) << "closed: as it was";

    f.prompts.unitToPick = QStringLiteral("Paquete");
    f.state().pickUnit(0);
    EXPECT_DOUBLE_EQ(f.state().cart().at(0).price, 55) << "its own price";

    f.prompts.unitToPick = QString();
    f.state().pickUnit(0);
    EXPECT_FALSE(f.state().cart().at(0).unit) << "the base unit";
    EXPECT_DOUBLE_EQ(f.state().cart().at(0).price, 10);
}

TEST(PosLineEdit, TheSamePresentationAgainClearsHandSetPriceAndDiscount) {
    PosFixture f;
    const Product product = f.addProduct(QStringLiteral("A"), 10, 100);
    const ProductUnit box = f.addUnit(product, QStringLiteral("Caja"), QStringLiteral("A12"), 12);
    f.state().load();
    // The hand-set 100 differs from the computed 12 × 10 = 120, so picking the same box again
    // shows whether the price was worked out anew.
    CartLine handSet(product, std::nullopt, box, 1, 100, true);
    handSet.discount = 5;
    f.state().meterLinea(handSet, false);
    f.prompts.unitToPick = QStringLiteral("Caja");
    f.state().pickUnit(0);
    const CartLine& line = f.state().cart().at(0);
    EXPECT_FALSE(line.manualPrice);
    EXPECT_DOUBLE_EQ(line.price, 120);
    EXPECT_DOUBLE_EQ(line.discount, 0);
}

TEST(PosLineEdit, RemovingALineRepricesTheRest) {
    PosFixture f;
    const Product a = f.addProduct(QStringLiteral("A"), 10, 100);
    const Product b = f.addProduct(QStringLiteral("B"), 5, 100);
    f.state().load();
    f.state().meterLinea(lineOf(a, 1), false);
    f.state().meterLinea(lineOf(b, 2), false);
    f.state().removeLine(0);
    ASSERT_EQ(f.state().cart().size(), 1);
    // What is left is 2 units of B at 5, hence 10.
    EXPECT_DOUBLE_EQ(f.state().total(), 10);
    f.state().removeLine(5);
    EXPECT_EQ(f.state().cart().size(), 1) << "an index outside the cart does nothing";
}
