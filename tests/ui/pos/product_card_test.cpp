/*
 * Checks how a product card at the point of sale turns a product, its presentations and a running
 * promotion into a badge, a price, chips and tap callbacks, and how the density presets that size
 * the cards are looked up and stored. Badge cases call a static function on plain values, while
 * price and chip cases store products, units and promotions through the fixture before a card is
 * built. Parts of a card are found by object name or dynamic property, so renaming one in the
 * widget breaks these tests. The last test puts cards of each preset in one window and checks that
 * they fit.
 */
#include "pos_fixture.h"
#include "support/layout_check.h"

#include "core/global_store.h"
#include "core/money.h"
#include "data/settings/business_kind.h"
#include "support/temp_data_dir.h"
#include "support/ui_helpers.h"
#include "ui/pos/pos_density.h"
#include "ui/pos/product_card.h"
#include "ui/shared/buttons/app_tappable.h"
#include "ui/shared/text/app_fit_text.h"
#include "ui/shared/text/app_pill.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A product never stored, so that no promotion of the fixture reaches it.
Product ofType(const QString& type, double stock = 0) {
    Product product;
    product.id = 9000;
    product.name = QStringLiteral("Prueba");
    product.type = type;
    product.stock = stock;
    return product;
}

// A missing pill and a pill without text both read as an empty string, so comparing with a
// non-empty text also fails when the pill was never built.
QString pillText(const ProductCard& card, const QString& name) {
    const auto* pill = card.findChild<AppPill*>(name);
    return pill ? pill->text() : QString();
}

QList<AppTappable*> chipsOf(const ProductCard& card) {
    return card.findChildren<AppTappable*>(QStringLiteral("pastilla"));
}

// Clicks whatever the pointer would reach at `pos` of the card, as a real tap does.
void tapAt(ProductCard& card, QPoint pos) {
    // childAt gives null where no child covers the point, and then the card itself takes the
    // click. The position is converted because mouseClick expects coordinates of the widget that
    // receives it.
    QWidget* target = card.childAt(pos);
    if (!target)
        target = &card;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(&card, pos));
}

}  // namespace

