/*
 * Checks what happens when a cart asks for more than there is, under the three values of
 * PosSettings::stockMode: warning asks, blocking refuses with a toast, allowing stays quiet. The
 * check runs twice in a sale, when a line is added to the cart and again in stockCoversCart()
 * before charging. The first works with the products the lines carry; the second reads the
 * database, since stock may have moved in between. Tests that set no mode expect the warning one.
 */
#include "support/selling_fixture.h"

#include "data/settings/pos_settings.h"
#include "db/app_exec.h"
#include "db/sqlite_connection.h"
#include "db/sqlite_db.h"

#include <gtest/gtest.h>

namespace {

// Neither a variant nor a unit, so the quantity counts directly against the product's own stock.
CartLine lineOf(const Product& product, double qty) {
    return CartLine(product, std::nullopt, std::nullopt, qty);
}

}  // namespace

// The quantity checked is the total after the merge: 3 in the cart plus 3 more is 6 against 5.
// Declining leaves the line at 3; agreeing to the same addition raises it to 6.
TEST(PosStock, WarningModeAsksAndAConfirmedLineMerges) {
    SellingFixture f;
    const Product rice = f.addProduct(QStringLiteral("ARROZ"), 25, 5, QStringLiteral("Arroz"));
    f.session().cart().add(lineOf(rice, 3));
    f.session().cart().add(lineOf(rice, 3));
    EXPECT_EQ(f.prompts.asked, QStringList{"vender: Arroz: querés sacar 6 y sólo hay 5"});
    EXPECT_EQ(cartText(f.session()), QStringList{"Arroz 3"}) << "not sold when declined";
    EXPECT_EQ(f.sounds.events.last(), QStringLiteral("play:tavrin_error_mp3"));

    f.prompts.sellAnyway = true;
    f.session().cart().add(lineOf(rice, 3));
    EXPECT_EQ(cartText(f.session()), QStringList{"Arroz 6"});
    EXPECT_EQ(f.sounds.events.last(), QStringLiteral("play:tavrin_agregar_mp3"))
        << "the added line beeps after the warning";
}

TEST(PosStock, BlockingAndAllowing) {
    SellingFixture f;
    PosSettings::stockMode = StockMode::block;
    const Product rice = f.addProduct(QStringLiteral("ARROZ"), 25, 0, QStringLiteral("Arroz"));
    f.session().cart().add(lineOf(rice, 1));
    EXPECT_TRUE(f.session().cart().lines().isEmpty());
    ASSERT_EQ(f.prompts.toasts.size(), 1);
    EXPECT_EQ(f.prompts.toasts.at(0),
              QStringLiteral("Arroz: no hay existencia para esa cantidad. Registrá la compra o "
                             "ajustá la existencia."));

    SellingFixture g;
    PosSettings::stockMode = StockMode::allow;
    // The product was stored in the first fixture. The line carries its own copy, so this cart can
    // take it without looking it up.
    g.session().cart().add(lineOf(rice, 1));
    EXPECT_EQ(cartText(g.session()), QStringList{"Arroz 1"});
    // Filters for error sounds alone, because adding the line may still beep.
    EXPECT_EQ(g.sounds.events.filter(QStringLiteral("error")), QStringList());
}

