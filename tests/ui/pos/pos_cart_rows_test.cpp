/*
 * Checks the cart rows of the selling page and the dialogs they open, mostly by clicking real
 * widgets and reading the total that results. Shop stores the products, the customers and a
 * signed-in cashier, and its fill() puts the same four lines in a session's cart, so the tests can
 * address rows by fixed index: 0 coffee, 1 rope, 2 phone, 3 soda. A dialog handler is registered
 * with whenDialogOpens before the click that opens the dialog, since the checks after that click
 * already rely on what the handler did. The last test saves pictures of the page and its dialogs.
 */
#include "pos_fixture.h"
#include "support/layout_check.h"

#include "auth/auth_service.h"
#include "data/catalogue/product_repository.h"
#include "data/models/app_user.h"
#include "data/settings/pos_settings.h"
#include "support/test_users.h"
#include "support/ui_helpers.h"
#include "ui/pos/cart_line_row.h"
#include "ui/pos/choice_row.h"
#include "ui/pos/customer_picker_dialog.h"
#include "ui/pos/pos_screen.h"
#include "ui/pos/price_picker_dialog.h"
#include "ui/pos/qty_stepper.h"
#include "ui/pos/quantity_dialog.h"
#include "ui/pos/unit_picker_dialog.h"
#include "ui/shared/buttons/app_tappable.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/inputs/app_search_field.h"
#include "ui/shared/inputs/num_pad.h"
#include "ui/shared/layout/app_empty_state.h"
#include "ui/shared/text/app_label.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A shop with a product of two prices and a box of 12, a rope sold by
// fraction, a phone by serial and a "3x2" soda; a cashier who may change prices.
struct Shop {
    // Products are stored first and then changed and saved again, because the third price, the
    // fraction flag and the unit are not among the values passed to addProduct.
    explicit Shop(SellingFixture& f) {
        coffee = f.addProduct(QStringLiteral("CAFE"), 10, 500, QStringLiteral("Café Maya 400 g"));
        coffee.price3 = 8;
        ProductRepository().update(coffee);
        box = f.addUnit(coffee, QStringLiteral("Caja"), QStringLiteral("CAFE12"), 12);
        rope = f.addProduct(QStringLiteral("MEC"), 20, 100, QStringLiteral("Mecate de nylon"));
        rope.fraction = true;
        rope.unit = QStringLiteral("Metro");
        ProductRepository().update(rope);
        phone = f.addProduct(QStringLiteral("TEL"), 3000, 5, QStringLiteral("Teléfono Galaxy A15"));
        soda = f.addProduct(QStringLiteral("SODA"), 15, 100, QStringLiteral("Refresco 600 ml"));
        // Take 3, pay 2: three sodas at 15 cost 30, and four cost 45 because the fourth starts a
        // new group.
        f.addPromotion({.name = QStringLiteral("Refresco 3x2"),
                        .kind = Promotion::kNxM,
                        .value = 3,
                        .pay = 2,
                        .scope = Promotion::kScopeProduct,
                        .productId = soda.id});
        // The number after the name picks the price a customer gets: with 3, choosing this
        // customer takes the coffee from 10 to its price3 of 8.
        f.addCustomer(QStringLiteral("Ferretería El Martillo"), 3, QStringLiteral("08011999123456"),
                      QStringLiteral("9988-7766"));
        f.addCustomer(QStringLiteral("Pulpería 504"), 1);
        f.addCustomer(QStringLiteral("Juan Pérez"), 2, {}, QStringLiteral("3150-4455"));
        // AuthService is one instance shared by the whole test program, so a session left by an
        // earlier test is cleared before the cashier is added and signed in.
        AuthService::instance().resetForTesting();
        addTestUser(QStringLiteral("Caja"), AppUser::kCajero, QStringLiteral("918273"),
                    {QStringLiteral("edit_price")});
        AuthService::instance().loginConPin(QStringLiteral("918273"));
    }
    // Signs the cashier out again, so the next test does not inherit the right to change prices.
    ~Shop() { AuthService::instance().resetForTesting(); }

    // The lines come to 120 (one box of 12 at 10), 50 (2.5 at 20), 3,000 and 30 (three sodas at
    // 15, one free): 3,200 in all. Changing a line or their order here changes the totals and row
    // indexes the tests expect.
    void fill(SellingSession& session) const {
        session.cart().put(CartLine(coffee, std::nullopt, box), false);
        session.cart().put(CartLine(rope, std::nullopt, std::nullopt, 2.5), false);
        session.cart().put(CartLine(phone, std::nullopt, std::nullopt, 1, std::nullopt, false,
                                    QStringLiteral("356938035643809")),
                           false);
        session.cart().put(CartLine(soda, std::nullopt, std::nullopt, 3), false);
    }