TEST(PosDensityTest, PresetsAreFoundByIdAndAnythingElseIsNormal) {
    // The lookup is exact and case-sensitive: "Compacta" with a capital falls back to normal just
    // as an unknown word or a null string does.
    const struct {
        QString stored;
        QString id;
    } cases[] = {
        {QStringLiteral("comoda"), QStringLiteral("comoda")},
        {QStringLiteral("normal"), QStringLiteral("normal")},
        {QStringLiteral("compacta"), QStringLiteral("compacta")},
        {QStringLiteral("enorme"), QStringLiteral("normal")},
        {QStringLiteral("Compacta"), QStringLiteral("normal")},
        {QString(), QStringLiteral("normal")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PosDensity::byId(c.stored).id, c.id) << c.stored.toStdString();

    // Pins the order of the presets as well as their names, from the largest cards to the
    // smallest.
    QStringList order;
    for (const PosDensity& preset : PosDensity::presets())
        order.append(preset.name);
    EXPECT_EQ(order,
              QStringList({QStringLiteral("Tarjetas grandes"), QStringLiteral("Tarjetas medianas"),
                           QStringLiteral("Tarjetas chicas")}));
    EXPECT_EQ(PosDensity::byId(QStringLiteral("compacta")).nameFontSize, 12.5);
}

TEST(PosDensityTest, TheChoiceIsKeptPerMachineAndAnUnknownKeyLoadsNormal) {
    // Has to exist before the first load, which expects a store where no density has been chosen
    // yet.
    TempDataDir data;
    EXPECT_EQ(PosDensity::load().id, QStringLiteral("normal"));

    PosDensity::save(PosDensity::byId(QStringLiteral("compacta")));
    // Unloading and loading again between the save and the checks makes them read what was
    // persisted, not just the value left in memory.
    GlobalStore::unload();
    GlobalStore::load();
    EXPECT_EQ(GlobalStore::get(QStringLiteral("pos_densidad")), QStringLiteral("compacta"));
    EXPECT_EQ(PosDensity::load().id, QStringLiteral("compacta"));

    // Writes the key directly, since save() takes a preset and this id belongs to none. Loading
    // must then answer normal.
    GlobalStore::set(QStringLiteral("pos_densidad"), QStringLiteral("gigante"));
    EXPECT_EQ(PosDensity::load().id, QStringLiteral("normal"));
}

// The badge depends only on the three arguments passed in, so neither a fixture nor a widget is
// needed here.
TEST(ProductCardTest, StatusBadgeByTypeStockAndServings) {
    const QString general = QStringLiteral("artículo");
    const QString plato = QStringLiteral("plato");
    const struct {
        const char* what;
        Product product;
        // Empty and zero mean different things: without a value a combo shows just its kind, while
        // 0 says that not even one can be made and turns the badge to danger.
        std::optional<qint64> servings;
        // Chooses the wording for combos: with "plato" the same product reads "Receta" or "Alcanza
        // para 7" instead of "Combo" or "Se pueden armar 7".
        QString itemWord;
        // Stock is rounded for display, but the role follows the real amount: 0.4 shows "0" and
        // still counts as success, 2.6 shows "3", and zero or less reads "Sin stock".
        QString text;
        AppColorRole role;
    } cases[] = {
        {"stock 0.4", ofType(Product::kTypeProduct, 0.4), {}, general, "0", AppColorRole::success},
        {"stock 2.6", ofType(Product::kTypeProduct, 2.6), {}, general, "3", AppColorRole::success},
        {"stock 0",
         ofType(Product::kTypeProduct, 0),
         {},
         general,
         "Sin stock",
         AppColorRole::danger},
        {"stock -2",
         ofType(Product::kTypeProduct, -2),
         {},
         general,
         "Sin stock",
         AppColorRole::danger},
        {"service", ofType(Product::kTypeService), {}, general, "Servicio", AppColorRole::accent},
        {"combo without rows",
         ofType(Product::kTypeCombo),
         {},
         general,
         "Combo",
         AppColorRole::accent},
        {"recipe without rows",
         ofType(Product::kTypeCombo),
         {},
         plato,
         "Receta",
         AppColorRole::accent},
        {"combo short", ofType(Product::kTypeCombo), 0, general, "No alcanza",
         AppColorRole::danger},
        {"combo of 4", ofType(Product::kTypeCombo), 4, general, "Se pueden armar 4",
         AppColorRole::accent},
        {"recipe of 7", ofType(Product::kTypeCombo), 7, plato, "Alcanza para 7",
         AppColorRole::accent},
    };
    for (const auto& c : cases) {
        const ProductCardBadge badge = ProductCard::badge(c.product, c.servings, c.itemWord);
        EXPECT_EQ(badge.text, c.text) << c.what;
        EXPECT_EQ(badge.role, c.role) << c.what;
    }
}

TEST(ProductCardTest, ARestaurantsRecipeWithoutRowsReadsReceta) {
    SellingFixture f;
    // The card is given no item word, so the wording has to come from the saved business kind.
    // Each card is built after the save whose effect it should show.
    BusinessKind::save(BusinessKind::byKey(QStringLiteral("restaurante")));
    ProductCard card({.product = ofType(Product::kTypeCombo)}, {}, {});
    EXPECT_EQ(pillText(card, QStringLiteral("estado")), QStringLiteral("Receta"));
    BusinessKind::save(BusinessKind::byKey(QStringLiteral("general")));
    ProductCard combo({.product = ofType(Product::kTypeCombo)}, {}, {});
    EXPECT_EQ(pillText(combo, QStringLiteral("estado")), QStringLiteral("Combo"));
}

TEST(ProductCardTest, PromotionAndPresentationSetThePriceShown) {
    SellingFixture f;
    const Product product = f.addProduct(QStringLiteral("AGUA"), 10, 50, QStringLiteral("Agua"));
    // Stored without a price of its own, so its price derives from the base unit: 12 × 10 = 120,
    // and 10 % less gives 108.
    const ProductUnit pack =
        f.addUnit(product, QStringLiteral("Fardo 12"), QStringLiteral("F12"), 12);
    // The last argument is its own price. The promotion leaves it alone, so the card shows 100 and
    // not 90.
    const ProductUnit box =
        f.addUnit(product, QStringLiteral("Caja"), QStringLiteral("CJ"), 24, 100);
    const Product plain = f.addProduct(QStringLiteral("JUGO"), 25, 5, QStringLiteral("Jugo"));
    // Scoped to one product id, which leaves the second product at its full 25.
    f.addPromotion({.name = QStringLiteral("Diez menos"),
                    .kind = Promotion::kPercent,
                    .value = 10,
                    .scope = Promotion::kScopeProduct,
                    .productId = product.id});

    const struct {
        const char* what;
        Product product;
        std::optional<qint64> unit;
        double shown;
        // Holds the base unit's price of 10 in all the promoted cases, whichever presentation is
        // selected, and stays empty without a promotion.
        std::optional<double> struck;
    } cases[] = {
        {"12-pack without its price, 10 %", product, pack.id, 108, 10},
        {"base unit, 10 %", product, {}, 9, 10},
        {"presentation with its own price", product, box.id, 100, 10},
        {"no promotion", plain, {}, 25, {}},
    };
    for (const auto& c : cases) {
        ProductCard card({.product = c.product, .units = {pack, box}, .selectedUnitId = c.unit}, {},
                         {});
        const ProductCardPrice price = card.shownPrice();
        EXPECT_DOUBLE_EQ(price.shown, c.shown) << c.what;
        // No price here is negative, so -1 stands for "none" and the comparison fails if only one
        // side has a struck price.
        EXPECT_EQ(price.struck.value_or(-1), c.struck.value_or(-1)) << c.what;
        const auto* shown = card.findChild<AppFitText*>(QStringLiteral("precio"));
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->text(), Money::format(c.shown)) << c.what;
        // The green mark and the struck label go together: both are there with a promotion, and
        // without one the label is not even created.
        EXPECT_EQ(shown->property("verde").toBool(), c.struck.has_value()) << c.what;
        const auto* struck = card.findChild<QLabel*>(QStringLiteral("precioTachado"));
        EXPECT_EQ(struck != nullptr, c.struck.has_value()) << c.what;
        if (struck && c.struck) {
            EXPECT_EQ(struck->text(), Money::format(*c.struck)) << c.what;
        }
    }
    const ProductCard promoted({.product = product}, {}, {});
    EXPECT_FALSE(pillText(promoted, QStringLiteral("promocion")).isEmpty());
}

