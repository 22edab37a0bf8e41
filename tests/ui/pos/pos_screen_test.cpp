/*
 * Drives the selling page and its dialogs with key and mouse events on shown windows, and reads
 * back labels, lists and return values. Dialog calls such as pick() and confirmSellShort() return
 * when the dialog ends, so a handler is handed to whenDialogOpens first and does the tapping or
 * typing from inside that call. Tests of the whole page build a SellingFixture before showing the
 * screen. The two gallery tests save a picture for each window size and check that the contents
 * fit. Tests end by closing their windows, so the next one starts with none.
 */
#include "pos_fixture.h"
#include "support/layout_check.h"

#include "db/app_exec.h"
#include "support/fixed_clock.h"
#include "support/ui_helpers.h"
#include "ui/pos/opening_cash_dialog.h"
#include "ui/pos/pos_screen.h"
#include "ui/pos/pos_widget_prompts.h"
#include "ui/pos/quantity_dialog.h"
#include "ui/pos/serial_picker_dialog.h"
#include "ui/pos/variant_picker_dialog.h"
#include "ui/shared/dialogs/app_dialog.h"
#include "ui/shared/inputs/app_search_field.h"
#include "ui/shared/text/app_label.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QList<Serial> serials(const QStringList& numbers) {
    QList<Serial> made;
    for (const QString& number : numbers) {
        Serial serial;
        serial.serial = number;
        // A trailing R marks the serial as returned and stays part of the number, so the dialog
        // gives back 356938035643817R whole.
        if (number.endsWith(u'R'))
            serial.status = Serial::kReturned;
        made.append(serial);
    }
    return made;
}

// Built in memory and not stored, which is enough because the pickers get their variants or
// serials as arguments.
Product phone() {
    Product product;
    product.id = 1;
    product.code = QStringLiteral("TEL");
    product.name = QStringLiteral("Teléfono Galaxy");
    return product;
}

}  // namespace

TEST(PosScreenUi, VariantPickerTakesTheTappedRowWithOrWithoutStock) {
    QWidget* host = showHost(nullptr, 900, 700);
    const QList<ProductVariant> variants = {variant(QStringLiteral("Talla S"), 200, 3, "CAM-S"),
                                            variant(QStringLiteral("Talla M"), 210, 0)};
    QStringList texts;
    whenDialogOpens([&](AppModalOverlay* overlay) {
        auto* dialog = static_cast<VariantPickerDialog*>(overlay);
        // Read before the click, because the tap ends the dialog and pick() returns.
        texts = labelsOf(dialog);
        // Row 1 is Talla M with stock 0, so the tap also proves that a variant without stock can
        // be chosen.
        QTest::mouseClick(dialog->rows().at(1), Qt::LeftButton);
    });
    const std::optional<ProductVariant> chosen = VariantPickerDialog::pick(host, phone(), variants);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->name, QStringLiteral("Talla M"));
    EXPECT_TRUE(texts.contains(QStringLiteral("Elegí la variante")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Quedan 3  ·  CAM-S")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Sin existencia")));
    closeAllWindows();
}

TEST(PosScreenUi, SerialDialogFiltersAndEnterTakesTheOnlyMatch) {
    QWidget* host = showHost(nullptr, 900, 700);
    const QList<Serial> available =
        serials({"356938035643809", "356938035643817R", "490154203237518"});
    whenDialogOpens([&](AppModalOverlay* overlay) {
        auto* dialog = static_cast<SerialPickerDialog*>(overlay);
        EXPECT_EQ(dialog->list()->count(), 3);
        EXPECT_TRUE(labelsOf(dialog).contains(QStringLiteral("Devuelto")));
        EXPECT_TRUE(labelsOf(dialog).contains(QStringLiteral("Teléfono Galaxy · 3 disponibles")));
        QTest::keyClicks(dialog->search(), QStringLiteral("zz"));
        EXPECT_TRUE(dialog->noneMatch()->isVisible());
        EXPECT_TRUE(dialog->list()->isHidden());
        // keyClicks adds to the text already there, so the box is cleared between searches.
        dialog->search()->clear();
        // Outer spaces are ignored and the digits may sit anywhere in the number: 3564 is found in
        // the middle of the first two serials and not in 490154203237518.
        QTest::keyClicks(dialog->search(), QStringLiteral(" 3564 "));
        EXPECT_EQ(dialog->list()->count(), 2);
        QTest::keyClick(dialog->search(), Qt::Key_Return);
        EXPECT_TRUE(dialog->isVisible()) << "two matches: Enter does nothing";
        dialog->search()->clear();
        // Lower case matches too, and 817r leaves one row, which is what lets Enter take it.
        QTest::keyClicks(dialog->search(), QStringLiteral("817r"));
        QTest::keyClick(dialog->search(), Qt::Key_Return);
        // If Enter did not take the row, closing here lets pick() return, so the test fails on the
        // value instead of hanging.
        if (dialog->isVisible())
            dialog->close();
    });
    EXPECT_EQ(SerialPickerDialog::pick(host, phone(), available),
              QStringLiteral("356938035643817R"));

    whenDialogOpens([](AppModalOverlay* overlay) {
        auto* dialog = static_cast<SerialPickerDialog*>(overlay);
        EXPECT_TRUE(labelsOf(dialog).contains(QStringLiteral("Teléfono Galaxy · 1 disponible")));
        // A lone serial needs no typing: Enter takes it at once. Key_Enter is the keypad key,
        // while Key_Return above is the main one.
        QTest::keyClick(dialog->search(), Qt::Key_Enter);
    });
    EXPECT_EQ(SerialPickerDialog::pick(host, phone(), serials({"A1"})), QStringLiteral("A1"));
    closeAllWindows();
}

