/*
 * Checks the price, discount and label a cart line ends up with from customer levels, quantity
 * breaks, promotions, combos and prices picked by hand. A test stores products and promotions,
 * loads the session, puts lines in the cart and reads them back; the cart prices lines as they go
 * in and again on later changes. A label names the reason for a price, while promoName is filled
 * by promotions alone. Sign-in and the sound of the clock are shared beyond a single fixture, so
 * tests that need them set them up themselves.
 */
#include "support/selling_fixture.h"

#include "auth/auth_service.h"
#include "data/catalogue/product_repository.h"
#include "data/models/app_user.h"
#include "support/fixed_clock.h"
#include "support/test_users.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Price 10, from 6 units 9, from 12 units 8.
Product withBreaks(SellingFixture& f, const QString& code, double qty2 = 6) {
    // The breaks are added to the stored product afterwards, so a caller must load the session
    // after this and not before.
    Product product = f.addProduct(code, 10, 1000);
    product.price2 = 9;
    product.qty2 = qty2;
    product.price3 = 8;
    product.qty3 = 12;
    ProductRepository().update(product);
    return product;
}

CartLine lineOf(const Product& product, double qty) {
    return CartLine(product, std::nullopt, std::nullopt, qty);
}

// Combo shares are amounts such as 11.67 and 8.33 whose binary sum can miss a whole number by a
// hair, so totals are rounded before they are compared.
double cents(double amount) {
    return std::round(amount * 100) / 100;
}

// What value means depends on the kind: for kNxM it is the units taken, with pay the units paid,
// so 3 and 2 give a 3x2; for kPrice it is the new unit price.
Promotion::Fields productPromo(const QString& name, const QString& kind, const Product& product,
                               double value, double pay = 0) {
    return {.name = name,
            .kind = kind,
            .value = value,
            .pay = pay,
            .scope = Promotion::kScopeProduct,
            .productId = product.id};
}

// Here value is the price of one whole set. The products in it are passed separately to
// addPromotion().
Promotion::Fields combo(const QString& name, double price) {
    return {.name = name, .kind = Promotion::kCombo, .value = price};
}

// Drops whoever was signed in and signs in a cashier with just these permissions. The service is
// shared by the whole process, so tests that call this reset it again at the end. A failed
// assertion leaves only this function, not the test that called it.
void signInWith(const QStringList& permissions) {
    AuthService::instance().resetForTesting();
    addTestUser(QStringLiteral("Caja"), AppUser::kCajero, QStringLiteral("918273"), permissions);
    ASSERT_TRUE(AuthService::instance().loginConPin(QStringLiteral("918273")));
}

}  // namespace

TEST(PosPricing, LevelsAndQuantityBreaks) {
    struct Case {
        const char* label;
        int level;
        const char* product;  // "breaks", "half" (first break at 2.5), "nolevel3"
        double qty;
        double price;
        QString tag;
    };
    // With a level and a break both in play, the lower price wins and a tie goes to the level: at
    // level 2, 6 units cost 9 either way and are tagged Mayorista, while 12 units reach 8 and take
    // the break's tag. Level 3 without a price of its own falls back to 10 but keeps its tag.
    const QList<Case> cases = {
        {"level 1, below every break", 1, "breaks", 5, 10, {}},
        {"level 1, first break", 1, "breaks", 6, 9, "desde 6 unidad"},
        {"level 1, second break", 1, "breaks", 12, 8, "desde 12 unidad"},
        {"a fractional break", 1, "half", 2.5, 9, "desde 2.5 unidad"},
        {"level 2, break not below its price", 2, "breaks", 6, 9, "Mayorista"},
        {"level 2, break below its price", 2, "breaks", 12, 8, "desde 12 unidad"},
        {"level 3 without its price", 3, "nolevel3", 1, 10, "Distribuidor"},
    };
    for (const Case& c : cases) {
        SellingFixture f;
        const Product breaks = withBreaks(f, QStringLiteral("B"));
        const Product half = withBreaks(f, QStringLiteral("H"), 2.5);
        const Product plain = f.addProduct(QStringLiteral("P"), 10, 100);
        f.session().load();
        // The customer is set before the line goes in, so the line is priced at that level from
        // the start.
        f.session().cart().setCustomer(f.addCustomer(QStringLiteral("Cliente"), c.level));
        const QString which = QLatin1String(c.product);
        // Any other name, here "nolevel3", means the plain product, which has neither breaks nor
        // level prices.
        const Product& product = which == u"breaks" ? breaks : which == u"half" ? half : plain;
        f.session().cart().put(lineOf(product, c.qty), false);
        const CartLine& line = f.session().cart().lines().at(0);
        EXPECT_DOUBLE_EQ(line.price, c.price) << c.label;
        EXPECT_EQ(line.label, c.tag) << c.label;
        EXPECT_TRUE(line.promoName.isEmpty()) << c.label;
    }
}

