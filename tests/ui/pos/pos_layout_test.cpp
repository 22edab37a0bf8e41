/*
 * Drives the selling page at till, tablet and phone sizes and checks which panes, cards, chips and
 * cart rows appear, and that taps and keys reach checkout, held orders and the keyboard. Tests
 * seed products through the fixture, build the page, act on its widgets or its session, and read
 * the result back through the helpers at the top. Geometry is read after the layouts have settled.
 * Handlers for dialogs are registered before the click or key that opens them. Some settings
 * outlive a page, so tests that change the pane setting or the keyboard mode put them back.
 */
#include "pos_fixture.h"
#include "support/layout_check.h"

#include "core/global_store.h"
#include "core/module_notifiers.h"
#include "data/cash/register_repository.h"
#include "data/catalogue/product_repository.h"
#include "data/company/local_db.h"
#include "data/sales/held_order_repository.h"
#include "data/settings/pos_settings.h"
#include "db/app_exec.h"
#include "selling/selling_session.h"
#include "support/ui_helpers.h"
#include "ui/pos/cart_line_row.h"
#include "ui/pos/catalog_grid.h"
#include "ui/pos/checkout_dialog.h"
#include "ui/pos/density_selector.h"
#include "ui/pos/held_orders_dialog.h"
#include "ui/pos/hold_order_dialog.h"
#include "ui/pos/pos_action_bar.h"
#include "ui/pos/pos_cart_panel.h"
#include "ui/pos/pos_screen.h"
#include "ui/pos/product_card.h"
#include "ui/pos/qty_stepper.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/buttons/app_tappable.h"
#include "ui/shared/dialogs/app_dialog.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/shared/inputs/app_search_field.h"
#include "ui/shared/inputs/category_chips.h"
#include "ui/shared/inputs/on_screen_keyboard.h"
#include "ui/shared/layout/demo_banner.h"
#include "ui/shared/text/app_label.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The page is a child of a host window, so a new size has to be given to that window and not to
// the page.
QWidget* hostOf(PosScreen* screen) {
    return screen->window();
}

void resizeTo(PosScreen* screen, QSize size) {
    hostOf(screen)->resize(size);
    // Without this the geometry read next could still belong to the old size.
    settleLayouts();
}

// Reads the names from the catalogue's filtered indexes and not from the cards, because the grid
// does not build a card for products out of view. The order is the catalogue's own, so comparisons
// check sorting as well.
QStringList shownNames(PosScreen* screen) {
    QStringList names;
    const QList<int> rows = screen->session().catalogue().visible();
    for (const int index : rows)
        names.append(screen->session().catalogue().products().at(index).name);
    return names;
}

// Chip texts from first to last. "Todas" comes first, so the list is one longer than the number of
// categories shown.
QStringList chipTexts(PosScreen* screen) {
    QStringList texts;
    for (const QPushButton* chip : screen->categoryChips()->chips())
        texts.append(chip->text());
    return texts;
}

// Finds a built card by product name. It gives null when the product has no card at the moment,
// which also happens to products that are merely out of view, so callers check the result before
// using it.
ProductCard* cardOf(PosScreen* screen, const QString& name) {
    for (QWidget* widget : screen->grid()->cards()) {
        auto* card = qobject_cast<ProductCard*>(widget);
        if (card && card->product().name == name)
            return card;
    }
    return nullptr;
}

Product inCategory(SellingFixture& f, const QString& code, double price, const QString& name,
                   const QString& category) {
    // The fixture takes no category, so the product is stored first and then updated. The returned
    // copy carries the category too.
    Product product = f.addProduct(code, price, 20, name);
    product.category = category;
    ProductRepository().update(product);
    return product;
}

// Ten parts whose names differ only at their end, the last too long for two lines.
const QStringList& longNames() {
    // The order matters: products, cart rows and expected names are matched by index, and the last
    // entry is the one expected to be cut short.
    static const QStringList names = {
        QStringLiteral("Filtro de aceite para motor Toyota Hilux 2.4 diésel"),
        QStringLiteral("Filtro de aceite para motor Toyota Hilux 2.8 diésel"),
        QStringLiteral("Filtro de aire para motor Toyota Hilux 2.4 diésel"),
        QStringLiteral("Filtro de aire para motor Toyota Hilux 2.8 diésel"),
        QStringLiteral("Filtro de combustible para motor Toyota Hilux 2.4 diésel"),
        QStringLiteral("Pastillas de freno delanteras Toyota Hilux 2016-2020"),
        QStringLiteral("Pastillas de freno traseras Toyota Hilux 2016-2020"),
        QStringLiteral("Bujía de encendido NGK platino para Honda Civic 1.8"),
        QStringLiteral("Bujía de encendido NGK iridio para Honda Civic 1.8"),
        QStringLiteral("Aceite de motor sintético 5W-30 Castrol Edge galón de cuatro litros con "
                       "tecnología de titanio para uso extremo")};
    return names;
}

// Codes run from R0 to R9 in the order of the names. Prices start at 1250.00 and grow by 175.50,
// so the second is 1425.50 and the last 2829.50, giving the cart wide prices beside long names.
QList<Product> addLongNamed(SellingFixture& f) {
    QList<Product> products;
    for (int i = 0; i < longNames().size(); ++i)
        products.append(
            f.addProduct(QStringLiteral("R%1").arg(i), 1250 + 175.5 * i, 40, longNames().at(i)));
    return products;
}

