/*
 * Saves orders through HeldOrderRepository, resumes them in a selling session, and checks the
 * cart, the prompts and, once charged, the stored sale and the stock. The catalogue has to be
 * seeded first, because the held lines copy ids and codes out of its products. Each test then
 * saves its orders, calls readyToSell, resumes and, where it matters, charges. The cases differ in
 * what changed between holding and resuming: ids, variants, presentations, or a database that
 * refuses the delete.
 */
#include "support/selling_fixture.h"

#include "data/catalogue/product_repository.h"
#include "data/catalogue/serial_repository.h"
#include "data/sales/held_order_repository.h"
#include "data/sales/sale_repository.h"
#include "db/sqlite_connection.h"
#include "db/sqlite_db.h"

#include <gtest/gtest.h>

namespace {

// Copies the identity of the product but takes the price apart, so a line can be held at a price
// unlike the catalogue's, such as 24 for a product sold at 25. Variant, unit, serial and discount
// keep their defaults until the test sets them.
HeldItem heldLine(const Product& product, double qty, double price) {
    HeldItem item;
    item.productId = product.id;
    item.code = product.code;
    item.name = product.name;
    item.qty = qty;
    item.price = price;
    return item;
}

// Reads the order back after saving it, so the tests resume what the database stored, id included,
// and not the list they passed in. Each call adds another order with the same note.
HeldOrder held(const QList<HeldItem>& items, const QString& name,
               std::optional<qint64> customerId = std::nullopt) {
    HeldOrderRepository repo;
    HeldOrderRepository::SaveOptions options;
    options.note = QStringLiteral("sin cebolla");
    options.customerId = customerId;
    return *repo.byId(repo.save(items, name, QStringLiteral("Ana"), options));
}

}  // namespace

// Four held lines become three cart lines: coffee matches by id, bread by code, the shirt comes
// back without its variant, and the line with neither a known id nor a known code is dropped.
TEST(PosHeldResume, SkipsVanishedProductsFindsReimportedOnesAndReplacesTheCart) {
    SellingFixture f;
    const Product coffee = f.addProduct(QStringLiteral("CAF"), 25, 10, QStringLiteral("Café"));
    const Product bread = f.addProduct(QStringLiteral("PAN"), 8, 10, QStringLiteral("Pan"));
    const Product shirt = f.withVariants(f.addProduct(QStringLiteral("CAM"), 200, 0),
                                         {variant(QStringLiteral("M"), 200, 3)});
    const Product already = f.addProduct(QStringLiteral("YA"), 5, 10);
    const Customer marta = f.addCustomer(QStringLiteral("Marta"), 1);

    HeldItem reimported = heldLine(bread, 2, 9);
    reimported.productId = *bread.id + 1000;  // its id before the catalogue was imported again
    HeldItem vanished = heldLine(coffee, 1, 25);
    vanished.productId = *coffee.id + 2000;
    // Both the id and the code have to change for the line to match nothing. With the code left as
    // CAF it would be found the way bread is.
    vanished.code = QStringLiteral("BORRADO");
    HeldItem variantGone = heldLine(shirt, 1, 210);
    // Only the variant is unknown here. The product id still matches, so the line must survive.
    variantGone.variantId = 999;
    const HeldOrder order = held({heldLine(coffee, 3, 24), vanished, reimported, variantGone},
                                 QStringLiteral("Mesa 4"), marta.id);

    f.readyToSell();
    // Puts a line in the cart beforehand so the size check below means something: adding to the
    // cart would give 4 lines, replacing it gives 3.
    f.session().cart().put(CartLine(already), false);
    f.session().held().resume(order);

    const QList<CartLine>& cart = f.session().cart().lines();
    ASSERT_EQ(cart.size(), 3);
    EXPECT_EQ(cart[0].product.id, coffee.id);
    EXPECT_DOUBLE_EQ(cart[0].qty, 3);
    // The catalogue price is 25, so 24 can only come from the held line.
    EXPECT_DOUBLE_EQ(cart[0].price, 24) << "the held price, kept by hand";
    EXPECT_TRUE(cart[0].manualPrice);
    EXPECT_EQ(cart[1].product.id, bread.id) << "found by its code";
    EXPECT_DOUBLE_EQ(cart[1].price, 9);
    EXPECT_EQ(cart[2].product.id, shirt.id);
    EXPECT_FALSE(cart[2].variant) << "a deleted variant leaves the line without one";
    EXPECT_EQ(f.session().held().editingId(), order.id);
    EXPECT_EQ(f.session().held().name(), QStringLiteral("Mesa 4"));
    EXPECT_EQ(f.session().held().note(), QStringLiteral("sin cebolla"));
    EXPECT_EQ(f.session().cart().customer()->id, marta.id);
    EXPECT_EQ(f.prompts.infos,
              QStringList{QStringLiteral("Pedido \"Mesa 4\" en pantalla · ya podés cobrarlo")});

    // Nothing of it left in the catalogue: the cart and the order being edited stay.
    f.session().held().resume(held({vanished}, QStringLiteral("Mesa 9")));
    // Comparing the whole list also shows that the first resume raised no toast, although it
    // dropped a line too. The toast is for an order with no line left to show.
    EXPECT_EQ(
        f.prompts.toasts,
        QStringList{QStringLiteral("Los productos de ese pedido ya no están en el catálogo.")});
    EXPECT_EQ(f.session().cart().lines().size(), 3);
    EXPECT_EQ(f.session().held().editingId(), order.id);
}

