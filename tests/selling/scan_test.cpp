/*
 * Feeds codes into the sale entry and checks what lands in the cart, which toasts appear and which
 * sound plays last. Each test builds a SellingFixture, stores its products, units, variants or
 * serials, calls load() on the session and then scans or adds. The fixture stands in for the
 * person at the counter: it records prompts, toasts and sounds, and it holds the answers the
 * pickers will give, so an answer has to be set before the scan that asks for it. The scale mode
 * goes through the ScaleService singleton instead of the fixture, so tests that depend on it set
 * it themselves.
 */
#include "support/selling_fixture.h"

#include "core/text_format.h"
#include "data/settings/pos_settings.h"
#include "db/app_exec.h"
#include "scale/scale_service.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Saves through the singleton, so the mode is not tied to one fixture. The other fields keep the
// defaults of ScaleConfig.
void useScale(bool enabled, const QString& mode) {
    ScaleConfig config;
    config.enabled = enabled;
    config.mode = mode;
    ScaleService::instance().saveConfig(config);
}

// A scale label for item 00042 with the given five value digits.
QString label(const QString& value) {
    // The closing 7 is the same for any value, so label("01250") gives the 13 digits
    // 2000042012507.
    return QStringLiteral("2000042") + value + u'7';
}

}  // namespace

// The digits 01250 stand for 1.25 in both modes. In weight mode that is the quantity itself; in
// price mode it is an amount divided by the product's price, 1.25 / 50 = 0.025. With a price of 0
// there is nothing to divide by, and the scan adds no line.
TEST(PosScan, ScaleLabels) {
    struct Case {
        const char* label;
        bool enabled;
        QString mode;
        double price;
        QString scanned;
        double qty;  // 0: nothing added
    };
    const QList<Case> cases = {
        {"weight", true, "weight", 50, label("01250"), 1.25},
        {"price at 50", true, "price", 50, label("01250"), 0.025},
        {"price at 0", true, "price", 0, label("01250"), 0},
    };
    for (const Case& c : cases) {
        // A new fixture for each case gives it an empty cart and an empty toast list, so rows
        // cannot affect one another.
        SellingFixture f;
        useScale(c.enabled, c.mode);
        f.addProduct(QStringLiteral("00042"), c.price, 100, QStringLiteral("Queso"));
        f.session().load();
        f.session().entry().scan(c.scanned);
        if (c.qty == 0) {
            EXPECT_TRUE(f.session().cart().lines().isEmpty()) << c.label;
        } else {
            // ASSERT rather than EXPECT, because at(0) on an empty list would be out of range.
            ASSERT_EQ(f.session().cart().lines().size(), 1) << c.label;
            EXPECT_DOUBLE_EQ(f.session().cart().lines().at(0).qty, c.qty) << c.label;
        }
        // Checked for the price of 0 as well: that scan adds nothing and still shows no toast.
        EXPECT_TRUE(f.prompts.toasts.isEmpty()) << c.label;
    }
}

// With the scale off, the 13 digits are looked up whole as a product code, which is why the
// product is stored under the full label. With it on, the lookup uses the item code inside the
// label, and the message names 00042 and not the scanned text.
TEST(PosScan, ScaleOffReadsThePlainCodeAndAMissingItemSaysSo) {
    SellingFixture f;
    useScale(false, QStringLiteral("weight"));
    f.addProduct(label("01250"), 12, 100, QStringLiteral("Etiqueta"));
    f.session().load();
    f.session().entry().scan(label("01250"));
    ASSERT_EQ(f.session().cart().lines().size(), 1);
    EXPECT_EQ(f.session().cart().lines().at(0).product.name, QStringLiteral("Etiqueta"));

    // The second fixture stores no product, so the label is readable but its item cannot be found.
    SellingFixture g;
    useScale(true, QStringLiteral("weight"));
    g.session().load();
    g.session().entry().scan(label("01250"));
    EXPECT_EQ(g.prompts.toasts, QStringList{"Producto no encontrado (código balanza 00042)"});
    EXPECT_EQ(g.sounds.events.last(), QStringLiteral("play:tavrin_error_mp3"));
}

