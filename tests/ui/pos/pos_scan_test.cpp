/*
 * Feeds codes to PosScreenState::onScan and checks the cart lines, toasts, prompts and sounds that
 * follow, with no widgets shown. A test builds a PosFixture, stores products, units or serials,
 * calls load() on the state and then scans or adds. The fixture's prompts record what the cashier
 * is told or asked, and also supply the answers through variantToPick and serialToPick. The scale
 * settings live in one ScaleService instance, so tests about labels set them after building the
 * fixture and before the scan.
 */
#include "pos_fixture.h"

#include "data/db/app_exec.h"
#include "data/pos_settings.h"
#include "scale/scale_service.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Saves through the shared ScaleService instance, so the setting takes no fixture and reaches
// whichever one scans next.
void useScale(bool enabled, const QString& mode) {
    ScaleConfig config;
    config.enabled = enabled;
    config.mode = mode;
    ScaleService::instance().saveConfig(config);
}

// A scale label for item 00042 with the given five value digits.
QString label(const QString& value) {
    // Seven fixed digits, five for the value and a closing 7 make 13, so label("01250") is
    // 2000042012507. The last digit stays 7 whatever the value.
    return QStringLiteral("2000042") + value + u'7';
}

}  // namespace

TEST(PosScan, ScaleLabels) {
    struct Case {
        const char* label;
        bool enabled;
        QString mode;
        double price;
        QString scanned;
        double qty;  // 0: nothing added
    };
    // The digits 01250 count as 1.250. In weight mode that is the quantity; in price mode it is
    // the amount to pay, so at 50 a unit it buys 1.25 / 50 = 0.025. At price 0 there is nothing to
    // divide by and no line is added.
    const QList<Case> cases = {
        {"weight", true, "weight", 50, label("01250"), 1.25},
        {"price at 50", true, "price", 50, label("01250"), 0.025},
        {"price at 0", true, "price", 0, label("01250"), 0},
    };
    for (const Case& c : cases) {
        PosFixture f;
        useScale(c.enabled, c.mode);
        f.addProduct(QStringLiteral("00042"), c.price, 100, QStringLiteral("Queso"));
        f.state().load();
        f.state().onScan(c.scanned);
        if (c.qty == 0) {
            EXPECT_TRUE(f.state().cart().isEmpty()) << c.label;
        } else {
            ASSERT_EQ(f.state().cart().size(), 1) << c.label;
            EXPECT_DOUBLE_EQ(f.state().cart().at(0).qty, c.qty) << c.label;
        }
        // Holds for the zero price too: that label adds nothing and says nothing.
        EXPECT_TRUE(f.prompts.toasts.isEmpty()) << c.label;
    }
}

TEST(PosScan, ScaleOffReadsThePlainCodeAndAMissingItemSaysSo) {
    PosFixture f;
    // With the scale off the 13 digits are an ordinary product code, so the product is stored
    // under the whole label.
    useScale(false, QStringLiteral("weight"));
    f.addProduct(label("01250"), 12, 100, QStringLiteral("Etiqueta"));
    f.state().load();
    f.state().onScan(label("01250"));
    ASSERT_EQ(f.state().cart().size(), 1);
    EXPECT_EQ(f.state().cart().at(0).product.name, QStringLiteral("Etiqueta"));

    PosFixture g;
    useScale(true, QStringLiteral("weight"));
    g.state().load();
    g.state().onScan(label("01250"));
    // With the scale on, the toast names the item number cut out of the label, 00042, not the 13
    // digits scanned.
    EXPECT_EQ(g.prompts.toasts, QStringList{"Producto no encontrado (código balanza 00042)"});
    EXPECT_EQ(g.sounds.events.last(), QStringLiteral("play:tavrin_error_mp3"));
}

TEST(PosScan, PresentationCodesAndTheCardsChoice) {
    PosFixture f;
    const Product water = f.addProduct(QStringLiteral("AGUA"), 10, 500, QStringLiteral("Agua"));
    const ProductUnit pack = f.addUnit(water, QStringLiteral("Fardo"), QStringLiteral("FARDO"), 12);
    f.state().load();
    f.state().onScan(QStringLiteral("FARDO"));
    f.state().onScan(QStringLiteral("AGUA"));
    // Choosing the pack changes what the product's own code adds: the next AGUA scan raises the
    // pack line to 2 and leaves the single at 1.
    f.state().setChosenUnit(*water.id, pack.id);
    f.state().onScan(QStringLiteral("AGUA"));
    QStringList names;
    for (const CartLine& line : f.state().cart())
        names.append(line.displayName() + u' ' + PosScreenState::trimQty(line.qty));
    EXPECT_EQ(names, (QStringList{"Agua · Fardo 2", "Agua 1"}));
    // The pack was added without a price, so it costs its 12 units at 10 each.
    EXPECT_DOUBLE_EQ(f.state().cart().at(0).price, 120);
}