    // These copies match what was stored last, so a CartLine built from them carries the third
    // price or the fraction flag as well.
    Product coffee, rope, phone, soda;
    ProductUnit box;
};

// Layouts are settled first, so the row returned has its final place and can be clicked. The index
// must exist: QList::at does not accept one out of range.
CartLineRow* row(PosScreen* screen, int index) {
    settleLayouts();
    return screen->lines().at(index);
}

// A row matches when one of its labels is exactly `title`; part of a label is not enough. Gives
// null when no row has it.
ChoiceRow* choiceNamed(const QList<ChoiceRow*>& rows, const QString& title) {
    for (ChoiceRow* choice : rows)
        if (labelsOf(choice).contains(title))
            return choice;
    return nullptr;
}

}  // namespace

TEST(PosCartRows, SerialsShowTheirEnd) {
    // A serial of 15 characters is cut to an ellipsis and its last 8, while one of 10 is shown
    // whole.
    EXPECT_EQ(CartLineRow::serieCorta(QStringLiteral("356938035643809")),
              QStringLiteral("…35643809"));
    EXPECT_EQ(CartLineRow::serieCorta(QStringLiteral("1234567890")), QStringLiteral("1234567890"));
}

TEST(PosCartRows, CustomersAreFoundByNameRtnOrPhone) {
    SellingFixture f;
    // Each of the first three holds 504 in a different field: inside the RTN, at the start of the
    // phone, and at the end of the name.
    const Customer byRtn = f.addCustomer(QStringLiteral("Ana"), 1, QStringLiteral("05041990")),
                   byPhone = f.addCustomer(QStringLiteral("Beto"), 1, {}, QStringLiteral("504-22")),
                   byName = f.addCustomer(QStringLiteral("Tienda 504"), 1),
                   none = f.addCustomer(QStringLiteral("Carla"), 1, QStringLiteral("0801"));
    // The spaces around the search text must be ignored, or none of the three would be found.
    for (const Customer& found : {byRtn, byPhone, byName})
        EXPECT_TRUE(CustomerPickerDialog::matches(found, QStringLiteral(" 504 ")))
            << found.name.toStdString();
    EXPECT_FALSE(CustomerPickerDialog::matches(none, QStringLiteral("504")));
    // Case does not count in a name, and a search of blanks alone matches even a customer without
    // 504, so it filters nothing out.
    EXPECT_TRUE(CustomerPickerDialog::matches(none, QStringLiteral("CARLA")));
    EXPECT_TRUE(CustomerPickerDialog::matches(none, QStringLiteral("  ")));
}

