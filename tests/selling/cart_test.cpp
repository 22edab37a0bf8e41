/*
 * Checks the selling session: how lines merge and are priced in the cart, what load does to the
 * customer, catalogue and invoice switch, what the customer display receives, and how an order
 * name is handed over. Tests that need a session build a SellingFixture, which supplies it
 * together with a database and recorded prompts and sounds. Lines enter through Cart::put, whose
 * second argument asks for the beep. load reads the database into the session as one step: if a
 * read fails, the earlier state stays.
 */
#include "support/selling_fixture.h"

#include "core/module_notifiers.h"
#include "core/text_format.h"
#include "customer_display/customer_display_server.h"
#include "data/people/customer_repository.h"
#include "data/settings/business_repository.h"
#include "db/app_exec.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// One text per line, name quantity@unit price, so a merge shows in the quantity and a separate
// line as a further entry.
QStringList pricedCartText(const SellingSession& session) {
    QStringList lines;
    for (const CartLine& line : session.cart().lines())
        lines.append(line.displayName() + u' ' + exactQuantity(line.qty) + u'@' +
                     QString::number(line.price));
    return lines;
}

CartLine serialLine(const Product& product, const QString& serial) {
    return CartLine(product, std::nullopt, std::nullopt, 1, std::nullopt, false, serial);
}

}  // namespace

TEST(PosCart, EqualLinesMergeAndDifferentOnesStayApart) {
    SellingFixture f;
    const Product rice = f.addProduct(QStringLiteral("ARROZ"), 25, 100, QStringLiteral("Arroz"));
    // Ten units of 25 make the 250 expected for the sack.
    const ProductUnit sack = f.addUnit(rice, QStringLiteral("Saco"), QStringLiteral("SACO"), 10);
    const Product phone = f.addProduct(QStringLiteral("TEL"), 3000, 5, QStringLiteral("Teléfono"));
    const Product shirt = f.addProduct(QStringLiteral("CAM"), 200, 0, QStringLiteral("Camisa"));
    f.withVariants(shirt,
                   {variant(QStringLiteral("S"), 200, 3), variant(QStringLiteral("M"), 210, 3)});
    const QList<ProductVariant> sizes = ProductRepository().variants(*shirt.id);
    f.session().load();

    struct Case {
        const char* label;
        QList<CartLine> lines;
        QStringList expected;
    };
    const QList<Case> cases = {
        {"same product twice", {CartLine(rice), CartLine(rice)}, {"Arroz 2@25"}},
        {"base unit and presentation",
         {CartLine(rice), CartLine(rice, std::nullopt, sack)},
         {"Arroz 1@25", "Arroz · Saco 1@250"}},
        {"two serials",
         {serialLine(phone, QStringLiteral("A1")), serialLine(phone, QStringLiteral("A2"))},
         {"Teléfono 1@3000", "Teléfono 1@3000"}},
        {"two variants",
         {CartLine(shirt, sizes.at(0)), CartLine(shirt, sizes.at(1))},
         {"Camisa · S 1@200", "Camisa · M 1@210"}},
    };
    for (const Case& c : cases) {
        // A fresh fixture starts each case with an empty cart; the lines bring their own product
        // data from f.
        SellingFixture g;
        for (const CartLine& line : c.lines)
            g.session().cart().put(line, false);
        EXPECT_EQ(pricedCartText(g.session()), c.expected) << c.label;
    }
}

TEST(PosCart, AManualPriceStaysWhenUnitsMergeIn) {
    SellingFixture f;
    const Product rice = f.addProduct(QStringLiteral("ARROZ"), 25, 100, QStringLiteral("Arroz"));
    // The last two arguments are the price 20 and the mark that it was set by hand. The second
    // line comes at the normal 25 but joins this one, and the hand-set price holds for both units.
    f.session().cart().put(CartLine(rice, std::nullopt, std::nullopt, 1, 20, true), false);
    f.session().cart().put(CartLine(rice), false);
    EXPECT_EQ(pricedCartText(f.session()), QStringList{"Arroz 2@20"});
}

TEST(PosCart, EachAddAnnouncesOneChangeAndBeepsWhenAsked) {
    SellingFixture f;
    const Product rice = f.addProduct(QStringLiteral("ARROZ"), 25, 100);
    QSignalSpy changes(&f.session().cart(), &Cart::changed);
    f.session().cart().put(CartLine(rice), true);
    f.session().cart().put(CartLine(rice), false);
    EXPECT_EQ(changes.count(), 2);
    // Two changes but one sound: put plays it when its second argument is true.
    EXPECT_EQ(f.sounds.events.filter(QStringLiteral("play:")),
              QStringList{"play:tavrin_agregar_mp3"});
}

TEST(PosCart, ReloadKeepsTheCustomerAndNeverTurnsTheInvoiceOn) {
    SellingFixture f;
    f.session().load();
    ASSERT_TRUE(f.session().cart().customer());
    EXPECT_TRUE(f.session().cart().customer()->isDefault);
    EXPECT_FALSE(f.session().checkout().fiscalInvoice()) << "no CAI configured";

    Customer ana;
    ana.name = QStringLiteral("Ana");
    ana.id = CustomerRepository().create(ana);
    f.session().cart().setCustomer(ana);
    // This completes the invoice setup, so the false after the reload shows that load leaves the
    // switch alone and not that the setup is lacking.
    Business business = BusinessRepository().get();
    business.sarEnabled = true;
    business.cai = QStringLiteral("ABC-123");
    business.caiFrom = 1;
    business.caiTo = 100;
    business.caiNext = 1;
    BusinessRepository().update(business);
    f.session().load();
    EXPECT_EQ(f.session().cart().customer()->name, QStringLiteral("Ana"));
    EXPECT_FALSE(f.session().checkout().fiscalInvoice());
    EXPECT_FALSE(f.session().loading());
}