TEST(PosHeldResume, PacksSerialsAndPromotionsComeBackWholeAndChargeAsRungUp) {
    SellingFixture f;
    const Product soda = f.addProduct(QStringLiteral("SODA"), 15, 100, QStringLiteral("Soda"));
    const ProductUnit box =
        f.addUnit(soda, QStringLiteral("Caja 12"), QStringLiteral("SODA-12"), 12, 160);
    const Product phone = f.serialized(f.addProduct(QStringLiteral("CEL"), 3000, 2));
    f.addSerials(phone, {QStringLiteral("S1"), QStringLiteral("S2")});
    const Product juice = f.addProduct(QStringLiteral("JUGO"), 30, 10, QStringLiteral("Jugo"));

    // The quantity counts packs and the price is per pack: 2 at 160 make 320, while the stock
    // moves by 2 x 12 = 24 units.
    HeldItem packs = heldLine(soda, 2, 160);
    packs.code = box.code;
    packs.name = QStringLiteral("Soda · Caja 12");
    packs.unitId = box.id;
    packs.unitName = box.name;
    packs.unitFactor = 12;
    HeldItem unit = heldLine(phone, 1, 3000);
    // The second serial is held, not the first, so a resume or a charge that took whichever phone
    // came first would fail the status checks below.
    unit.serial = QStringLiteral("S2");
    HeldItem threeForTwo = heldLine(juice, 3, 30);
    threeForTwo.listPrice = 30;
    // The discount covers the whole line, not one unit: 3 x 30 = 90, less 30, leaves the 60
    // counted in the total.
    threeForTwo.discount = 30;
    threeForTwo.promo = QStringLiteral("3x2 Jugos");
    const HeldOrder order = held({packs, unit, threeForTwo}, QStringLiteral("Juan"));

    f.readyToSell();
    f.session().held().resume(order);
    const QList<CartLine>& cart = f.session().cart().lines();
    ASSERT_EQ(cart.size(), 3);
    ASSERT_TRUE(cart[0].unit);
    EXPECT_EQ(cart[0].unit->id, box.id);
    EXPECT_EQ(cart[1].serial, QStringLiteral("S2"));
    EXPECT_DOUBLE_EQ(cart[2].discount, 30);
    EXPECT_EQ(cart[2].promoName, QStringLiteral("3x2 Jugos"));
    EXPECT_DOUBLE_EQ(f.session().cart().total(), 320 + 3000 + 60);

    f.session().checkout().charge();

    const Sale sale = lastSale();
    // Stops here if no sale was stored, since the id is dereferenced below. The prompts are
    // printed because they can tell why the charge did not go through.
    ASSERT_TRUE(sale.id) << f.prompts.titled.join(u'|').toStdString();
    EXPECT_DOUBLE_EQ(sale.total, 3380);
    EXPECT_DOUBLE_EQ(f.reread(soda).stock, 100 - 24) << "12 units a pack";
    EXPECT_EQ(SellingFixture::serialStatus(phone, QStringLiteral("S2")), Serial::kSold);
    EXPECT_EQ(SellingFixture::serialStatus(phone, QStringLiteral("S1")), Serial::kStock);
    const QList<SaleItem> items = SaleRepository().itemsOf(*sale.id);
    ASSERT_EQ(items.size(), 3);
    EXPECT_DOUBLE_EQ(items[2].discount, 30);
    EXPECT_EQ(items[2].promo, QStringLiteral("3x2 Jugos"));
}