TEST(PosCartRows, EveryControlOfARowChangesTheTotal) {
    SellingFixture f;
    const Shop shop(f);
    PosScreen* screen = shownScreen({1366, 768});
    shop.fill(screen->session());
    ASSERT_EQ(screen->lines().size(), 4);
    EXPECT_EQ(screen->totalLabel()->text(), QStringLiteral("L 3,200.00"));

    CartLineRow* soda = row(screen, 3);
    ASSERT_TRUE(soda->promoLine());
    EXPECT_EQ(soda->promoLine()->fullText(), QStringLiteral("Refresco 3x2"));
    EXPECT_FALSE(soda->priceLine()) << "one price only";
    // The fourth soda is paid in full: the line goes from 30 to 45 and the total up by 15.
    QTest::mouseClick(soda->stepper()->plus(), Qt::LeftButton);
    EXPECT_EQ(screen->totalLabel()->text(), QStringLiteral("L 3,215.00"));
    EXPECT_TRUE(row(screen, 3)->promoLine()) << "4 units: still one free";

    // The presentation chip: back to the base unit.
    CartLineRow* coffee = row(screen, 0);
    ASSERT_TRUE(coffee->unitChip());
    EXPECT_TRUE(labelsOf(coffee->unitChip()).contains(QStringLiteral("Caja  ·  12 unidades")));
    // Filled inside the handler and checked after the click, when the dialog is gone and its
    // labels can no longer be read.
    QStringList unitTexts;
    whenDialogOpens([&](AppModalOverlay* overlay) {
        auto* dialog = static_cast<UnitPickerDialog*>(overlay);
        unitTexts = labelsOf(dialog);
        // Row 0 is the base unit and row 1 the box, which is the one the line was added with.
        EXPECT_TRUE(dialog->rows().at(1)->isSelected());
        QTest::mouseClick(dialog->rows().at(0), Qt::LeftButton);
    });
    QTest::mouseClick(coffee->unitChip(), Qt::LeftButton);
    EXPECT_TRUE(unitTexts.contains(QStringLiteral("12 unidades")));
    // One loose coffee at 10 replaces the box at 120, so 3,215 drops by 110.
    EXPECT_EQ(screen->totalLabel()->text(), QStringLiteral("L 3,105.00"));

    // The price line: the distributor's price.
    coffee = row(screen, 0);
    ASSERT_TRUE(coffee->priceLine());
    whenDialogOpens([&](AppModalOverlay* overlay) {
        auto* dialog = static_cast<PricePickerDialog*>(overlay);
        // One row for the normal price of 10 and one for the third price of 8; the line still has
        // the first.
        ASSERT_EQ(dialog->rows().size(), 2);
        EXPECT_TRUE(dialog->rows().at(0)->isSelected());
        QTest::mouseClick(choiceNamed(dialog->rows(), QStringLiteral("Distribuidor")),
                          Qt::LeftButton);
    });
    QTest::mouseClick(coffee->priceLine(), Qt::LeftButton);
    // The coffee goes from 10 to 8, and nothing else in the cart moves.
    EXPECT_EQ(screen->totalLabel()->text(), QStringLiteral("L 3,103.00"));

    // The stepper's minus on a fraction.
    QTest::mouseClick(row(screen, 1)->stepper()->minus(), Qt::LeftButton);
    EXPECT_EQ(row(screen, 1)->stepper()->text(), QStringLiteral("2.25"));
    EXPECT_EQ(screen->totalLabel()->text(), QStringLiteral("L 3,098.00"));

    QTest::mouseClick(row(screen, 2)->removeButton(), Qt::LeftButton);
    EXPECT_EQ(screen->lines().size(), 3);
    // What remains is 8 of coffee, 45 of rope and 45 of soda.
    EXPECT_EQ(screen->totalLabel()->text(), QStringLiteral("L 98.00"));
    closeAllWindows();
}

TEST(PosCartRows, TheQuantityDialogWithThePad) {
    SellingFixture f;
    const Shop shop(f);
    // The setting is shared by all tests in the program, so its old value is kept here and put
    // back at the end.
    const QString mode = PosSettings::keyboardMode;
    PosSettings::keyboardMode = QStringLiteral("si");
    PosScreen* screen = shownScreen({1366, 768});
    shop.fill(screen->session());
    ASSERT_TRUE(row(screen, 0)->stepper()->quantity()->isTappable() == false)
        << "a product sold whole has no quantity dialog";
    whenDialogOpens([&](AppModalOverlay* overlay) {
        auto* dialog = static_cast<QuantityDialog*>(overlay);
        ASSERT_TRUE(dialog->pad());
        // With the pad shown the field takes no typing of its own; the pad's keys are what change
        // the text.
        EXPECT_TRUE(dialog->field()->isReadOnly());
        EXPECT_EQ(dialog->field()->text(), QStringLiteral("2.5"));
        // Three erasing keys empty the "2.5" the field opened with, then 1.5 is entered.
        for (const QString& key : {QStringLiteral("⌫"), QStringLiteral("⌫"), QStringLiteral("⌫"),
                                   QStringLiteral("1"), QStringLiteral("."), QStringLiteral("5")})
            QTest::mouseClick(dialog->pad()->button(key), Qt::LeftButton);
        QTest::mouseClick(dialog->pad()->button(QStringLiteral("Aplicar")), Qt::LeftButton);
    });
    QTest::mouseClick(row(screen, 1)->stepper()->quantity(), Qt::LeftButton);
    // The row shows two decimals even though 1.5 was typed.
    EXPECT_EQ(row(screen, 1)->stepper()->text(), QStringLiteral("1.50"));

    // Past what a line carries, the pad's "Aplicar" says why and keeps the keys typed.
    whenDialogOpens([&](AppModalOverlay* overlay) {
        auto* dialog = static_cast<QuantityDialog*>(overlay);
        // The field must open with at most three characters, "1.5" and not the row's "1.50", or a
        // leftover digit would make the 15000 below fail.
        for (const QString& key : {QStringLiteral("⌫"), QStringLiteral("⌫"), QStringLiteral("⌫"),
                                   QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("0"),
                                   QStringLiteral("0"), QStringLiteral("0")})
            QTest::mouseClick(dialog->pad()->button(key), Qt::LeftButton);
        QTest::mouseClick(dialog->pad()->button(QStringLiteral("Aplicar")), Qt::LeftButton);
        // A refused amount must leave the dialog open, so the cashier can correct it instead of
        // typing it all again.
        ASSERT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->input()->errorText(),
                  QStringLiteral("La cantidad pasa de 10,000: revisala con el cliente y cargá esa "
                                 "línea a mano."));
        EXPECT_EQ(dialog->field()->text(), QStringLiteral("15000"));
        // Leaving by the close button gives up the 15000, and the row keeps its 1.50 as checked
        // below.
        dialog->closeButton()->click();
    });
    QTest::mouseClick(row(screen, 1)->stepper()->quantity(), Qt::LeftButton);
    EXPECT_EQ(row(screen, 1)->stepper()->text(), QStringLiteral("1.50"));
    PosSettings::keyboardMode = mode;
    closeAllWindows();
}