TEST(PosScreenUi, ShortageDialogs) {
    QWidget* host = showHost(nullptr, 900, 700);
    PosWidgetPrompts prompts(host);
    // The numbers are the quantity asked for and the stock left: 6 wanted, 5 there.
    const Shortage rice{QStringLiteral("Arroz"), 6, 5};
    const Shortage beans{QStringLiteral("Frijol"), 2, 0};

    QStringList texts;
    whenDialogOpens([&](AppModalOverlay* dialog) {
        texts = labelsOf(dialog);
        buttonWithText(dialog, QStringLiteral("Venderlo igual"))->click();
    });
    EXPECT_TRUE(prompts.confirmSellShort(rice));
    EXPECT_TRUE(texts.contains(QStringLiteral("Arroz: querés sacar 6 y sólo hay 5.")));

    whenDialogOpens([&](AppModalOverlay* dialog) {
        texts = labelsOf(dialog);
        buttonWithText(dialog, QStringLiteral("Volver al pedido"))->click();
    });
    // Going back to the order counts as a refusal. Two shortages give a heading with their count
    // and one bullet for each, and a stock of 0 reads as none instead of a number.
    EXPECT_FALSE(prompts.confirmChargeShort({rice, beans}));
    EXPECT_TRUE(texts.contains(QStringLiteral("No alcanza la existencia de 2 productos")));
    EXPECT_TRUE(
        texts.contains(QStringLiteral("•  Arroz: querés sacar 6 y sólo hay 5\n"
                                      "•  Frijol: querés sacar 2 y no hay ninguno")));
    closeAllWindows();
}

TEST(PosScreenUi, ACodeTypedInThePageAddsALine) {
    SellingFixture f;
    f.addProduct(QStringLiteral("ARROZ"), 25, 50, QStringLiteral("Arroz"));
    PosScreen* screen = shownScreen({1366, 768});
    QTest::keyClicks(screen->searchBox(), QStringLiteral("ARROZ"));
    QTest::keyClick(screen->searchBox(), Qt::Key_Return);
    ASSERT_EQ(screen->lines().size(), 1);
    // The box is emptied and keeps the focus, so the next code can be typed at once.
    EXPECT_EQ(screen->searchBox()->text(), QString());
    EXPECT_TRUE(screen->searchBox()->hasFocus());
    EXPECT_EQ(screen->totalLabel()->text(), QStringLiteral("L 25.00"));

    QTest::keyClicks(screen->searchBox(), QStringLiteral("NADA"));
    QTest::keyClick(screen->searchBox(), Qt::Key_Return);
    EXPECT_EQ(newestToast(), QStringLiteral("No se encontró el producto \"NADA\""));
    closeAllWindows();
}