// With no presentations the base chip has nothing to choose between, so it must not swallow the
// tap: pressing it has to add the product like the rest of the card.
TEST(ProductCardTest, AServiceHasNoChipsAndABaseChipAloneAddsTheProduct) {
    SellingFixture f;
    ProductCard service({.product = ofType(Product::kTypeService)}, {}, {});
    EXPECT_EQ(pillText(service, QStringLiteral("estado")), QStringLiteral("Servicio"));
    EXPECT_TRUE(chipsOf(service).isEmpty());

    int taps = 0;
    ProductCard card(
        {.product = ofType(Product::kTypeProduct, 3)}, [&] { ++taps; },
        [](std::optional<qint64>) { FAIL() << "no presentation to choose"; });
    // Size and visibility come before the tap, because the hit test in tapAt depends on where the
    // children have been laid out.
    card.resize(215, 276);
    card.show();
    const QList<AppTappable*> chips = chipsOf(card);
    ASSERT_EQ(chips.size(), 1);
    EXPECT_TRUE(chips.first()->property("seleccionada").toBool());
    EXPECT_FALSE(chips.first()->isTappable());
    // The point is taken inside the chip and mapped to the card, as tapAt expects card
    // coordinates.
    tapAt(card, chips.first()->mapTo(&card, QPoint(5, 5)));
    EXPECT_EQ(taps, 1);
}