TEST(PosPricing, ALevelPriceWithoutBreakQuantityIsNoBreak) {
    SellingFixture f;
    Product product = f.addProduct(QStringLiteral("A"), 10, 100);
    product.price2 = 9;  // the wholesale price, no quantity
    product.price3 = 8;
    product.qty3 = 12;
    ProductRepository().update(product);
    f.session().load();
    // If a price without a quantity counted as a break from zero units, this single unit would
    // cost 9.
    f.session().cart().put(lineOf(product, 1), false);
    EXPECT_DOUBLE_EQ(f.session().cart().lines().at(0).price, 10) << "a retail customer pays retail";
    EXPECT_TRUE(f.session().cart().lines().at(0).label.isEmpty());
}

TEST(PosPricing, PromotionsWinOnlyWhenTheySaveMoreThanHalfACent) {
    struct Case {
        const char* label;
        Promotion::Fields promo;
        double qty;
        double price;
        double discount;
        QString tag;
    };
    SellingFixture f;
    const Product product = f.addProduct(QStringLiteral("A"), 10, 100);
    // Three units at 10 with one free give a discount of 10 and leave the price alone; two units
    // form no group. A price promotion changes the price instead: 9.995 saves 0.005, which is not
    // more than half a cent, and 9.99 saves 0.01, which is.
    const QList<Case> cases = {
        {"3x2 on three units", productPromo("Lleva 3", Promotion::kNxM, product, 3, 2), 3, 10, 10,
         "3x2"},
        {"3x2 on two units", productPromo("Lleva 3", Promotion::kNxM, product, 3, 2), 2, 10, 0, {}},
        {"half a cent", productPromo("Casi nada", Promotion::kPrice, product, 9.995), 1, 10, 0, {}},
        {"a cent", productPromo("Un centavo", Promotion::kPrice, product, 9.99), 1, 9.99, 0,
         "a 9.99"},
    };
    for (const Case& c : cases) {
        SellingFixture g;
        const Product mine = g.addProduct(QStringLiteral("A"), 10, 100);
        Promotion::Fields fields = c.promo;
        // The table's promotions carry the id of a product in another fixture, so each is pointed
        // at the product of the company it is tried in.
        fields.productId = mine.id;
        g.addPromotion(fields);
        g.session().load();
        g.session().cart().put(lineOf(mine, c.qty), false);
        const CartLine& line = g.session().cart().lines().at(0);
        EXPECT_DOUBLE_EQ(line.price, c.price) << c.label;
        EXPECT_DOUBLE_EQ(line.discount, c.discount) << c.label;
        EXPECT_EQ(line.label, c.tag) << c.label;
        EXPECT_EQ(line.promoName.isEmpty(), c.tag.isEmpty()) << c.label;
        // The list price stays at 10 even where the promotion lowers the price to 9.99.
        EXPECT_DOUBLE_EQ(line.listPrice, 10) << c.label;
    }
}

TEST(PosPricing, ANightPromotionRunsByTheClockIntoTheNextDay) {
    SellingFixture f;
    const Product product = f.addProduct(QStringLiteral("A"), 10, 100);
    // The window ends at an earlier hour than it starts, so it runs past midnight, and the early
    // hours count as part of the evening they began on. Day 5 is Friday, and endsOn is also
    // compared with that evening, not with the date on the clock.
    Promotion::Fields night = productPromo("Viernes de noche", Promotion::kPrice, product, 8);
    night.weekdays = QStringLiteral("5");
    night.startsAt = QStringLiteral("22:00");
    night.endsAt = QStringLiteral("02:00");
    night.endsOn = QStringLiteral("2027-01-01");
    f.addPromotion(night);
    f.session().load();
    // New Year's Day 2027 is a Friday, the promotion's last day.
    const struct {
        QDateTime now;
        double price;
    } cases[] = {
        {QDateTime(QDate(2027, 1, 1), QTime(21, 59, 59)), 10},
        {QDateTime(QDate(2027, 1, 1), QTime(22, 0)), 8},
        {QDateTime(QDate(2027, 1, 2), QTime(1, 59, 59)), 8},
        {QDateTime(QDate(2027, 1, 2), QTime(2, 0)), 10},
        {QDateTime(QDate(2027, 1, 8), QTime(23, 0)), 10},
    };
    // The start is included and the end is not: 22:00 pays 8 and 02:00 pays 10 again. At 01:59:59
    // on Saturday the 2nd Friday's promotion still holds, though the date is past endsOn. The 8th
    // is a Friday too, but a week too late.
    FixedClock clock(cases[0].now);
    for (const auto& c : cases) {
        // The clock is moved before the line goes in, and the cart is emptied so that no line
        // priced at an earlier hour is left.
        clock.set(c.now);
        f.session().cart().clear();
        f.session().cart().put(lineOf(product, 1), false);
        EXPECT_DOUBLE_EQ(f.session().cart().lines().at(0).price, c.price)
            << c.now.toString(Qt::ISODate).toStdString();
    }
}