TEST(PosScreenUi, TheTopBarsClockFollowsTheTimeAsTheMinutesTurn) {
    // Set before the screen is made, so its first reading already comes from this clock.
    FixedClock clock(QDateTime(QDate(2026, 3, 9), QTime(0, 58, 30)));
    SellingFixture f;
    PosScreen* screen = shownScreen({1366, 768});
    ASSERT_EQ(screen->timeLabel()->text(), QStringLiteral("00:58"));
    // Each step adds to the time before it. From 00:58:30, 20 s gives 00:58:50 and the label
    // stays, 15 s more gives 00:59:05, five minutes give 01:04:05, and 23 hours pass midnight to
    // 00:04:05 on the 10th, so the date must change as well.
    const struct {
        qint64 seconds;
        const char* time;
        const char* date;
    } steps[] = {
        {20, "00:58", "Lun 9 de mar, 2026"},
        {15, "00:59", "Lun 9 de mar, 2026"},
        {5 * 60, "01:04", "Lun 9 de mar, 2026"},
        {23 * 3600, "00:04", "Mar 10 de mar, 2026"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.time);
        clock.advance(step.seconds);
        // qWait keeps the event loop running, and the extra 200 ms leaves room for a tick to fire
        // after the jump.
        QTest::qWait(PosScreen::kClockTickMs + 200);
        EXPECT_EQ(screen->timeLabel()->text(), QString::fromUtf8(step.time));
        EXPECT_EQ(screen->dateLabel()->text(), QString::fromUtf8(step.date));
    }
    closeAllWindows();
}

TEST(PosScreenUi, Gallery) {
    SellingFixture f;
    f.addProduct(QStringLiteral("ARROZ"), 25, 50, QStringLiteral("Arroz Maya 1 lb"));
    f.addProduct(QStringLiteral("CAFE"), 62.5, 50, QStringLiteral("Café Maya 400 g"));
    forEachGalleryShot([&](const QString& suffix, QSize size) {
        PosScreen* screen = shownScreen(size);
        // These scans go straight to the session's entry, not through the search box, and bring
        // the rice in twice with the coffee between.
        screen->session().entry().scan(QStringLiteral("ARROZ"));
        screen->session().entry().scan(QStringLiteral("CAFE"));
        screen->session().entry().scan(QStringLiteral("ARROZ"));
        // Layouts must settle before the sizes are checked, or widgets could still have their
        // earlier geometry.
        settleLayouts();
        expectFitsAndSave(screen->window(), galleryDir() + QStringLiteral("/pos-screen-") + suffix);
        closeAllWindows();
    });
}

// The pickers and prompts the selling page opens, each over a window of every size.
TEST(PosScreenUi, GalleryOfThePickersAndPrompts) {
    SellingFixture f;
    const QList<ProductVariant> variants = {variant(QStringLiteral("Talla S"), 200, 3, "CAM-S"),
                                            variant(QStringLiteral("Talla M"), 210, 0)};
    const QList<Serial> available =
        serials({"356938035643809", "356938035643817R", "490154203237518"});
    const Shortage rice{QStringLiteral("Arroz"), 6, 5};
    const Shortage beans{QStringLiteral("Frijol"), 2, 0};
    // This line is never put in a cart. The fraction flag and the 2.5 give the quantity pad a
    // decimal amount to show.
    CartLine rope(f.addProduct(QStringLiteral("MEC"), 20, 100, QStringLiteral("Mecate de nylon")));
    rope.product.fraction = true;
    rope.qty = 2.5;
    // Each entry pairs a file name prefix with a call that opens one dialog and waits for it. The
    // return values are dropped, as these shots look at the layout alone. Capturing by reference
    // holds because the calls run before the test ends.
    const QList<std::pair<const char*, std::function<void(QWidget*)>>> dialogs = {
        {"pos-variant-picker-", [&](QWidget* host) { VariantPickerDialog::pick(host, phone(), variants); }},
        {"pos-serial-picker-", [&](QWidget* host) { SerialPickerDialog::pick(host, phone(), available); }},
        {"pos-shortage-add-", [&](QWidget* host) { PosWidgetPrompts(host).confirmSellShort(rice); }},
        {"pos-shortage-charge-",
         [&](QWidget* host) { PosWidgetPrompts(host).confirmChargeShort({rice, beans}); }},
        {"pos-opening-cash-", [](QWidget* host) { OpeningCashDialog::ask(host); }},
        {"pos-quantity-pad-", [&](QWidget* host) { QuantityDialog::ask(host, rope, true); }},
    };
    forEachGalleryShot([&](const QString& suffix, QSize size) {
        for (const auto& [name, open] : dialogs) {
            QWidget* host = showHost(nullptr, size.width(), size.height());
            // name is a structured binding, which some compilers refuse to capture directly, so
            // name = name gives the lambda its own copy. The handler is set before open(host),
            // which waits until the dialog ends.
            whenDialogOpens([&, name = name](AppModalOverlay* overlay) {
                settleLayouts();
                expectFitsAndSave(overlay, galleryDir() + u'/' + QLatin1String(name) + suffix);
                // Ends the dialog without a choice, so open(host) returns and the loop can go on.
                overlay->reject();
            });
            open(host);
            closeAllWindows();
        }
    });
}
