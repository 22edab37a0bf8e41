#include "support/selling_fixture.h"

#include "data/catalogue/product_repository.h"

#include <gtest/gtest.h>

namespace {

CartLine lineOf(const Product& product, double qty) {
    return CartLine(product, std::nullopt, std::nullopt, qty);
}

}  // namespace

TEST(PosLineEdit, TheStepperRepricesTheWholeCartAndRemovesAtZero) {
    SellingFixture f;
    Product product = f.addProduct(QStringLiteral("A"), 10, 100);
    product.price2 = 9;
    product.qty2 = 2;
    ProductRepository().update(product);
    Product rope = f.addProduct(QStringLiteral("M"), 20, 100, QStringLiteral("Mecate"));
    rope.fraction = true;
    ProductRepository().update(rope);
    f.session().load();
    f.session().cart().put(lineOf(product, 1), false);
    f.session().cart().put(lineOf(rope, 0.25), false);

    f.session().cart().changeQty(0, +1);
    EXPECT_DOUBLE_EQ(f.session().cart().lines().at(0).qty, 2);
    EXPECT_DOUBLE_EQ(f.session().cart().lines().at(0).price, 9) << "the break follows the quantity";
    f.session().cart().changeQty(1, +0.25);
    EXPECT_DOUBLE_EQ(f.session().cart().lines().at(1).qty, 0.5);
    f.session().cart().changeQty(1, -0.25);
    f.session().cart().changeQty(1, -0.25);
    ASSERT_EQ(f.session().cart().lines().size(), 1) << "minus from 0.25 removes";
    f.session().cart().changeQty(0, -1);
    f.session().cart().changeQty(0, -1);
    EXPECT_TRUE(f.session().cart().lines().isEmpty());
}

TEST(PosLineEdit, TheQuantityDialogReadsCommasAsThousands) {
    struct Case {
        const char* typed;
        std::optional<double> qty;  // none: the line is gone
    };
    const QList<Case> cases = {{"1,5", 15}, {" 2.75 ", 2.75}, {"abc", {}},
                               {"0", {}},   {"-3", {}},       {"", {}}};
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
    }
    SellingFixture f;
    const Product product = f.addProduct(QStringLiteral("A"), 10, 100);
    f.session().cart().put(lineOf(product, 3), false);
    f.session().cart().editQty(0);
    EXPECT_DOUBLE_EQ(f.session().cart().lines().at(0).qty, 3) << "closing changes nothing";
}

TEST(PosLineEdit, PresentationsPriceTheLineAfresh) {
    SellingFixture f;
    const Product product = f.addProduct(QStringLiteral("A"), 10, 100);
    f.addUnit(product, QStringLiteral("Caja"), QStringLiteral("A12"), 12);
    f.addUnit(product, QStringLiteral("Paquete"), QStringLiteral("A6"), 6, 55);
    f.session().load();
    f.session().cart().put(CartLine(product, std::nullopt, std::nullopt, 1, 8, true), false);

    f.prompts.unitToPick = QStringLiteral("Caja");
    f.session().cart().pickUnit(0);
    const CartLine& line = f.session().cart().lines().at(0);
    EXPECT_DOUBLE_EQ(line.price, 120) << "factor 12 × 10";
    EXPECT_FALSE(line.manualPrice);
    EXPECT_EQ(line.unit->name, QStringLiteral("Caja"));

    f.session().cart().lines();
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
    f.session().cart().removeLine(0);
    ASSERT_EQ(f.session().cart().lines().size(), 1);
    EXPECT_DOUBLE_EQ(f.session().cart().total(), 10);
    f.session().cart().removeLine(5);
    EXPECT_EQ(f.session().cart().lines().size(), 1) << "an index outside the cart does nothing";
}