// Stock is counted in pieces per product, or per variant where there is one. A pack of 12 and one
// loose piece fit exactly into 13, and one more makes 14. The message names the pack's line
// although a loose piece was being added.
TEST(PosStock, KeysCountPresentationsTogetherAndVariantsApart) {
    SellingFixture f;
    const Product water = f.addProduct(QStringLiteral("AGUA"), 10, 13, QStringLiteral("Agua"));
    const ProductUnit pack = f.addUnit(water, QStringLiteral("Fardo"), QStringLiteral("FARDO"), 12);
    f.session().cart().add(CartLine(water, std::nullopt, pack));
    f.session().cart().add(lineOf(water, 1));
    EXPECT_TRUE(f.prompts.asked.isEmpty()) << "12 + 1 of 13";
    f.session().cart().add(lineOf(water, 1));
    EXPECT_EQ(f.prompts.asked, QStringList{"vender: Agua · Fardo: querés sacar 14 y sólo hay 13"});

    const Product shirt = f.addProduct(QStringLiteral("CAM"), 200, 0, QStringLiteral("Camisa"));
    // Each size has a stock of 1 while the shirt itself has 0, so the two additions pass only if
    // the variant's own stock is used.
    f.withVariants(shirt,
                   {variant(QStringLiteral("S"), 200, 1), variant(QStringLiteral("M"), 200, 1)});
    const QList<ProductVariant> sizes = ProductRepository().variants(*shirt.id);
    // Drops the water prompt, so that the last check sees the shirt's alone.
    f.prompts.asked.clear();
    f.session().cart().add(CartLine(shirt, sizes.at(0)));
    f.session().cart().add(CartLine(shirt, sizes.at(1)));
    EXPECT_TRUE(f.prompts.asked.isEmpty());
    f.session().cart().add(CartLine(shirt, sizes.at(1)));
    EXPECT_EQ(f.prompts.asked, QStringList{"vender: Camisa · M: querés sacar 2 y sólo hay 1"});
}

TEST(PosStock, ServicesAndTinyExcessesPass) {
    SellingFixture f;
    Product repair = f.addProduct(QStringLiteral("SRV"), 100, 0, QStringLiteral("Reparación"));
    // Changed on the copy and not stored: the check reads the type from the product inside the
    // line.
    repair.type = Product::kTypeService;
    const Product cheese = f.addProduct(QStringLiteral("QUESO"), 80, 1.5, QStringLiteral("Queso"));
    f.session().cart().add(lineOf(repair, 2));
    // Over the stock of 1.5 by 0.0000005, which counts as rounding and not as a shortage.
    f.session().cart().add(lineOf(cheese, 1.5000005));
    EXPECT_TRUE(f.prompts.asked.isEmpty());
    EXPECT_EQ(f.session().cart().lines().size(), 2);
}

// Covers sales made elsewhere after the cart was filled. All short lines are gathered into a
// single prompt, so the cashier answers once for the whole cart.
TEST(PosStock, CheckBeforeCharging) {
    SellingFixture f;
    const Product rice = f.addProduct(QStringLiteral("ARROZ"), 25, 5, QStringLiteral("Arroz"));
    const Product beans = f.addProduct(QStringLiteral("FRIJOL"), 30, 5, QStringLiteral("Frijol"));
    f.session().cart().add(lineOf(rice, 4));
    f.session().cart().add(lineOf(beans, 4));
    EXPECT_TRUE(f.session().checkout().stockCoversCart(f.db()));

    // Another register sells meanwhile, through its own connection.
    {
        // A connection of its own bypasses the session, whose products still say 5. The block ends
        // its life before the check runs.
        SqliteDb other(f.company().dbPath());
        other.execute(QStringLiteral("UPDATE products SET stock = 2"));
    }
    EXPECT_FALSE(f.session().checkout().stockCoversCart(f.db()));
    ASSERT_EQ(f.prompts.asked.size(), 1);
    EXPECT_EQ(f.prompts.asked.at(0),
              QStringLiteral("cobrar: •  Arroz: querés sacar 4 y sólo hay 2\n"
                             "•  Frijol: querés sacar 4 y sólo hay 2"));
    // The check also refreshes the catalogue. Both products now hold 2, so it does not matter
    // which is first.
    EXPECT_DOUBLE_EQ(f.session().catalogue().products().at(0).stock, 2)
        << "the catalogue shows fresh stock";
    EXPECT_DOUBLE_EQ(f.session().cart().lines().at(0).product.stock, 5)
        << "the lines keep their products";

    f.prompts.chargeAnyway = true;
    EXPECT_TRUE(f.session().checkout().stockCoversCart(f.db()));

    PosSettings::stockMode = StockMode::block;
    // chargeAnyway is still true here, yet blocking mode refuses with a toast and does not take
    // that answer.
    EXPECT_FALSE(f.session().checkout().stockCoversCart(f.db()));
    EXPECT_TRUE(f.prompts.toasts.last().startsWith(
        QStringLiteral("No se puede cobrar, no hay existencia:\n•  Arroz")));
}