// Puts the lines straight into the session's cart in list order, without depending on which cards
// happen to be on screen.
void fillCart(PosScreen* screen, const QList<Product>& products) {
    for (const Product& product : products)
        screen->session().cart().put(CartLine(product), false);
}

// The rows whose whole height is inside the cart's scrolled area.
int fullyVisibleRows(PosScreen* screen) {
    int count = 0;
    for (CartLineRow* row : screen->lines()) {
        // A row sits in the scrolled content and the content sits in the viewport, hence two
        // parents up. Another widget placed between them would make this measure against the wrong
        // box.
        QWidget* viewport = row->parentWidget()->parentWidget();
        // The row's box in viewport coordinates. A row cut by even one pixel at the top or bottom
        // is not contained and does not count.
        const QRect box(row->mapTo(viewport, QPoint()), row->size());
        count += viewport->rect().contains(box) ? 1 : 0;
    }
    return count;
}

// How many cards stand side by side in the grid's first row.
int cardsInFirstRow(PosScreen* screen) {
    // Cards are compared with the top edge of the first one, and hidden cards are left out. With
    // no cards the loop body never runs, so the null that value(0) would give is not used.
    int count = 0;
    for (const QWidget* card : screen->grid()->cards())
        count += card->isVisible() && card->y() == screen->grid()->cards().value(0)->y() ? 1 : 0;
    return count;
}

// Sets the static setting back to true when the test ends, even when a failed ASSERT returns
// early. It does not remember the earlier value, so it fits tests that expect to start from true.
struct LayoutSettings {
    ~LayoutSettings() { PosSettings::compactOrder = true; }
};

}  // namespace

TEST(PosLayout, CatalogueBesideTheCartFrom900Wide) {
    SellingFixture f;
    f.addProduct(QStringLiteral("A"), 10, 5);
    PosScreen* screen = shownScreen({900, 700});
    EXPECT_TRUE(screen->isWide());
    EXPECT_TRUE(screen->catalogShown());
    EXPECT_TRUE(screen->cartShown());
    EXPECT_FALSE(screen->switchButton()->isVisible());
    // One pixel under the limit: 900 still shows both panes and 899 shows one of them with the
    // switch button.
    resizeTo(screen, {899, 700});
    EXPECT_FALSE(screen->isWide());
    EXPECT_TRUE(screen->switchButton()->isVisible());
    // Unequal flags mean exactly one pane is shown, without fixing here which one it is.
    EXPECT_NE(screen->catalogShown(), screen->cartShown());
    closeAllWindows();
}

TEST(PosLayout, TheNarrowPaneFollowsWindowAndSettingUntilTheCashierSwitches) {
    SellingFixture f;
    LayoutSettings restore;
    f.signInAdmin();
    const Product product = f.addProduct(QStringLiteral("A"), 10, 50);
    // A window size, the value of the setting, and whether the cart is the pane expected at first.
    struct Case {
        QSize size;
        bool compactOrder;
        bool cart;
    };
    // At 800 wide the pane follows the setting. With the setting on, 600 still opens on the cart
    // but 599 and 480 open on the catalogue, so below 600 the setting no longer decides.
    for (const Case& c : {Case{{800, 700}, true, true}, Case{{800, 700}, false, false},
                          Case{{600, 700}, true, true}, Case{{599, 700}, true, false},
                          Case{{480, 800}, true, false}}) {
        // Set before the page is built, because the test looks at the pane a new page starts with.
        // Each case therefore gets its own page.
        PosSettings::compactOrder = c.compactOrder;
        PosScreen* screen = shownScreen(c.size);
        EXPECT_EQ(screen->cartShown(), c.cart) << c.size.width() << " " << c.compactOrder;
        closeAllWindows();
    }

    PosSettings::compactOrder = true;
    PosScreen* screen = shownScreen({480, 800});
    ASSERT_TRUE(screen->catalogShown());
    EXPECT_EQ(screen->switchButton()->text(), QStringLiteral("Ver el pedido"));
    QTest::mouseClick(screen->switchButton(), Qt::LeftButton);
    ASSERT_TRUE(screen->cartShown());
    EXPECT_EQ(screen->switchButton()->text(), QStringLiteral("Ver el catálogo"));

    screen->session().cart().put(CartLine(product), false);
    whenDialogOpens([](AppModalOverlay* overlay) {
        // The confirm button leads on to a preview, so its handler must be waiting before that
        // click. Left open, the preview would hold up the F12 call below.
        whenDialogOpens([](AppModalOverlay* preview) { preview->reject(); });
        auto* dialog = dynamic_cast<CheckoutDialog*>(overlay);
        ASSERT_TRUE(dialog);
        QTest::mouseClick(dialog->actionButton(), Qt::LeftButton);
    });
    QTest::keyClick(screen->searchBox(), Qt::Key_F12);
    EXPECT_TRUE(screen->session().cart().lines().isEmpty()) << "the sale went through";
    EXPECT_TRUE(screen->cartShown()) << "after a sale";
    // Leaves the module and comes back. At 480 wide a new page starts on the catalogue, so finding
    // the cart here shows that the cashier's own switch was kept.
    kActiveModule().set(QStringLiteral("Caja"));
    kActiveModule().set(PosScreen::kModuleLabel);
    settleLayouts();
    EXPECT_TRUE(screen->cartShown()) << "after a module change";
    resizeTo(screen, {700, 800});
    EXPECT_TRUE(screen->cartShown()) << "after a resize";
    closeAllWindows();
}