// A store with one combo: A at 70 and B at 50 come to 120 apart and 100 together, so each set
// saves 20. C belongs to no combo until a test adds one.
class PosCombos : public ::testing::Test {
protected:
    void SetUp() override {
        a = f.addProduct(QStringLiteral("A"), 70, 100, QStringLiteral("Hamburguesa"));
        b = f.addProduct(QStringLiteral("B"), 50, 100, QStringLiteral("Papas"));
        c = f.addProduct(QStringLiteral("C"), 30, 100, QStringLiteral("Refresco"));
        f.addPromotion(combo(QStringLiteral("Combo clásico"), 100),
                       ComboSet{{*a.id, 1}, {*b.id, 1}});
        f.session().load();
    }

    // Looks the line up on each call, so a test need not keep a reference across a change to the
    // cart.
    const CartLine& line(int i) { return f.session().cart().lines().at(i); }

    SellingFixture f;
    Product a, b, c;
};

TEST_F(PosCombos, SharesFollowTheListPricesAndTheSetsFormed) {
    f.session().cart().put(lineOf(a, 1), false);
    f.session().cart().put(lineOf(b, 1), false);
    // The 20 saved is split by list price: 20 × 70 / 120 = 11.67 for A and 20 × 50 / 120 = 8.33
    // for B, which add up to 20 again.
    EXPECT_DOUBLE_EQ(line(0).discount, 11.67);
    EXPECT_DOUBLE_EQ(line(1).discount, 8.33);
    EXPECT_EQ(line(0).label, QStringLiteral("Combo"));
    EXPECT_EQ(line(1).promoName, QStringLiteral("Combo clásico"));
    EXPECT_DOUBLE_EQ(cents(f.session().cart().total()), 100);

    // These merge into the two lines already there. Once both hold 2, two sets form and 240
    // becomes 200.
    f.session().cart().put(lineOf(a, 1), false);
    f.session().cart().put(lineOf(b, 1), false);
    EXPECT_EQ(line(0).label, QStringLiteral("Combo x2"));
    EXPECT_EQ(line(1).label, QStringLiteral("Combo x2"));
    EXPECT_DOUBLE_EQ(cents(f.session().cart().total()), 200);
}

TEST_F(PosCombos, AManualLineCountsButGetsNoShare) {
    f.session().cart().put(CartLine(a, std::nullopt, std::nullopt, 1, 70, true), false);
    f.session().cart().put(lineOf(b, 1), false);
    EXPECT_DOUBLE_EQ(line(0).discount, 0);
    EXPECT_TRUE(line(0).label.isEmpty());
    // The hand-priced A completes the set, but its 11.67 is not given to it nor moved over to B,
    // which keeps its own 8.33.
    EXPECT_DOUBLE_EQ(line(1).discount, 8.33);
}

TEST_F(PosCombos, TwoCombosOnOneLineChargeExactlyBothSets) {
    // A and C come to 100 apart, so this combo saves 20 as well. With two units of A, one goes to
    // each combo.
    f.addPromotion(combo(QStringLiteral("Con refresco"), 80), ComboSet{{*a.id, 1}, {*c.id, 1}});
    f.session().cart().put(lineOf(a, 2), false);
    f.session().cart().put(lineOf(b, 1), false);
    f.session().cart().put(lineOf(c, 1), false);
    // At list prices the cart is 140 + 50 + 30 = 220, and both combos take 20 off. The shares on
    // A's line must be added, 11.67 + 14 = 25.67; keeping only the last one would charge too much.
    EXPECT_DOUBLE_EQ(cents(f.session().cart().total()), 180)
        << "100 + 80, not the later share alone";
    EXPECT_LE(line(0).discount, line(0).price * line(0).qty);
}