TEST(PosCartRows, TheCustomerSelectorRepricesAndSaysSo) {
    SellingFixture f;
    const Shop shop(f);
    PosScreen* screen = shownScreen({1366, 768});
    // One coffee at the normal price of 10, before any customer is chosen.
    screen->session().cart().put(CartLine(shop.coffee), false);
    EXPECT_EQ(screen->customerName()->text(), QStringLiteral("Consumidor Final"));
    whenDialogOpens([&](AppModalOverlay* overlay) {
        auto* dialog = static_cast<CustomerPickerDialog*>(overlay);
        EXPECT_TRUE(dialog->search()->hasFocus());
        // No customer holds this text, so the list is empty and its message has to show.
        QTest::keyClicks(dialog->search(), QStringLiteral("zzz"));
        EXPECT_TRUE(dialog->noneMatch()->isVisible());
        dialog->search()->clear();
        QTest::keyClicks(dialog->search(), QStringLiteral("504"));
        // Only "Pulpería 504" matches. The phone 3150-4455 has the digits 5, 0, 4 in a row but
        // with a hyphen between them, so the phone is compared as it is written.
        ASSERT_EQ(dialog->rows().size(), 1) << "the RTN or the name";
        dialog->search()->clear();
        // Found by the end of the name and in lower case.
        QTest::keyClicks(dialog->search(), QStringLiteral("martillo"));
        ASSERT_EQ(dialog->rows().size(), 1);
        QTest::mouseClick(dialog->rows().at(0), Qt::LeftButton);
    });
    QTest::mouseClick(screen->customerBox(), Qt::LeftButton);
    EXPECT_EQ(screen->customerName()->text(), QStringLiteral("Ferretería El Martillo"));
    // The cashier is told because the line changed without being touched: the coffee went from 10
    // to 8.
    EXPECT_EQ(newestToast(), QStringLiteral("Precios ajustados a Distribuidor"));
    EXPECT_EQ(screen->totalLabel()->text(), QStringLiteral("L 8.00"));
    closeAllWindows();
}

TEST(PosCartRows, Gallery) {
    SellingFixture f;
    const Shop shop(f);
    forEachGalleryShot([&](const QString& suffix, QSize size) {
        PosScreen* screen = shownScreen(size);
        shop.fill(screen->session());
        settleLayouts();
        expectFitsAndSave(screen->window(),
                          galleryDir() + QStringLiteral("/pos-cart-rows-") + suffix);
        const SellingSession& session = screen->session();
        const QList<std::pair<QString, std::function<void()>>> dialogs = {
            {"price", [&] { screen->session().cart().pickPrice(0); }},
            {"unit", [&] { screen->session().cart().pickUnit(0); }},
            {"quantity", [&] { screen->session().cart().editQty(1); }},
            {"customer", [&] { screen->session().cart().pickCustomer(); }},
        };
        for (const auto& [name, open] : dialogs) {
            // The name is copied into a variable of the lambda's own, since a structured binding
            // could not be captured directly before C++20.
            whenDialogOpens([&, name = name](AppModalOverlay* overlay) {
                settleLayouts();
                expectFitsAndSave(overlay->window(), galleryDir() + QStringLiteral("/pos-dialog-") +
                                                         name + u'-' + suffix);
                // The handler has to close the dialog itself, so that open() can return and the
                // next dialog can have its turn.
                overlay->close();
            });
            open();
        }
        // Coffee, rope, phone and soda must all still be there after four dialogs were opened and
        // left.
        EXPECT_EQ(session.cart().lines().size(), 4) << "closing the dialogs changes nothing";
        closeAllWindows();
    });
}