// The held line carries the name and factor of its presentation, and these are enough once unit
// 999 matches nothing. The sale still charges 160, not the single price of 15, and takes 1 x 12
// units: 100 - 12 = 88.
TEST(PosHeldResume, APresentationDeletedSinceStillMovesItsFactor) {
    SellingFixture f;
    const Product soda = f.addProduct(QStringLiteral("SODA"), 15, 100, QStringLiteral("Soda"));
    HeldItem packs = heldLine(soda, 1, 160);
    packs.code = QStringLiteral("SODA-12");
    packs.unitId = 999;
    packs.unitName = QStringLiteral("Caja 12");
    packs.unitFactor = 12;
    const HeldOrder order = held({packs}, QStringLiteral("Juan"));
    f.readyToSell();
    f.session().held().resume(order);
    ASSERT_EQ(f.session().cart().lines().size(), 1);
    EXPECT_EQ(f.session().cart().lines().first().displayName(), QStringLiteral("Soda · Caja 12"));
    f.session().checkout().charge();
    EXPECT_DOUBLE_EQ(lastSale().total, 160);
    EXPECT_DOUBLE_EQ(f.reread(soda).stock, 88);
}

TEST(PosHeldResume, ChargingAResumedOrderDeletesIt) {
    SellingFixture f;
    const Product coffee = f.addProduct(QStringLiteral("CAF"), 25, 10);
    const HeldOrder order = held({heldLine(coffee, 2, 25)}, QStringLiteral("Mesa 1"));
    // A second order that is never resumed. The count going from 2 to 1 shows that charging
    // deletes the resumed order and leaves the others.
    held({heldLine(coffee, 1, 25)}, QStringLiteral("Mesa 2"));
    f.readyToSell();
    ASSERT_EQ(f.session().held().count(), 2);
    f.session().held().resume(order);

    f.session().checkout().charge();

    EXPECT_DOUBLE_EQ(lastSale().total, 50);
    EXPECT_EQ(f.session().held().count(), 1);
    EXPECT_FALSE(HeldOrderRepository().byId(*order.id));
    EXPECT_FALSE(f.session().held().editingId());
    EXPECT_TRUE(f.prompts.titledWarnings.isEmpty());
}

TEST(PosHeldResume, ARefusedDeleteAfterTheSaleKeepsTheSaleAndSaysWhatFailed) {
    SellingFixture f;
    const Product coffee = f.addProduct(QStringLiteral("CAF"), 25, 10);
    const HeldOrder order = held({heldLine(coffee, 2, 25)}, QStringLiteral("Mesa 1"));
    f.readyToSell();
    f.session().held().resume(order);
    {
        // The trigger makes SQLite abort any delete on held_orders with a known text. It goes in
        // after the resume and before the charge, through a connection of its own that ends with
        // this block.
        SqliteDb other(f.company().dbPath());
        other.execute(
            QStringLiteral("CREATE TRIGGER keep_held BEFORE DELETE ON held_orders "
                           "BEGIN SELECT RAISE(ABORT, 'pedido bloqueado'); END"));
    }

    f.session().checkout().charge();

    const Sale sale = lastSale();
    ASSERT_TRUE(sale.id) << "the sale is kept";
    EXPECT_TRUE(f.session().cart().lines().isEmpty());
    EXPECT_FALSE(f.session().held().editingId());
    EXPECT_FALSE(f.session().checkout().charging());
    // The sale is already stored when the delete fails, so the failure must arrive as a warning
    // beside the usual success message, not as a failed charge.
    EXPECT_TRUE(f.prompts.titledErrors.isEmpty()) << "not \"No se pudo cobrar\"";
    EXPECT_TRUE(f.prompts.titled.contains(QStringLiteral("Venta cobrada: Venta ") + sale.reference +
                                          QStringLiteral(" cobrada: L 50.00")))
        << f.prompts.titled.join(u'|').toStdString();
    ASSERT_EQ(f.prompts.titledWarnings.size(), 1);
    const QString warning = f.prompts.titledWarnings.first();
    // The expected text stops at the opening parenthesis because the database's own reason follows
    // it. The next check looks for the trigger's text there.
    EXPECT_TRUE(warning.startsWith(QStringLiteral("La venta quedó guardada: Venta ") +
                                   sale.reference +
                                   QStringLiteral(" quedó guardada, pero no se pudo borrar el "
                                                  "pedido guardado (")))
        << warning.toStdString();
    EXPECT_TRUE(warning.contains(QStringLiteral("pedido bloqueado"))) << warning.toStdString();
    EXPECT_TRUE(HeldOrderRepository().byId(*order.id)) << "the refused delete changed nothing";
    EXPECT_DOUBLE_EQ(f.reread(coffee).stock, 8);
}