TEST_F(PosCombos, APresentationLineGetsADiscountAtItsOwnPriceThatEndsWithTheCombo) {
    const ProductUnit pair = f.addUnit(a, QStringLiteral("Par"), QStringLiteral("A2"), 2);
    // The unit was stored after SetUp() had loaded the session, so it is loaded again.
    f.session().load();
    f.session().cart().put(CartLine(a, std::nullopt, pair), false);  // 140 for two
    // The pair counts as two units of A, so with two of B there are two sets: 140 + 100 − 40 =
    // 200.
    f.session().cart().put(lineOf(b, 2), false);
    EXPECT_DOUBLE_EQ(line(0).price, 140) << "only a discount";
    EXPECT_GT(line(0).discount, 0);
    EXPECT_DOUBLE_EQ(cents(f.session().cart().total()), 200) << "two sets";

    // Taking B out must also clear the share left on A's line, which goes back to the full 140.
    f.session().cart().removeLine(1);
    EXPECT_DOUBLE_EQ(line(0).discount, 0) << "no combo, no share";
    EXPECT_TRUE(line(0).promoName.isEmpty());
    EXPECT_DOUBLE_EQ(f.session().cart().total(), 140);
}

TEST_F(PosCombos, TheQuantityDialogRepricesItsLineOnly) {
    f.session().cart().put(lineOf(a, 1), false);
    f.session().cart().put(lineOf(b, 1), false);
    f.prompts.qtyToType = QStringLiteral("2");
    // Unlike the stepper, editQty() prices only the line it changes, without looking for combos.
    // The cart is therefore uneven for a moment: A loses its share while B keeps 8.33.
    f.session().cart().editQty(0);
    EXPECT_DOUBLE_EQ(line(0).qty, 2);
    EXPECT_DOUBLE_EQ(line(0).discount, 0) << "priced again alone";
    EXPECT_DOUBLE_EQ(line(1).discount, 8.33) << "kept until the next full repricing";
    // The stepper reprices the whole cart. With two of each, both sets are found and A gets its
    // label back.
    f.session().cart().changeQty(1, +1);
    EXPECT_EQ(line(0).label, QStringLiteral("Combo x2"));
}

TEST(PosPricing, CustomerChangesRepriceOnlyAcrossLevels) {
    SellingFixture f;
    Product product = f.addProduct(QStringLiteral("A"), 10, 100);
    product.price3 = 7;
    ProductRepository().update(product);
    const ProductUnit box = f.addUnit(product, QStringLiteral("Caja"), QStringLiteral("A12"), 12);
    const Product shirt = f.addProduct(QStringLiteral("CAM"), 10, 100);
    f.withVariants(shirt, {variant(QStringLiteral("S"), 10, 3)});
    // Read back from the repository so that the line carries the variant as it was stored.
    const ProductVariant small = ProductRepository().variants(*shirt.id).at(0);
    const Customer retail = f.addCustomer(QStringLiteral("Otra"), 1);
    const Customer dealer = f.addCustomer(QStringLiteral("Distribuidora"), 3);
    f.session().load();
    // Four kinds of line for one change of level: plain, priced by hand, presentation and variant.
    // Only the plain one may follow the customer to price3.
    f.session().cart().put(lineOf(product, 1), false);
    f.session().cart().put(CartLine(product, std::nullopt, std::nullopt, 1, 9, true, "S1"), false);
    f.session().cart().put(CartLine(product, std::nullopt, box), false);
    f.session().cart().put(CartLine(shirt, small), false);

    // A cart without a customer already sells at level 1, so choosing a level 1 customer changes
    // no price and shows no message.
    f.session().cart().setCustomer(retail);
    EXPECT_TRUE(f.prompts.infos.isEmpty()) << "same level";
    f.session().cart().setCustomer(dealer);
    EXPECT_EQ(f.prompts.infos, QStringList{"Precios ajustados a Distribuidor"});
    EXPECT_DOUBLE_EQ(f.session().cart().lines().at(0).price, 7);
    EXPECT_DOUBLE_EQ(f.session().cart().lines().at(1).price, 9) << "manual";
    EXPECT_DOUBLE_EQ(f.session().cart().lines().at(2).price, 120) << "presentation";
    EXPECT_DOUBLE_EQ(f.session().cart().lines().at(3).price, 10) << "variant";
    // Going back from level 3 to level 1 is a change of level again, so the plain line returns
    // from 7 to 10 and a message says so.
    f.session().cart().setCustomer(retail);
    EXPECT_EQ(f.prompts.infos.last(), QStringLiteral("Precios ajustados a la lista normal"));
    EXPECT_DOUBLE_EQ(f.session().cart().lines().at(0).price, 10);

    SellingFixture empty;
    empty.session().load();
    empty.session().cart().setCustomer(empty.addCustomer(QStringLiteral("D"), 3));
    EXPECT_TRUE(empty.prompts.infos.isEmpty()) << "an empty cart says nothing";
}