// A unit's code adds that unit, while the product's own code adds whatever unit is chosen on its
// catalogue card. The first AGUA scan comes before the choice and adds a loose one; the second
// comes after it, resolves to the pack and merges into the line FARDO opened. That leaves Fardo at
// 2 and the loose line at 1.
TEST(PosScan, PresentationCodesAndTheCardsChoice) {
    SellingFixture f;
    const Product water = f.addProduct(QStringLiteral("AGUA"), 10, 500, QStringLiteral("Agua"));
    const ProductUnit pack = f.addUnit(water, QStringLiteral("Fardo"), QStringLiteral("FARDO"), 12);
    f.session().load();
    f.session().entry().scan(QStringLiteral("FARDO"));
    f.session().entry().scan(QStringLiteral("AGUA"));
    f.session().catalogue().setChosenUnit(*water.id, pack.id);
    f.session().entry().scan(QStringLiteral("AGUA"));
    QStringList names;
    for (const CartLine& line : f.session().cart().lines())
        names.append(line.displayName() + u' ' + exactQuantity(line.qty));
    EXPECT_EQ(names, (QStringList{"Agua · Fardo 2", "Agua 1"}));
    // The price belongs to one pack, not to the line: 12 pieces at 10 each make 120, whatever the
    // quantity of 2.
    EXPECT_DOUBLE_EQ(f.session().cart().lines().at(0).price, 120);
}

// Covers four outcomes in scan order. Lower case finds IMEI-1 and the line keeps the stored
// spelling, the same serial again is refused as already in the cart, a returned one is accepted,
// and a sold one is refused with the sale it went out on.
TEST(PosScan, Serials) {
    SellingFixture f;
    const Product phone =
        f.serialized(f.addProduct(QStringLiteral("TEL"), 3000, 3, QStringLiteral("Teléfono")));
    f.addSerials(phone,
                 {QStringLiteral("IMEI-1"), QStringLiteral("IMEI-2"), QStringLiteral("IMEI-3")});
    // The statuses are written straight into the table, so no sale or return has to be played out
    // first.
    f.db().execute(QStringLiteral("UPDATE serials SET status = 'returned' WHERE serial = ?"),
                   {QStringLiteral("IMEI-2")});
    f.db().execute(
        QStringLiteral("UPDATE serials SET status = 'sold', sale_ref = 'V-1' WHERE serial = ?"),
        {QStringLiteral("IMEI-3")});
    f.session().load();

    f.session().entry().scan(QStringLiteral("imei-1"));
    f.session().entry().scan(QStringLiteral("IMEI-1"));
    f.session().entry().scan(QStringLiteral("IMEI-2"));
    f.session().entry().scan(QStringLiteral("IMEI-3"));
    QStringList serials;
    for (const CartLine& line : f.session().cart().lines())
        serials.append(line.serial);
    EXPECT_EQ(serials, (QStringList{"IMEI-1", "IMEI-2"})) << "a returned serial sells again";
    EXPECT_EQ(f.prompts.toasts,
              (QStringList{"Ese aparato ya está en el pedido",
                           "Teléfono: ese aparato ya se vendió en la factura V-1"}));
}

// Blank text is ignored completely: the search box keeps its spaces, no signal is emitted and no
// sound plays. A real but unknown code is trimmed before the lookup, so the message quotes X-404
// without its spaces, and the search is cleared even though nothing was found.
TEST(PosScan, UnknownCodesAndBlankText) {
    SellingFixture f;
    f.session().load();
    f.session().catalogue().setSearch(QStringLiteral("   "));
    // Attached after setSearch() and before the scan, so the count covers the blank scan alone.
    QSignalSpy cleared(&f.session().entry(), &CartEntry::searchCleared);
    f.session().entry().scan(QStringLiteral("   "));
    EXPECT_EQ(f.session().catalogue().search(), QStringLiteral("   "));
    EXPECT_EQ(cleared.count(), 0);
    EXPECT_TRUE(f.sounds.events.isEmpty());

    f.session().catalogue().setSearch(QStringLiteral("X-404"));
    f.session().entry().scan(QStringLiteral(" X-404 "));
    EXPECT_EQ(f.session().catalogue().search(), QString());
    EXPECT_EQ(f.prompts.toasts, QStringList{"No se encontró el producto \"X-404\""});
    EXPECT_EQ(f.sounds.events.last(), QStringLiteral("play:tavrin_error_mp3"));
}

