/*
 * Takes held orders through their life: saved, sent to the kitchen in rounds, saved again, listed,
 * removed and charged. Orders are mostly set up with the fixture's hold, sendRound then marks
 * their lines as sent, and the stored lines are compared as short texts, sent and unsent apart. A
 * second save leaves the sent lines alone and replaces the unsent ones with what the cart holds
 * beyond them. The last test follows lines with a presentation, a serial and a promotion into the
 * sale and the stock.
 */
#include "held_orders_fixture.h"

#include "core/date_time_text.h"
#include "data/catalogue/serial_repository.h"
#include "data/models/product_unit.h"
#include "data/sales/held_order_repository.h"
#include "data/sales/table_repository.h"
#include "db/app_exec.h"

#include "support/message_of.h"

#include <gtest/gtest.h>

namespace {

using F = HeldOrdersFixture;

// The name differs from the one the fixture gives, but the short texts leave names out, so these
// lines read as A1.
HeldItem cafe(double qty, double price = 25) {
    HeldItem item = F::held(QStringLiteral("A1"), qty, price);
    item.name = QStringLiteral("Café");
    return item;
}

HeldItem withSerial(HeldItem item, const QString& serial) {
    item.serial = serial;
    return item;
}

// The expected texts show the unit id alone, as u:7; the name and the factor of 12 do not appear
// in them.
HeldItem inPresentation(HeldItem item, qint64 unitId) {
    item.unitId = unitId;
    item.unitName = QStringLiteral("Caja");
    item.unitFactor = 12;
    return item;
}

// The discount is an amount for the whole line, not for a piece: 3 at 10 with a discount of 10
// come to 20.
HeldItem discounted(HeldItem item, double discount) {
    item.discount = discount;
    item.promo = QStringLiteral("3x2");
    item.listPrice = item.price;
    return item;
}

}  // namespace

// Sent quantities are set against the cart line by line. With 2 sent and a cart of 1 and 3, the
// first line uses 1 of the sent quantity, the second uses the other 1, and 2 are stored. For the
// promotion, 6 with 20 off less 3 with 10 off leaves 3 with 10 off, while 4 with 10 off leaves 1
// with no discount.
TEST(HeldOrderResave, OnlyWhatGoesBeyondTheSentLinesIsStoredAgain) {
    const HeldItem phone = F::held(QStringLiteral("TEL"), 1, 3000);
    const HeldItem promo = discounted(F::held(QStringLiteral("GAL"), 3, 10), 10);
    // The lines in sent are held and sent first, cart is then saved over them, and stored lists
    // the unsent lines expected afterwards.
    const struct {
        const char* label;
        QList<HeldItem> sent, cart;
        QStringList stored;
    } cases[] = {
        {"more than sent: a new line of the extra", {cafe(2)}, {cafe(3)}, {"A1 1 @25"}},
        {"as much as sent", {cafe(2)}, {cafe(2)}, {}},
        {"less than sent", {cafe(2)}, {cafe(1)}, {}},
        {"price equal at four decimals", {cafe(2)}, {cafe(3, 25.00001)}, {"A1 1 @25"}},
        {"another price: stored whole", {cafe(2)}, {cafe(2, 30)}, {"A1 2 @30"}},
        {"the first of two lines uses up the sent quantity",
         {cafe(2)},
         {cafe(1), cafe(3)},
         {"A1 2 @25"}},
        {"an excess within the tolerance", {cafe(1)}, {cafe(1.00005)}, {}},
        {"the unsent serial after the sent one",
         {withSerial(phone, "A")},
         {withSerial(phone, "A"), withSerial(phone, "B")},
         {"TEL 1 @3000 s:B"}},
        {"the unsent serial listed first",
         {withSerial(phone, "A")},
         {withSerial(phone, "B"), withSerial(phone, "A")},
         {"TEL 1 @3000 s:B"}},
        {"a presentation of the same product is a line of its own",
         {cafe(2)},
         {cafe(2), inPresentation(cafe(1), 7)},
         {"A1 1 @25 u:7"}},
        {"a grown promotion line keeps only the extra discount",
         {promo},
         {discounted(F::held(QStringLiteral("GAL"), 6, 10), 20)},
         {"GAL 3 @10 d:10"}},
        {"a promotion line grown short of another set keeps no discount",
         {promo},
         {discounted(F::held(QStringLiteral("GAL"), 4, 10), 10)},
         {"GAL 1 @10"}},
    };
    // A fixture for each case, so that the lines of one case cannot turn up in the next.
    for (const auto& c : cases) {
        F f;
        const qint64 id = f.hold(c.sent, QStringLiteral("Mesa 4"));
        TableRepository().sendRound(id);
        HeldOrderRepository::SaveOptions options;
        // With an id in the options, save works on that order and returns the same id; without one
        // it opens a new order.
        options.id = id;
        EXPECT_EQ(HeldOrderRepository().save(c.cart, QStringLiteral("Mesa 4"), "Ana", options), id);
        EXPECT_EQ(f.linesOf(id, false), c.stored) << c.label;
        // Compared with the sent list as it was held, so a save that merged the extra quantity
        // into a sent line would fail here.
        EXPECT_EQ(f.linesOf(id, true), F::describeAll(c.sent)) << c.label << ": sent lines stay";
    }
}