TEST(PosLayout, OnAPhoneTheCatalogueShowsTheTotalAndChargesAsTheCartDoes) {
    SellingFixture f;
    f.signInAdmin();
    const Product product = f.addProduct(QStringLiteral("A"), 115, 10);
    PosScreen* screen = shownScreen({390, 844});
    ASSERT_TRUE(screen->catalogShown());
    EXPECT_TRUE(screen->chargeBar()->isVisible());
    EXPECT_FALSE(screen->barChargeButton()->isEnabled()) << "nothing to charge yet";

    // Two units at 115 must read L 230.00 in the bar, which is the total of the cart and not the
    // price of the product.
    CartLine line(product);
    line.qty = 2;
    screen->session().cart().put(line, false);
    settleLayouts();
    EXPECT_EQ(screen->barTotal()->text(), QStringLiteral("L 230.00"));
    ASSERT_TRUE(screen->barChargeButton()->isEnabled());
    // Filled in by the handler and compared after the click returns. It stays empty if no checkout
    // opened, so the comparison fails in that case as well. An ASSERT inside the handler leaves
    // only the handler, not the test.
    QString method;
    whenDialogOpens([&](AppModalOverlay* overlay) {
        whenDialogOpens([](AppModalOverlay* preview) { preview->reject(); });
        auto* dialog = dynamic_cast<CheckoutDialog*>(overlay);
        ASSERT_TRUE(dialog);
        method = dialog->state().method();
        QTest::mouseClick(dialog->actionButton(), Qt::LeftButton);
    });
    QTest::mouseClick(screen->barChargeButton(), Qt::LeftButton);
    EXPECT_EQ(method, CheckoutDialogState::kCash);
    EXPECT_TRUE(screen->session().cart().lines().isEmpty()) << "the sale went through";

    // With the cart pane open the bar has to go, or two charge buttons would stand on one small
    // screen.
    QTest::mouseClick(screen->switchButton(), Qt::LeftButton);
    ASSERT_TRUE(screen->cartShown());
    EXPECT_FALSE(screen->chargeBar()->isVisible()) << "the cart has its own";
    closeAllWindows();
}

TEST(PosLayout, TheSwitchCountsLinesNotUnits) {
    SellingFixture f;
    LayoutSettings restore;
    // At 800 wide this makes the page open on the catalogue, which is when the button offers the
    // order and shows its count.
    PosSettings::compactOrder = false;
    PosScreen* screen = shownScreen({800, 700});
    for (const QString& code : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}) {
        CartLine line(f.addProduct(code, 10, 50));
        // Three lines of two units make six units, so "(3)" can only be the number of lines.
        line.qty = 2;
        screen->session().cart().put(line, false);
    }
    EXPECT_EQ(screen->switchButton()->text(), QStringLiteral("Ver el pedido (3)"));
    closeAllWindows();
}

TEST(PosLayout, AnIngredientPricedZeroStaysOutOfGridAndChips) {
    SellingFixture f;
    const Product dish = inCategory(f, QStringLiteral("PLATO"), 120, QStringLiteral("Baleada"),
                                    QStringLiteral("Platos"));
    const Product flour = inCategory(f, QStringLiteral("HARINA"), 0, QStringLiteral("Harina"),
                                     QStringLiteral("Insumos"));
    const Product beans = inCategory(f, QStringLiteral("FRIJOL"), 15, QStringLiteral("Frijoles"),
                                     QStringLiteral("Granos"));
    // Both products are made components of the dish, so being an ingredient is not what hides one.
    // Flour at price 0 disappears while beans at 15 stay for sale.
    for (const Product* component : {&flour, &beans})
        f.db().insert(QStringLiteral("combo_items"),
                      {{QStringLiteral("combo_id"), *dish.id},
                       {QStringLiteral("product_id"), *component->id},
                       {QStringLiteral("code"), component->code},
                       {QStringLiteral("name"), component->name},
                       {QStringLiteral("qty"), 1}});
    PosScreen* screen = shownScreen({1366, 768});
    EXPECT_EQ(shownNames(screen),
              (QStringList{QStringLiteral("Frijoles"), QStringLiteral("Baleada")}));
    // "Insumos" has no chip because its one product is hidden, so a tap on a chip here does not
    // lead to an empty grid.
    EXPECT_EQ(chipTexts(screen), (QStringList{QStringLiteral("Todas"), QStringLiteral("Granos"),
                                              QStringLiteral("Platos")}));

    // Index 2 is "Platos", after "Todas" and "Granos". Choosing it must also release "Todas", as
    // one chip is checked at a time.
    QTest::mouseClick(screen->categoryChips()->chips().at(2), Qt::LeftButton);
    EXPECT_EQ(shownNames(screen), QStringList{QStringLiteral("Baleada")});
    EXPECT_TRUE(screen->categoryChips()->chips().at(2)->isChecked());
    EXPECT_FALSE(screen->categoryChips()->chips().at(0)->isChecked());
    closeAllWindows();
}