TEST(PosPricing, ThePickedCustomerComesFromTheDialog) {
    SellingFixture f;
    f.addCustomer(QStringLiteral("Distribuidora"), 3);
    f.session().load();
    f.prompts.customerToPick = QStringLiteral("Distribuidora");
    f.session().cart().pickCustomer();
    EXPECT_EQ(f.session().cart().customer()->name, QStringLiteral("Distribuidora"));
    // An unset answer is a closed dialog, which keeps the current customer instead of clearing it.
    f.prompts.customerToPick.reset();
    f.session().cart().pickCustomer();
    EXPECT_EQ(f.session().cart().customer()->name, QStringLiteral("Distribuidora")) << "closed";
}

TEST(PosPricing, ThePricePickerNeedsTheRightAndFixesTheLine) {
    SellingFixture f;
    Product product = f.addProduct(QStringLiteral("A"), 50, 100);
    product.price3 = 45;
    ProductRepository().update(product);
    f.session().load();
    f.session().cart().put(lineOf(product, 1), false);

    // Nobody is signed in for the first try, so it must end in a warning before the price dialog
    // is opened, with the price still at 50.
    AuthService::instance().resetForTesting();
    f.prompts.priceToPick = 45;
    f.session().cart().pickPrice(0);
    EXPECT_EQ(f.prompts.warnings,
              QStringList{"Solo un administrador o un cajero con permiso para cambiar precios "
                          "puede hacer esto."});
    EXPECT_FALSE(f.prompts.asked.contains(QStringLiteral("precio")));
    EXPECT_DOUBLE_EQ(f.session().cart().lines().at(0).price, 50);

    signInWith({QStringLiteral("edit_price")});
    f.session().cart().pickPrice(0);
    // Only prices the product has are offered: the normal one at 50 and price3 at 45. There is no
    // price2, so no wholesale entry appears.
    ASSERT_EQ(f.prompts.offeredPrices.size(), 2);
    EXPECT_EQ(f.prompts.offeredPrices.at(0).label, QStringLiteral("Precio"));
    EXPECT_EQ(f.prompts.offeredPrices.at(1).label, QStringLiteral("Distribuidor"));
    EXPECT_DOUBLE_EQ(f.prompts.offeredPrices.at(1).price, 45);
    const CartLine& line = f.session().cart().lines().at(0);
    EXPECT_DOUBLE_EQ(line.price, 45);
    EXPECT_TRUE(line.manualPrice);
    // The line takes the name of the level whose price was picked. Picking the normal price, as
    // below, leaves it without a label.
    EXPECT_EQ(line.label, QStringLiteral("Distribuidor"));
    f.prompts.priceToPick = 50;
    f.session().cart().pickPrice(0);
    EXPECT_TRUE(f.session().cart().lines().at(0).label.isEmpty());
    // The signed-in user would otherwise carry over into the next test in the same process.
    AuthService::instance().resetForTesting();
}

TEST(PosPricing, APickedPriceDropsTheFreeUnits) {
    SellingFixture f;
    Product product = f.addProduct(QStringLiteral("A"), 10, 100);
    // Gives the picker a second price to offer, 9. It has no quantity, so it is not a break.
    product.price2 = 9;
    ProductRepository().update(product);
    f.addPromotion(productPromo(QStringLiteral("Lleva 3"), Promotion::kNxM, product, 3, 2));
    f.session().load();
    // Three units under the 3x2 carry a discount of 10, the price of the free one.
    f.session().cart().put(lineOf(product, 3), false);
    signInWith({QStringLiteral("edit_price")});
    f.prompts.priceToPick = 9;
    f.session().cart().pickPrice(0);
    // Down from three units to one. Were the discount of 10 still on the line, the total would be
    // 9 − 10, below zero.
    f.session().cart().changeQty(0, -1);
    f.session().cart().changeQty(0, -1);
    EXPECT_DOUBLE_EQ(f.session().cart().total(), 9) << "one unit at the picked price";
    AuthService::instance().resetForTesting();
}