TEST(PosCart, AFailedLoadChangesNothingAndSaysSo) {
    SellingFixture f;
    f.addProduct(QStringLiteral("A"), 10, 1);
    f.session().load();
    ASSERT_EQ(f.session().catalogue().products().size(), 1);
    f.addProduct(QStringLiteral("B"), 10, 1);
    // The last reads fail: nothing of the earlier ones may be kept either.
    f.db().execute(QStringLiteral("DROP TABLE combo_items"));
    // The spy starts after the good load, so it counts the failed one alone. Product B is in the
    // database, yet the catalogue stays at 1 because load takes over its results after the reads
    // have passed.
    QSignalSpy changes(&f.session(), &SellingSession::loaded);
    f.session().load();
    EXPECT_EQ(f.session().catalogue().products().size(), 1);
    EXPECT_EQ(changes.count(), 0);
    ASSERT_EQ(f.prompts.toasts.size(), 1);
    EXPECT_TRUE(f.prompts.toasts.first().startsWith(QStringLiteral("No se pudo leer el catálogo")));
}

// loading turns false once a load succeeds; until then a failure leaves it true.
TEST(PosCart, FirstLoadThatFailsKeepsLoading) {
    SellingFixture f;
    f.db().execute(QStringLiteral("DROP TABLE held_orders"));
    f.session().load();
    EXPECT_TRUE(f.session().loading());
}

TEST(PosCart, DisplaySnapshot) {
    SellingFixture f;
    f.setTaxRate(15);
    const Product soap = f.addProduct(QStringLiteral("JAB"), 115, 10, QStringLiteral("Jabón"));
    Product medicine = f.addProduct(QStringLiteral("MED"), 50, 10, QStringLiteral("Medicina"));
    medicine.exempt = true;
    ProductRepository().update(medicine);
    const Product juice = f.addProduct(QStringLiteral("JUG"), 20, 10, QStringLiteral("Jugo"));
    f.session().load();

    const CustomerDisplayState empty = f.session().forCustomerDisplay();
    EXPECT_TRUE(empty.items.isEmpty());
    EXPECT_EQ(empty.cliente, QString());
    EXPECT_EQ(empty.subtotal + empty.descuento + empty.impuesto + empty.total, 0.0);

    f.session().cart().put(CartLine(soap), false);
    // The price includes the tax: 115 / 1.15 = 100, which leaves 15.
    EXPECT_DOUBLE_EQ(f.session().forCustomerDisplay().impuesto, 15);
    f.session().cart().put(CartLine(f.reread(medicine)), false);
    EXPECT_DOUBLE_EQ(f.session().forCustomerDisplay().impuesto, 15) << "an exempt line adds none";

    SellingFixture g;
    // By hand, so that automatic pricing keeps its discount.
    CartLine discounted(juice, std::nullopt, std::nullopt, 3, 20, true);
    discounted.discount = 5;
    g.session().cart().put(discounted, false);
    // 3 * 20 = 60 is the subtotal before the discount, and 60 - 5 = 55 is both the line total and
    // the cart total.
    const CustomerDisplayState snapshot = g.session().forCustomerDisplay();
    ASSERT_EQ(snapshot.items.size(), 1);
    EXPECT_DOUBLE_EQ(snapshot.items.at(0).total, 55);
    EXPECT_DOUBLE_EQ(snapshot.total, 55);
    EXPECT_DOUBLE_EQ(snapshot.subtotal, 60);
    EXPECT_DOUBLE_EQ(snapshot.descuento, 5);
    EXPECT_DOUBLE_EQ(g.session().cart().total(), 55);
}

TEST(PosCart, TheDisplayServerAsksOnlyTheStateThatIsThere) {
    // Held by pointer so that the session can be destroyed while the display server, a singleton,
    // lives on. No value is compared: the second refresh must return without using the destroyed
    // session.
    auto first = std::make_unique<SellingFixture>();
    const Product rice = first->addProduct(QStringLiteral("ARROZ"), 25, 100);
    first->session().cart().put(CartLine(rice), false);
    CustomerDisplayServer::instance().refreshSnapshot();
    first.reset();
    // A state torn down takes its source with it: the empty cart is served.
    CustomerDisplayServer::instance().refreshSnapshot();
    SUCCEED();
}

TEST(PosCart, TrimQty) {
    // 0.1 has no exact binary form and must still print as 0.1; whole numbers print without a
    // decimal point.
    const QList<std::pair<double, QString>> cases = {{2.0, "2"},   {0.75, "0.75"}, {0.25, "0.25"},
                                                     {1.5, "1.5"}, {3.0, "3"},     {0.1, "0.1"}};
    for (const auto& [qty, text] : cases)
        EXPECT_EQ(exactQuantity(qty), text) << qty;
}

TEST(PosCart, NewOrderNameFromTheTables) {
    SellingFixture f;
    kPendingTableId().set(7);
    kNewOrderName().set(QStringLiteral("Mesa 7"));
    // Moves the name and table out of the shared notifiers and empties them, so one handover
    // serves one order. The second call finds no table and clears the 7 of the first.
    f.session().held().takeNewOrderName();
    EXPECT_EQ(f.session().held().name(), QStringLiteral("Mesa 7"));
    EXPECT_EQ(f.session().held().pendingTableId(), 7);
    EXPECT_FALSE(kNewOrderName().value());
    EXPECT_FALSE(kPendingTableId().value());

    kNewOrderName().set(QStringLiteral("Para llevar"));
    f.session().held().takeNewOrderName();
    EXPECT_EQ(f.session().held().name(), QStringLiteral("Para llevar"));
    EXPECT_FALSE(f.session().held().pendingTableId()) << "no table handed over";
}