TEST(PosLayout, SearchFindsNameAndCodeOnlyIgnoringCase) {
    SellingFixture f;
    Product rice = f.addProduct(QStringLiteral("ARZ-01"), 30, 10, QStringLiteral("Arroz Progreso"));
    // Brand and location are filled in so that the last two searches would find this product if
    // those fields were searched.
    rice.brand = QStringLiteral("Dinant");
    rice.location = QStringLiteral("Pasillo 3");
    ProductRepository().update(rice);
    f.addProduct(QStringLiteral("FRJ-02"), 25, 10, QStringLiteral("Frijol rojo"));
    PosScreen* screen = shownScreen({1366, 768});
    struct Case {
        QString typed;
        QStringList shown;
    };
    // The cases cover part of a name, part of a code in lower case, and capitals with spaces
    // around them, which are trimmed. Brand and location must find nothing.
    for (const Case& c :
         {Case{QStringLiteral("progre"), {QStringLiteral("Arroz Progreso")}},
          Case{QStringLiteral("arz-0"), {QStringLiteral("Arroz Progreso")}},
          Case{QStringLiteral("  FRIJOL "), {QStringLiteral("Frijol rojo")}},
          Case{QStringLiteral("dinant"), {}}, Case{QStringLiteral("pasillo"), {}}}) {
        // Typed keys are added to what the field holds, so the text of the previous case has to go
        // first.
        screen->searchBox()->clear();
        QTest::keyClicks(screen->searchBox(), c.typed);
        EXPECT_EQ(shownNames(screen), c.shown) << c.typed.toStdString();
        EXPECT_EQ(screen->emptyCatalog()->isVisible(), c.shown.isEmpty());
    }
    EXPECT_EQ(screen->emptyCatalog()->text(), QStringLiteral("Sin productos"));
    // Escape does three things at once: it empties the field, gives up the focus and brings both
    // products back to the grid.
    QTest::keyClick(screen->searchBox(), Qt::Key_Escape);
    EXPECT_TRUE(screen->searchBox()->text().isEmpty());
    EXPECT_FALSE(screen->searchBox()->hasFocus());
    EXPECT_EQ(shownNames(screen).size(), 2);
    closeAllWindows();
}

TEST(PosLayout, ACardsPresentationIsWhatTheNextTapAdds) {
    SellingFixture f;
    f.signInAdmin();
    const Product water = f.addProduct(QStringLiteral("AGUA"), 10, 100, QStringLiteral("Agua"));
    const ProductUnit pack = f.addUnit(water, QStringLiteral("Fardo"), QStringLiteral("F12"), 12);
    PosScreen* screen = shownScreen({1366, 768});
    ProductCard* card = cardOf(screen, QStringLiteral("Agua"));
    ASSERT_TRUE(card);
    // One chip for the single unit and one for the pack of 12. Index 1 is the pack, as the unit
    // found in the cart confirms below.
    const QList<AppTappable*> chips = card->findChildren<AppTappable*>(QStringLiteral("pastilla"));
    ASSERT_EQ(chips.size(), 2);
    QTest::mouseClick(chips.at(1), Qt::LeftButton, {}, QPoint(5, 5));
    settleLayouts();
    EXPECT_TRUE(screen->session().cart().lines().isEmpty()) << "a chip only chooses";

    // Looked up again, since the tap on the chip may have led the grid to build its cards anew,
    // and the old pointer must not be used then.
    card = cardOf(screen, QStringLiteral("Agua"));
    ASSERT_TRUE(card);
    QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(card->width() / 2, 30));
    ASSERT_EQ(screen->session().cart().lines().size(), 1);
    // A line sold by the single unit may carry no unit at all, so this is checked before the id is
    // read from it.
    ASSERT_TRUE(screen->session().cart().lines().first().unit);
    EXPECT_EQ(screen->session().cart().lines().first().unit->id, pack.id);
    EXPECT_EQ(screen->session().catalogue().chosenUnit(*water.id), pack.id) << "the choice stays";
    closeAllWindows();
}

TEST(PosLayout, ChargeKeysNeedAChargeableCart) {
    SellingFixture f;
    f.addProduct(QStringLiteral("A"), 10, 5);
    PosScreen* screen = shownScreen({1366, 768});
    bool opened = false;
    // This handler is expected not to run. If a key did open a dialog on the empty cart, it would
    // note that and close it so the test could go on.
    whenDialogOpens([&](AppModalOverlay* overlay) {
        opened = true;
        overlay->reject();
    });
    for (const Qt::Key key : {Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_F8, Qt::Key_F12})
        QTest::keyClick(screen->searchBox(), key);
    EXPECT_FALSE(opened);
    // The handler is still waiting at this point. Unless it is dropped, it would answer the next
    // dialog to open, even one from another test.
    forgetDialogWaits();

    QTest::keyClicks(screen->searchBox(), QStringLiteral("abc"));
    // F2 returns to the search box with its text selected, so the next word typed or scanned
    // replaces the old one.
    QTest::keyClick(screen->searchBox(), Qt::Key_F2);
    EXPECT_TRUE(screen->searchBox()->hasFocus());
    EXPECT_EQ(screen->searchBox()->selectedText(), QStringLiteral("abc"));
    closeAllWindows();
}

TEST(PosLayout, OnlyTheCardsInViewAreBuilt) {
    SellingFixture f;
    for (int i = 0; i < 300; ++i)
        f.addProduct(QStringLiteral("P%1").arg(i, 3, 10, QLatin1Char('0')), 10, 5);
    PosScreen* screen = shownScreen({1366, 768});
    // With 300 products, fewer than 60 cards may exist. The limit is loose on purpose: it catches
    // a grid that builds them all without tying the test to an exact number.
    const int built = static_cast<int>(screen->grid()->cards().size());
    EXPECT_GT(built, 0);
    EXPECT_LT(built, 60);
    EXPECT_EQ(CatalogGrid::columnsFor(1000, PosDensity::byId(QStringLiteral("normal"))), 5);
    // A width too small for even one card still gives one column, so the grid is never left with
    // zero columns at this size.
    EXPECT_EQ(CatalogGrid::columnsFor(100, PosDensity::byId(QStringLiteral("comoda"))), 1);
    closeAllWindows();
}