TEST(HeldOrderResave, UnsentLinesAreReplacedAndTheOrderKeepsWhoAndWhen) {
    F f;
    const qint64 customer = f.addCustomer("Rosa");
    const qint64 table = f.addTable("Mesa 4");
    const qint64 id = f.hold({cafe(1), F::held("PAN", 2, 5)}, "Mesa 4", table);
    // Read before the second save, so that the creation time can be compared with the text stored
    // at first.
    const Row before = f.db().rawQuery("SELECT * FROM held_orders WHERE id = ?", {id}).first();

    HeldOrderRepository::SaveOptions options;
    options.id = id;
    options.note = "sin azúcar";
    options.customerId = customer;
    // Beto saves this time, under a new name and without mentioning the table. The order must
    // still belong to Ana and stay at Mesa 4, and the unsent A1 and PAN lines give way to the one
    // line of the new cart.
    HeldOrderRepository().save({cafe(2)}, "Rosa", "Beto", options);

    const HeldOrder order = *HeldOrderRepository().byId(id);
    EXPECT_EQ(order.name, "Rosa");
    EXPECT_EQ(order.note, "sin azúcar");
    EXPECT_EQ(order.customerId, customer);
    EXPECT_EQ(order.userName, "Ana");
    EXPECT_EQ(DateTimeText::isoLocal(order.createdAt), before.toText("created_at"));
    EXPECT_EQ(TableRepository().orderOf(table), id);
    EXPECT_EQ(F::describeAll(order.items), QStringList{"A1 2 @25"});
}

TEST(HeldOrderResave, RefusalsWriteNothing) {
    F f;
    // No id is given here, so the zero counts at the end also show that an empty cart opens no
    // order.
    EXPECT_EQ(messageOf([] { HeldOrderRepository().save({}, "Mesa 1", "Ana"); }),
              "El pedido no tiene productos.");
    const qint64 gone = f.hold({cafe(1)}, "Mesa 1");
    // Removing the order while its id is still in hand plays the part of the other register.
    HeldOrderRepository().remove(gone);
    HeldOrderRepository::SaveOptions options;
    options.id = gone;
    EXPECT_EQ(messageOf([&] { HeldOrderRepository().save({cafe(2)}, "Mesa 1", "Ana", options); }),
              "Ese pedido ya no existe.")
        << "a register saving an order another one charged leaves no stray lines";
    EXPECT_EQ(f.countOf("held_orders"), 0);
    EXPECT_EQ(f.countOf("held_order_items"), 0);
}

TEST(HeldOrders, ListsCountsAndTotals) {
    F f;
    EXPECT_TRUE(HeldOrderRepository().all().isEmpty());
    EXPECT_EQ(HeldOrderRepository().count(), 0);
    EXPECT_DOUBLE_EQ(HeldOrderRepository().openTotal(), 0);

    const qint64 first = f.hold({cafe(2), discounted(F::held("GAL", 3, 10), 10)}, "Mesa 1");
    const qint64 second = f.hold({F::held("PAN", 4, 5)}, "Para llevar");
    // Inserted straight into the table because save refuses an order without lines. Its id and its
    // date in 2099 both place it after the other two.
    const qint64 empty = f.db().insert(
        "held_orders", {{"name", "Vacía"}, {"created_at", "2099-01-01T00:00:00.000"}});
    const QList<HeldOrder> all = HeldOrderRepository().all();
    ASSERT_EQ(all.size(), 3);
    EXPECT_EQ(all[0].id, first);
    EXPECT_EQ(F::describeAll(all[0].items), (QStringList{"A1 2 @25", "GAL 3 @10 d:10"}));
    // 2 at 25 plus 3 at 10 less 10 make 70. The second order adds 4 at 5, which gives the open
    // total of 90 below; the order without lines adds nothing.
    EXPECT_DOUBLE_EQ(all[0].total(), 70);
    EXPECT_EQ(all[1].id, second);
    EXPECT_EQ(all[1].lineCount(), 1);
    EXPECT_EQ(all[2].id, empty);
    EXPECT_TRUE(all[2].items.isEmpty());
    EXPECT_EQ(HeldOrderRepository().count(), 3);
    EXPECT_DOUBLE_EQ(HeldOrderRepository().openTotal(), 90);
    EXPECT_FALSE(HeldOrderRepository().byId(12345));
}