TEST(ProductCardTest, AChipChoosesThePresentationAndNeverAdds) {
    SellingFixture f;
    const Product product = f.addProduct(QStringLiteral("AGUA"), 10, 50, QStringLiteral("Agua"));
    const ProductUnit pack = f.addUnit(product, QStringLiteral("Fardo"), QStringLiteral("F12"), 12);
    int taps = 0;
    QList<std::optional<qint64>> chosen;
    ProductCard card(
        {.product = product, .units = {pack}, .selectedUnitId = pack.id}, [&] { ++taps; },
        [&](std::optional<qint64> id) { chosen.append(id); });
    card.resize(215, 276);
    card.show();
    const QList<AppTappable*> chips = chipsOf(card);
    // The base unit has a chip of its own, placed before the stored presentations, so one unit
    // gives two chips.
    ASSERT_EQ(chips.size(), 2);
    EXPECT_FALSE(chips[0]->property("seleccionada").toBool());
    EXPECT_TRUE(chips[1]->property("seleccionada").toBool());

    // The base chip reports an empty id and the pack its own id. The pack was selected from the
    // start, so a chip calls back even when it is already chosen. Neither click may count as a tap
    // on the card.
    QTest::mouseClick(chips[0], Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(chips[1], Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_EQ(chosen.size(), 2);
    EXPECT_FALSE(chosen[0].has_value());
    EXPECT_EQ(chosen[1].value_or(0), pack.id);
    EXPECT_EQ(taps, 0);

    // Two places away from the chips, near the top and in the bottom right corner, must both add
    // the product.
    tapAt(card, QPoint(card.width() / 2, 40));
    EXPECT_EQ(taps, 1);
    tapAt(card, QPoint(card.width() - 20, card.height() - 20));
    EXPECT_EQ(taps, 2);
}

TEST(ProductCardTest, GalleryOfCardsInTheThreeDensities) {
    SellingFixture f;
    // A long name, a stock that rounds to "0", a promotion and a selected pack meet on one card,
    // which makes it the hardest one to fit.
    const Product water = f.addProduct(QStringLiteral("AGUA"), 10, 0.4,
                                       QStringLiteral("Agua purificada botella de medio litro"));
    const ProductUnit pack =
        f.addUnit(water, QStringLiteral("Fardo 12"), QStringLiteral("F12"), 12);
    f.addPromotion({.name = QStringLiteral("Diez menos"),
                    .kind = Promotion::kPercent,
                    .value = 10,
                    .scope = Promotion::kScopeProduct,
                    .productId = water.id});
    Product service = ofType(Product::kTypeService);
    service.name = QStringLiteral("Instalación");
    service.price = 250;
    Product combo = ofType(Product::kTypeCombo);
    combo.name = QStringLiteral("Combo desayuno");
    combo.price = 95;
    // Negative stock brings out the "Sin stock" badge; the combo below gets 0 servings for "No
    // alcanza".
    Product empty = ofType(Product::kTypeProduct, -2);
    empty.name = QStringLiteral("Café molido");
    empty.price = 60;

    // Lives on the stack and owns everything below it: adding a row to the column makes the cards
    // children of the host, so they are destroyed with it.
    QWidget host;
    auto* column = new QVBoxLayout(&host);
    for (const PosDensity& density : PosDensity::presets()) {
        auto* row = new QHBoxLayout;
        row->setSpacing(density.spacing);
        row->addWidget(new ProductCard(
            {.product = water, .density = density, .units = {pack}, .selectedUnitId = pack.id}, {},
            {}));
        row->addWidget(new ProductCard({.product = empty, .density = density}, {}, {}));
        row->addWidget(
            new ProductCard({.product = combo, .servings = 0, .density = density}, {}, {}));
        row->addWidget(new ProductCard({.product = service, .density = density}, {}, {}));
        // Takes up the spare width, so that the cards stay together on the left.
        row->addStretch();
        column->addLayout(row);
    }
    host.resize(1150, 920);
    host.show();
    // Pending layout work has to finish first, or the fit check would measure positions that are
    // not final.
    settleLayouts();
    expectFitsAndSave(&host, galleryPath(QStringLiteral("product-cards"), false));
}