TEST(PosLayout, CompactaIsDenserAtOnceAndStaysChosenAfterARestartAndACompanySwitch) {
    SellingFixture f;
    f.addProduct(QStringLiteral("A"), 10, 5);
    PosScreen* screen = shownScreen({1366, 768});
    // Taken before the change, so the test compares column counts and does not depend on the exact
    // number at this size.
    const int normalColumns = screen->grid()->columns();
    QTest::mouseClick(screen->densitySelector()->buttons().at(2), Qt::LeftButton);
    EXPECT_EQ(screen->densitySelector()->current(), QStringLiteral("compacta"));
    EXPECT_GT(screen->grid()->columns(), normalColumns) << "denser at once";
    closeAllWindows();

    // Stands for a restart: dropping the loaded values and reading them again shows that the
    // choice was stored and not just kept in memory.
    GlobalStore::unload();
    GlobalStore::load();
    screen = shownScreen({1366, 768});
    EXPECT_EQ(screen->density().id, QStringLiteral("compacta"));
    EXPECT_EQ(screen->densitySelector()->current(), QStringLiteral("compacta"));
    closeAllWindows();

    // Opens a second company database beside the first. The choice must survive, so it cannot be
    // kept in the company's own data.
    LocalDb::instance().switchTo(f.company().data().filePath(QStringLiteral("otra.db")), false);
    screen = shownScreen({1366, 768});
    EXPECT_EQ(screen->densitySelector()->current(), QStringLiteral("compacta"))
        << "another company on the same PC";
    // The choice outlives the page and the company, so it is moved off "compacta" before leaving,
    // and the fixture gets its own database back before it is torn down.
    QTest::mouseClick(screen->densitySelector()->buttons().at(1), Qt::LeftButton);
    closeAllWindows();
    LocalDb::instance().switchTo(f.company().dbPath(), false);
}

TEST(PosLayout, AtTheTillSizeTheCartShowsSevenWholeNamesBesideThreeCardsARow) {
    SellingFixture f;
    f.signInAdmin();
    const QList<Product> parts = addLongNamed(f);
    PosScreen* screen = shownScreen({1366, 768});
    fillCart(screen, parts);
    settleLayouts();
    // An ASSERT, because the loop below pairs each row with the name at the same index and needs
    // all ten.
    ASSERT_EQ(screen->lines().size(), 10);
    EXPECT_GE(fullyVisibleRows(screen), 7);
    EXPECT_TRUE(fitsItsWindow(screen->window()));

    // Positions are mapped to the page, since a position inside its own row would be equal even if
    // the rows were shifted against each other.
    const int stepperX = screen->lines().first()->stepper()->mapTo(screen, QPoint()).x();
    for (int i = 0; i < screen->lines().size(); ++i) {
        CartLineRow* row = screen->lines().at(i);
        const QString& name = longNames().at(i);
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(row->stepper()->mapTo(screen, QPoint()).x(), stepperX) << "one column";
        // A wrapped name holds a line break in its text, so one break at most means two lines at
        // most.
        EXPECT_LE(row->name()->text().count(u'\n'), 1) << "two lines at most";
        // The shown text differs from the full text once it is shortened, so equal texts mean that
        // the price was not cut.
        EXPECT_EQ(row->priceText()->text(), row->priceText()->fullText()) << "the price whole";
        // For the first nine names simplified() turns the line break back into a space, so the
        // result must equal the original. The tenth is too long: it ends in "…" and its tooltip
        // gives the whole name.
        if (i + 1 < longNames().size()) {
            EXPECT_EQ(row->name()->text().simplified().toStdString(), name.toStdString())
                << "a name that fits two lines";
        } else {
            EXPECT_TRUE(row->name()->text().endsWith(u'…'));
            EXPECT_EQ(row->name()->toolTip(), name);
        }
    }
    EXPECT_EQ(screen->lines().first()->priceText()->text(), QStringLiteral("1 × L 1,250.00"));

    // The three densities change the card size, and the narrowest result must still leave three
    // cards side by side next to a full cart.
    for (const char* density : {"comoda", "normal", "compacta"}) {
        screen->setDensity(PosDensity::byId(QLatin1String(density)));
        settleLayouts();
        EXPECT_GE(cardsInFirstRow(screen), 3) << density;
    }
    closeAllWindows();
}