TEST(HeldOrders, ARoundMarksTheOrderAndItsLinesSentAndRemoveTakesTheLines) {
    F f;
    // Two lines of one product at different prices stay separate, which is why two sent lines are
    // expected below.
    const qint64 id = f.hold({cafe(1), cafe(2, 30)}, "Mesa 1");
    EXPECT_FALSE(HeldOrderRepository().byId(id)->sentToKitchen());
    TableRepository().sendRound(id);
    EXPECT_TRUE(HeldOrderRepository().byId(id)->sentToKitchen());
    EXPECT_EQ(f.linesOf(id, true).size(), 2);
    EXPECT_TRUE(f.linesOf(id, false).isEmpty());
    HeldOrderRepository().remove(id);
    EXPECT_EQ(f.countOf("held_orders"), 0);
    EXPECT_EQ(f.countOf("held_order_items"), 0);
}

TEST(HeldOrders, LinesComeBackAndAreChargedAsTheyWereRungUp) {
    F f;
    // The stock is counted in pieces, while the pack line below is sold by the box of 12.
    const qint64 packProduct = f.addProduct("PACK", 100, Product::kTypeProduct, 10);
    ProductUnit caja;
    caja.productId = packProduct;
    caja.name = "Caja 12";
    caja.code = "PACK-12";
    caja.factor = 12;
    caja.price = 110;
    const qint64 cajaId = f.db().insert("product_units", caja.toMap());
    // The phone product starts with a stock of 0; the serial SN-1 added next is the unit that gets
    // sold.
    const qint64 phoneProduct = f.addProduct("TEL", 0, Product::kTypeProduct, 3000);
    SerialRepository().addToStock("TEL", phoneProduct, {"SN-1"});
    f.addProduct("GAL", 50, Product::kTypeProduct, 10);

    // Quantity and price are per box: 2 at 110 come to 220, and charging them takes 2 times 12, or
    // 24 pieces, from the stock of 100.
    HeldItem pack = F::held("PACK", 2, 110);
    pack.productId = packProduct;
    pack.unitId = cajaId;
    pack.unitName = "Caja 12";
    pack.unitFactor = 12;
    HeldItem phone = withSerial(F::held("TEL", 1, 3000), "SN-1");
    phone.productId = phoneProduct;
    HeldItem promo = discounted(F::held("GAL", 3, 10), 10);
    // Set apart from the price of 10, so that a list price lost on the way and filled in from the
    // price would be noticed.
    promo.listPrice = 12;
    const QList<HeldItem> rungUp = {pack, phone, promo};
    const qint64 id = f.hold(rungUp, "Mesa 4");

    const HeldOrder order = *HeldOrderRepository().byId(id);
    ASSERT_EQ(order.items.size(), 3);
    // Compares field by field because the short texts say nothing of the product, the unit's name
    // and factor, the list price or the promotion.
    for (qsizetype i = 0; i < rungUp.size(); ++i) {
        const HeldItem& back = order.items[i];
        const HeldItem& sent = rungUp[i];
        EXPECT_EQ(back.productId, sent.productId) << i;
        EXPECT_EQ(back.unitId, sent.unitId) << i;
        EXPECT_EQ(back.unitName, sent.unitName) << i;
        EXPECT_DOUBLE_EQ(back.unitFactor, sent.unitFactor) << i;
        EXPECT_EQ(back.serial, sent.serial) << i;
        EXPECT_DOUBLE_EQ(back.listPrice, sent.listPrice) << i;
        EXPECT_DOUBLE_EQ(back.discount, sent.discount) << i;
        EXPECT_EQ(back.promo, sent.promo) << i;
    }
    EXPECT_DOUBLE_EQ(order.total(), 220 + 3000 + 20);

    // All the line ids are passed, so the part charged is the whole order and the sale must come
    // to the same 3240.
    const Sale sale = TableRepository().chargePart(f.lineIdsOf(id), id, "Ana");
    EXPECT_DOUBLE_EQ(sale.total, 3240);
    EXPECT_DOUBLE_EQ(f.stockOf("PACK"), 100 - 24);
    EXPECT_DOUBLE_EQ(f.stockOf("GAL"), 47);
    EXPECT_EQ(SerialRepository().byExact("SN-1")->status, Serial::kSold);
    // Sorted by id, so the rows are expected in the order rung up: pack, phone, promotion.
    const Rows lines = f.db().rawQuery(
        "SELECT code, promo, list_price, discount, unit_name, unit_factor, serial FROM sale_items "
        "WHERE sale_id = ? ORDER BY id",
        {*sale.id});
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0].toText("unit_name"), "Caja 12");
    EXPECT_DOUBLE_EQ(lines[0].toDouble("unit_factor"), 12);
    EXPECT_EQ(lines[1].toText("serial"), "SN-1");
    EXPECT_EQ(lines[2].toText("promo"), "3x2");
    EXPECT_DOUBLE_EQ(lines[2].toDouble("list_price"), 12);
    EXPECT_DOUBLE_EQ(lines[2].toDouble("discount"), 10);
}