// A quick code, a variant's code, the wrong case and a prefix all fail to match. Product codes are
// thus compared with their case, unlike the serials above.
TEST(PosScan, OnlyExactCodes) {
    SellingFixture f;
    Product rice = f.addProduct(QStringLiteral("ARROZ"), 25, 100);
    rice.quickCode = QStringLiteral("12");
    // The quick code is set on the returned copy, so it has to be written back before load() for
    // the scan to have a chance of finding it.
    ProductRepository().update(rice);
    f.withVariants(rice, {variant(QStringLiteral("Rojo"), 25, 5, QStringLiteral("V-ROJO"))});
    f.session().load();
    for (const QString& code : {QStringLiteral("12"), QStringLiteral("V-ROJO"),
                                QStringLiteral("arroz"), QStringLiteral("ARRO")})
        f.session().entry().scan(code);
    EXPECT_TRUE(f.session().cart().lines().isEmpty());
    // The count matters as much as the empty cart: a match on a product with variants could open
    // the picker and still add nothing, but it would not give one toast per code.
    EXPECT_EQ(f.prompts.toasts.size(), 4);
}

// The product has both variants and a free serial, yet the variant is the one thing asked for. The
// line then takes the variant's price, 3100, over the product's 3000.
TEST(PosScan, VariantsComeBeforeSerials) {
    SellingFixture f;
    const Product phone =
        f.serialized(f.addProduct(QStringLiteral("TEL"), 3000, 0, QStringLiteral("Teléfono")));
    f.withVariants(phone, {variant(QStringLiteral("Negro"), 3100, 2)});
    f.addSerials(phone, {QStringLiteral("IMEI-1")});
    f.session().load();
    f.prompts.variantToPick = QStringLiteral("Negro");
    f.session().entry().scan(QStringLiteral("TEL"));
    EXPECT_EQ(f.prompts.asked, QStringList{"variante"});
    ASSERT_EQ(f.session().cart().lines().size(), 1);
    EXPECT_EQ(f.session().cart().lines().at(0).displayName(), QStringLiteral("Teléfono · Negro"));
    EXPECT_DOUBLE_EQ(f.session().cart().lines().at(0).price, 3100);
}

// The product counts 2 in stock but has no serials at first, so adding it ends in a toast instead
// of a picker. Later each added serial gets its own line and drops out of the next offer.
TEST(PosScan, SerialPicking) {
    SellingFixture f;
    const Product phone =
        f.serialized(f.addProduct(QStringLiteral("TEL"), 3000, 2, QStringLiteral("Teléfono")));
    f.session().load();
    f.session().entry().addProduct(phone);
    EXPECT_EQ(f.prompts.toasts.last(),
              QStringLiteral("Teléfono: no hay ningún aparato cargado con número de serie. "
                             "Entran al registrar la compra."));

    // load() is not called again, so the serials must be read when the product is added and not
    // kept from the load.
    f.addSerials(phone, {QStringLiteral("A1"), QStringLiteral("A2")});
    f.prompts.serialToPick = QStringLiteral("A2");
    f.session().entry().addProduct(phone);
    f.prompts.serialToPick = QStringLiteral("A1");
    f.session().entry().addProduct(phone);
    // Both serials are in the cart by now. This call finds none to offer, so it shows a toast and
    // adds no third entry to the prompts.
    f.session().entry().addProduct(phone);
    EXPECT_EQ(f.prompts.asked, (QStringList{"serie: A1, A2", "serie: A1"}));
    EXPECT_EQ(f.prompts.toasts.last(), QStringLiteral("Ya metiste todos los Teléfono que hay"));
    EXPECT_EQ(f.session().cart().lines().size(), 2);
}

// A lookup that fails is told apart from a code that does not exist: the latter gives a toast and
// the error sound, the former neither.
TEST(PosScan, AFailedLookupEndsTheScanSilently) {
    SellingFixture f;
    f.session().load();
    // Dropped after load(), so the failure falls on the scan alone.
    f.db().execute(QStringLiteral("DROP TABLE product_units"));
    f.session().entry().scan(QStringLiteral("NADA"));
    EXPECT_TRUE(f.prompts.toasts.isEmpty());
    EXPECT_TRUE(f.sounds.events.isEmpty());
}