TEST(PosLayout, GalleryOfTheSellingPage) {
    SellingFixture f;
    f.signInAdmin();
    const QStringList names = {
        QStringLiteral("Arroz Progreso 1 lb"),  QStringLiteral("Frijol rojo de seda"),
        QStringLiteral("Aceite Clover 750 ml"), QStringLiteral("Café Maya molido 400 g"),
        QStringLiteral("Azúcar blanca 5 lb"),   QStringLiteral("Leche Sula entera 1 l"),
        QStringLiteral("Huevos cartón de 30"),  QStringLiteral("Pan Bimbo grande")};
    QList<Product> products;
    // Prices run from 20 to 69 in steps of 7. Even indexes go to "Granos" and odd ones to
    // "Lácteos", so both chips have products behind them.
    for (int i = 0; i < names.size(); ++i)
        products.append(inCategory(f, QStringLiteral("G%1").arg(i), 20 + 7 * i, names.at(i),
                                   i % 2 ? QStringLiteral("Lácteos") : QStringLiteral("Granos")));
    f.addUnit(products.first(), QStringLiteral("Fardo"), QStringLiteral("FARDO"), 25);
    const QList<Product> parts = addLongNamed(f);
    enum class Cart { empty, twoLines, longNames };
    // One picture: the start of its file name, the density, and what to put in the cart. The size
    // suffix is added when it is saved.
    struct Shot {
        const char* name;
        const char* density;
        Cart cart;
    };
    forEachGalleryShot([&](const QString& suffix, QSize size) {
        for (const Shot& shot : {Shot{"pos-cart-", "normal", Cart::twoLines},
                                 Shot{"pos-empty-", "normal", Cart::empty},
                                 Shot{"pos-comoda-", "comoda", Cart::twoLines},
                                 Shot{"pos-compacta-", "compacta", Cart::twoLines},
                                 Shot{"pos-long-names-", "normal", Cart::longNames}}) {
            // A new page for each picture, closed after saving, so the cart and density of one do
            // not show up in the next.
            PosScreen* screen = shownScreen(size);
            screen->setDensity(PosDensity::byId(QLatin1String(shot.density)));
            if (shot.cart == Cart::twoLines) {
                // Products 0 and 3 come from different categories. The first also has a second
                // unit, so its card shows more than the plain ones.
                screen->session().cart().put(CartLine(products.at(0)), false);
                screen->session().cart().put(CartLine(products.at(3)), false);
            } else if (shot.cart == Cart::longNames) {
                fillCart(screen, parts);
            }
            settleLayouts();
            expectFitsAndSave(screen->window(),
                              galleryDir() + u'/' + QLatin1String(shot.name) + suffix);
            closeAllWindows();
        }
        // Narrower than the side-by-side layout, the cart is one tap away.
        if (size.width() < PosScreen::kWideFrom) {
            PosScreen* screen = shownScreen(size);
            fillCart(screen, parts);
            // Does from code what the switch button does for the cashier. Without it a phone-size
            // picture would show the catalogue and none of the long names in the cart.
            screen->setShowOrder(true);
            settleLayouts();
            expectFitsAndSave(screen->window(),
                              galleryDir() + QStringLiteral("/pos-long-names-order-") + suffix);
            closeAllWindows();
        }
    });
}

TEST(PosLayout, NineCategoriesShowEveryChipWhole) {
    SellingFixture f;
    f.signInAdmin();
    const QStringList categories = {
        QStringLiteral("Abarrotes"),          QStringLiteral("Bebidas"),
        QStringLiteral("Lácteos"),            QStringLiteral("Carnes y embutidos"),
        QStringLiteral("Limpieza del hogar"), QStringLiteral("Higiene personal"),
        QStringLiteral("Panadería"),          QStringLiteral("Snacks y dulces"),
        QStringLiteral("Frutas y verduras")};
    // One product in each category, with a price above zero, because a category whose products are
    // all hidden from the grid gets no chip.
    for (int i = 0; i < categories.size(); ++i)
        inCategory(f, QStringLiteral("N%1").arg(i), 15 + i, QStringLiteral("Producto %1").arg(i + 1),
                   categories.at(i));
    forEachGalleryShot([&](const QString& suffix, QSize size) {
        PosScreen* screen = shownScreen(size);
        settleLayouts();
        // Nine categories and "Todas" make ten. Checking the count first keeps a missing chip from
        // passing unnoticed in the loop, which looks at existing chips only.
        ASSERT_EQ(chipTexts(screen).size(), categories.size() + 1);
        for (const QPushButton* chip : screen->categoryChips()->chips()) {
            // The chip's box in page coordinates must lie wholly inside the page, so a chip that
            // is cut at the edge or pushed past it fails.
            const QRect shown(chip->mapTo(screen, QPoint()), chip->size());
            EXPECT_TRUE(screen->rect().contains(shown)) << chip->text().toStdString();
        }
        expectFitsAndSave(screen->window(), galleryDir() + QStringLiteral("/pos-nine-categories-") +
                                                suffix);
        closeAllWindows();
    });
}