TEST(PosScan, Serials) {
    PosFixture f;
    const Product phone =
        f.serialized(f.addProduct(QStringLiteral("TEL"), 3000, 3, QStringLiteral("Teléfono")));
    f.addSerials(phone,
                 {QStringLiteral("IMEI-1"), QStringLiteral("IMEI-2"), QStringLiteral("IMEI-3")});
    f.db().execute(QStringLiteral("UPDATE serials SET status = 'returned' WHERE serial = ?"),
                   {QStringLiteral("IMEI-2")});
    f.db().execute(
        QStringLiteral("UPDATE serials SET status = 'sold', sale_ref = 'V-1' WHERE serial = ?"),
        {QStringLiteral("IMEI-3")});
    f.state().load();

    // Serials match without regard to case, so imei-1 adds the line under its stored spelling, and
    // the same number in capitals is then refused as already in the order.
    f.state().onScan(QStringLiteral("imei-1"));
    f.state().onScan(QStringLiteral("IMEI-1"));
    f.state().onScan(QStringLiteral("IMEI-2"));
    f.state().onScan(QStringLiteral("IMEI-3"));
    QStringList serials;
    for (const CartLine& line : f.state().cart())
        serials.append(line.serial);
    EXPECT_EQ(serials, (QStringList{"IMEI-1", "IMEI-2"})) << "a returned serial sells again";
    EXPECT_EQ(f.prompts.toasts,
              (QStringList{"Ese aparato ya está en el pedido",
                           "Teléfono: ese aparato ya se vendió en la factura V-1"}));
}

TEST(PosScan, UnknownCodesAndBlankText) {
    PosFixture f;
    f.state().load();
    f.state().setSearch(QStringLiteral("   "));
    // The spy is created after setSearch, so it counts just what the blank scan emits.
    QSignalSpy cleared(&f.state(), &PosScreenState::searchCleared);
    f.state().onScan(QStringLiteral("   "));
    EXPECT_EQ(f.state().search(), QStringLiteral("   "));
    EXPECT_EQ(cleared.count(), 0);
    EXPECT_TRUE(f.sounds.events.isEmpty());

    f.state().setSearch(QStringLiteral("X-404"));
    // Spaces around the code are cut before the lookup, so the toast quotes X-404 bare. Even a
    // miss empties the search text.
    f.state().onScan(QStringLiteral(" X-404 "));
    EXPECT_EQ(f.state().search(), QString());
    EXPECT_EQ(f.prompts.toasts, QStringList{"No se encontró el producto \"X-404\""});
    EXPECT_EQ(f.sounds.events.last(), QStringLiteral("play:tavrin_error_mp3"));
}

TEST(PosScan, OnlyExactCodes) {
    PosFixture f;
    Product rice = f.addProduct(QStringLiteral("ARROZ"), 25, 100);
    rice.quickCode = QStringLiteral("12");
    ProductRepository().update(rice);
    f.withVariants(rice, {variant(QStringLiteral("Rojo"), 25, 5, QStringLiteral("V-ROJO"))});
    f.state().load();
    // A quick code, a variant's code, the code in lower case and its first four letters must each
    // miss, giving one toast apiece. Product codes are thus compared by case, unlike serials.
    for (const QString& code : {QStringLiteral("12"), QStringLiteral("V-ROJO"),
                                QStringLiteral("arroz"), QStringLiteral("ARRO")})
        f.state().onScan(code);
    EXPECT_TRUE(f.state().cart().isEmpty());
    EXPECT_EQ(f.prompts.toasts.size(), 4);
}

TEST(PosScan, VariantsComeBeforeSerials) {
    PosFixture f;
    const Product phone =
        f.serialized(f.addProduct(QStringLiteral("TEL"), 3000, 0, QStringLiteral("Teléfono")));
    f.withVariants(phone, {variant(QStringLiteral("Negro"), 3100, 2)});
    f.addSerials(phone, {QStringLiteral("IMEI-1")});
    f.state().load();
    // The product is both serialized and split into variants. Scanning asks for the variant alone,
    // and the line takes the variant's price of 3100 over the product's 3000.
    f.prompts.variantToPick = QStringLiteral("Negro");
    f.state().onScan(QStringLiteral("TEL"));
    EXPECT_EQ(f.prompts.asked, QStringList{"variante"});
    ASSERT_EQ(f.state().cart().size(), 1);
    EXPECT_EQ(f.state().cart().at(0).displayName(), QStringLiteral("Teléfono · Negro"));
    EXPECT_DOUBLE_EQ(f.state().cart().at(0).price, 3100);
}

TEST(PosScan, SerialPicking) {
    PosFixture f;
    const Product phone =
        f.serialized(f.addProduct(QStringLiteral("TEL"), 3000, 2, QStringLiteral("Teléfono")));
    f.state().load();
    f.state().addToCart(phone);
    EXPECT_EQ(f.prompts.toasts.last(),
              QStringLiteral("Teléfono: no hay ningún aparato cargado con número de serie. "
                             "Entran al registrar la compra."));

    // Stored after load(), yet the next addToCart offers them, so serials are looked up at the
    // time of adding.
    f.addSerials(phone, {QStringLiteral("A1"), QStringLiteral("A2")});
    f.prompts.serialToPick = QStringLiteral("A2");
    f.state().addToCart(phone);
    f.prompts.serialToPick = QStringLiteral("A1");
    f.state().addToCart(phone);
    f.state().addToCart(phone);
    // Numbers already in the cart leave the list: A2 is gone from the second question, and the
    // third add finds none left and shows a toast without asking.
    EXPECT_EQ(f.prompts.asked, (QStringList{"serie: A1, A2", "serie: A1"}));
    EXPECT_EQ(f.prompts.toasts.last(), QStringLiteral("Ya metiste todos los Teléfono que hay"));
    EXPECT_EQ(f.state().cart().size(), 2);
}

TEST(PosScan, AFailedLookupEndsTheScanSilently) {
    PosFixture f;
    f.state().load();
    // Removing the table after load() makes the lookup itself fail. That must differ from a code
    // that isn't found, which gives a toast and the error sound.
    f.db().execute(QStringLiteral("DROP TABLE product_units"));
    f.state().onScan(QStringLiteral("NADA"));
    EXPECT_TRUE(f.prompts.toasts.isEmpty());
    EXPECT_TRUE(f.sounds.events.isEmpty());
}