TEST(PosLayout, PanelAndBarReachTheHeldOrdersOfTheState) {
    SellingFixture f;
    f.signInAdmin();
    const Product soup =
        f.addProduct(QStringLiteral("SOPA"), 95, 50, QStringLiteral("Sopa de res"));
    PosScreen* screen = shownScreen({1366, 768});
    // With an empty cart there is nothing to hold, so "Retener" is off, but the list can be opened
    // even when no order is held.
    EXPECT_FALSE(screen->actionBar()->button(QStringLiteral("Retener"))->isEnabled());
    EXPECT_TRUE(screen->actionBar()->button(QStringLiteral("Pedidos"))->isEnabled());

    screen->session().cart().put(CartLine(soup), false);
    whenDialogOpens([](AppModalOverlay* overlay) {
        auto* dialog = dynamic_cast<HoldOrderDialog*>(overlay);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->nameField()->text(), QStringLiteral("Mesa 1"));
        // Replaces the suggested name, and this name is followed from here to the title of the
        // cart after the order is resumed.
        dialog->nameField()->setText(QStringLiteral("Terraza 2"));
        QTest::keyClick(dialog->nameField(), Qt::Key_Return);
    });
    QTest::mouseClick(screen->cartPanel()->saveButton(), Qt::LeftButton);
    EXPECT_TRUE(screen->session().cart().lines().isEmpty());
    EXPECT_EQ(screen->session().held().count(), 1);
    EXPECT_EQ(screen->actionBar()->button(QStringLiteral("Pedidos"))->text(),
              QStringLiteral("Pedidos (1)"));

    whenDialogOpens([](AppModalOverlay* overlay) {
        auto* list = dynamic_cast<HeldOrdersDialog*>(overlay);
        ASSERT_TRUE(list);
        ASSERT_EQ(list->rows().size(), 1);
        // Taps near the left edge of the row, on the row's own area, which resumes the order.
        QTest::mouseClick(list->rows().first(), Qt::LeftButton, {}, QPoint(20, 10));
    });
    QTest::mouseClick(screen->actionBar()->button(QStringLiteral("Pedidos")), Qt::LeftButton);
    ASSERT_EQ(screen->session().cart().lines().size(), 1);
    // A resumed order keeps its link to the stored one: the panel takes its name as title and the
    // save button offers to update it instead of saving a new one.
    EXPECT_EQ(screen->cartPanel()->title()->fullText(), QStringLiteral("Terraza 2"));
    EXPECT_EQ(screen->cartPanel()->saveButton()->text(), QStringLiteral("Actualizar"));

    // First the question is closed without an answer and the cart must stay as it was. The second
    // round confirms it, which empties the cart and also ends the link to the stored order.
    whenDialogOpens([](AppModalOverlay* overlay) { overlay->reject(); });
    QTest::mouseClick(screen->actionBar()->button(QStringLiteral("Anular")), Qt::LeftButton);
    EXPECT_EQ(screen->session().cart().lines().size(), 1) << "closing the question keeps the order";
    whenDialogOpens([](AppModalOverlay* overlay) {
        auto* question = dynamic_cast<AppDialog*>(overlay);
        ASSERT_TRUE(question);
        QTest::mouseClick(question->actionButton(), Qt::LeftButton);
    });
    QTest::mouseClick(screen->actionBar()->button(QStringLiteral("Anular")), Qt::LeftButton);
    EXPECT_TRUE(screen->session().cart().lines().isEmpty());
    EXPECT_FALSE(screen->session().held().editingId());

    screen->session().cart().put(CartLine(soup), false);
    // No handler is registered for this click, as "Limpiar" must empty an order that was never
    // held without opening a dialog.
    QTest::mouseClick(screen->cartPanel()->clearButton(), Qt::LeftButton);
    EXPECT_TRUE(screen->session().cart().lines().isEmpty()) << "\"Limpiar\" asks nothing";
    closeAllWindows();
}

TEST(PosLayout, ATablesOrderHandedOverComesIntoTheCart) {
    SellingFixture f;
    f.signInAdmin();
    const Product soup =
        f.addProduct(QStringLiteral("SOPA"), 95, 50, QStringLiteral("Sopa de res"));
    // Built by hand the way a table's order is stored, with the product id, so that it can be
    // turned back into a cart line.
    HeldItem item;
    item.productId = soup.id;
    item.code = soup.code;
    item.name = soup.name;
    item.qty = 2;
    item.price = 95;
    const qint64 id = HeldOrderRepository().save({item}, QStringLiteral("Mesa 3"), QString());
    // Set before the page exists, so a new page has to look for an order already waiting and not
    // just listen for changes.
    kOpenHeldOrder().set(id);
    PosScreen* screen = shownScreen({1366, 768});
    settleLayouts();
    ASSERT_EQ(screen->session().cart().lines().size(), 1)
        << "handed over before the page was built";
    EXPECT_EQ(screen->session().held().name(), QStringLiteral("Mesa 3"));
    // The page empties the value once it has taken the order. Otherwise a page built later would
    // load the same order again.
    EXPECT_FALSE(kOpenHeldOrder().value());

    // Empties the cart so the line counted next must come from the second handover. The value was
    // emptied above, so setting the same id is a change once more.
    screen->session().held().clearOrder();
    kOpenHeldOrder().set(id);
    // There is no wait before this check: a page on screen loads the order before set() returns.
    EXPECT_EQ(screen->session().cart().lines().size(), 1) << "handed over to the page on screen";
    closeAllWindows();
}

TEST(PosLayout, TheDemoBandLeadsToDatos) {
    SellingFixture f;
    // Marks the company as holding demo data. It is set before the page is built, so the banner
    // finds it when it looks.
    LocalDb::instance().setMeta(QStringLiteral("demo_seeded"), QStringLiteral("abarroteria"));
    QStringList shown;
    if (!RegisterRepository().hasOpen())
        RegisterRepository().open(std::nullopt, QString(), 0);
    // Built by hand to pass in a callback that records which module the page asks for. The
    // callback refers to the local list, so the page is closed before the test ends.
    auto* screen = new PosScreen([&](const QString& label) { shown.append(label); });
    showHost(screen, 1366, 768);
    // The banner finishes its check some time after the page is shown, so its button cannot be
    // expected until it reports that it is done.
    ASSERT_TRUE(waitUntil([&] { return screen->demoBanner()->isDone(); }));
    settleLayouts();
    ASSERT_TRUE(screen->demoBanner()->resetButton()->isVisible());
    QTest::mouseClick(screen->demoBanner()->resetButton(), Qt::LeftButton);
    EXPECT_EQ(shown, QStringList{QStringLiteral("Datos")});
    closeAllWindows();
}

TEST(PosLayout, WithTheDemoBandTheCartStillShowsSevenWholeLines) {
    SellingFixture f;
    f.signInAdmin();
    LocalDb::instance().setMeta(QStringLiteral("demo_seeded"), QStringLiteral("abarroteria"));
    const QList<Product> parts = addLongNamed(f);
    PosScreen* screen = shownScreen({1366, 768});
    ASSERT_TRUE(waitUntil([&] { return screen->demoBanner()->isDone(); }));
    settleLayouts();
    ASSERT_TRUE(screen->demoBanner()->resetButton()->isVisible());
    // Adds the parts as a cashier would where a card is in view, and directly otherwise. A product
    // may have no card, or one with an empty visible region, and a tap could not reach either.
    for (const Product& part : parts) {
        ProductCard* card = cardOf(screen, part.name);
        if (card && !card->visibleRegion().isEmpty())
            QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(card->width() / 2, 30));
        else
            screen->session().cart().put(CartLine(part), false);
        // A new line changes the cart and possibly the grid, so the layouts must settle before the
        // next card is looked up and tapped.
        settleLayouts();
    }
    ASSERT_EQ(screen->lines().size(), 10);
    // The band takes height from the page, and the cart must still show seven of its ten rows
    // whole at the till size.
    EXPECT_GE(fullyVisibleRows(screen), 7);
    EXPECT_TRUE(fitsItsWindow(screen->window()));
    closeAllWindows();
}

TEST(PosLayout, TecladoFloatsTheKeyboardOverThePageUntilItsCheckKey) {
    SellingFixture f;
    // The mode is static and would carry over to other tests, so the old value is kept and put
    // back at the end.
    const QString before = PosSettings::keyboardMode;
    // Set before the page is built so that its action bar has the "Teclado" button.
    PosSettings::keyboardMode = QStringLiteral("si");
    f.addProduct(QStringLiteral("AZ"), 30, 10, QStringLiteral("Azúcar"));
    f.addProduct(QStringLiteral("CF"), 40, 10, QStringLiteral("Café"));
    PosScreen* screen = shownScreen({1366, 768});
    QPushButton* teclado = screen->actionBar()->button(QStringLiteral("Teclado"));
    ASSERT_TRUE(teclado && teclado->isVisible());
    QTest::mouseClick(teclado, Qt::LeftButton);
    ASSERT_TRUE(screen->keyboard());
    settleLayouts();
    // Text from the on-screen keyboard must reach the search box and filter like typed text: "caf"
    // leaves "Café" and drops "Azúcar".
    screen->keyboard()->type(QStringLiteral("caf"));
    EXPECT_EQ(shownNames(screen), QStringList{QStringLiteral("Café")}) << "the grid filters";
    // The keys are not widgets of their own here: the click goes to the keyboard at the centre of
    // the key. The result is empty when the layout has no such key, so it is checked before use.
    const std::optional<QPoint> check = screen->keyboard()->keyCenter(QStringLiteral("✓"));
    ASSERT_TRUE(check);
    QTest::mouseClick(screen->keyboard(), Qt::LeftButton, {}, *check);
    // The keyboard does not have to be gone when the click returns, so the test waits until the
    // page no longer holds one.
    ASSERT_TRUE(waitUntil([&] { return screen->keyboard() == nullptr; }));
    EXPECT_FALSE(screen->showKeyboard());
    PosSettings::keyboardMode = before;
    closeAllWindows();
}

TEST(PosLayout, EachChargeKeyOpensCheckoutWithItsMethod) {
    SellingFixture f;
    f.signInAdmin();
    const Product product = f.addProduct(QStringLiteral("A"), 115, 10);
    PosScreen* screen = shownScreen({1366, 768});
    screen->session().cart().put(CartLine(product), false);
    // Each key with the payment method checkout must start on. F5 and F12 both lead to "Efectivo".
    const QList<std::pair<Qt::Key, QString>> keys = {{Qt::Key_F5, QStringLiteral("Efectivo")},
                                                     {Qt::Key_F6, QStringLiteral("Tarjeta")},
                                                     {Qt::Key_F7, QStringLiteral("Transferencia")},
                                                     {Qt::Key_F8, QStringLiteral("Otro")},
                                                     {Qt::Key_F12, QStringLiteral("Efectivo")}};
    for (const auto& [key, method] : keys) {
        // Fresh for each key, so a key that opens nothing leaves it empty and cannot pass on the
        // method of the key before it.
        QString opened;
        whenDialogOpens([&](AppModalOverlay* overlay) {
            if (auto* dialog = dynamic_cast<CheckoutDialog*>(overlay))
                opened = dialog->state().method();
            // Rejects whatever opened, even if it is not the checkout, so the key press returns
            // and the cart is still there for the next key.
            overlay->reject();
        });
        // The window is active again once its activation event is delivered.
        QApplication::processEvents();
        QTest::keyClick(screen->searchBox(), key);
        EXPECT_EQ(opened, method) << method.toStdString();
    }
    // Five checkouts were opened and rejected, and the single line must have survived them all.
    EXPECT_EQ(screen->session().cart().lines().size(), 1) << "nothing charged";
    closeAllWindows();
}
