/*
 * Drives the dialog that reads a pasted chat order, lets the cashier settle doubtful lines and
 * answers the products and quantities to load, or nothing when it is cancelled. Because opening
 * the dialog blocks until it closes, each test registers its steps first and they run while the
 * dialog is open. The usual path is to paste, wait for the review, act on its rows and press the
 * action button, after which the returned items are compared as text. One test goes through the
 * page button to the cart, and the last one saves pictures of the main states.
 */
#include "pos_fixture.h"
#include "support/layout_check.h"

#include "data/settings/pos_settings.h"
#include "support/temp_data_dir.h"
#include "support/ui_helpers.h"
#include "ui/pos/pos_screen.h"
#include "ui/pos/whatsapp_order_button.h"
#include "ui/pos/whatsapp_order_dialog.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/buttons/app_tappable.h"
#include "ui/shared/layout/app_scroller.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/text/app_pill.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The id is left at its default, the same for all these products, so the tests tell them apart by
// name.
Product product(const QString& code, const QString& name, double price) {
    Product made;
    made.code = code;
    made.name = name;
    made.price = price;
    return made;
}

// The two kinds of milk are there on purpose: "leche" alone fits both and cannot be resolved
// without a choice. The prices are used in the totals checked below.
QList<Product> catalogue() {
    return {product(QStringLiteral("QUE-1"), QStringLiteral("Queso"), 25),
            product(QStringLiteral("PAN-1"), QStringLiteral("Pan"), 4),
            product(QStringLiteral("LEC-1"), QStringLiteral("Leche entera"), 30),
            product(QStringLiteral("LEC-2"), QStringLiteral("Leche descremada"), 32),
            product(QStringLiteral("TOM-1"), QStringLiteral("Tomate"), 12)};
}

// Skips labels that are hidden or sit in a hidden step, so the result is what the cashier can read
// at that moment. It is a snapshot and has to be taken again after each change.
QStringList shownLabels(QWidget* widget) {
    QStringList texts;
    for (const AppLabel* label : widget->findChildren<AppLabel*>())
        if (label->isVisible() && !label->text().isEmpty())
            texts.append(label->text());
    return texts;
}

// A chip is recognised by the pill inside it, which keeps other tappable parts of the dialog out
// of the list.
QList<AppTappable*> chipsOf(QWidget* widget) {
    QList<AppTappable*> chips;
    for (AppTappable* chip : widget->findChildren<AppTappable*>())
        if (chip->isVisible() && chip->findChild<AppPill*>())
            chips.append(chip);
    return chips;
}

// Pastes the text and reads it; false when the review never came.
bool interpret(WhatsAppOrderDialog* dialog, const QString& text) {
    dialog->pasteField()->setPlainText(text);
    dialog->actionButton()->click();
    // The result arrives some time after the click, and lines() stays empty until then. The comma
    // expression settles the layouts only when the wait succeeded and keeps the answer true.
    return waitUntil([dialog] { return dialog->lines().has_value(); }) && (settleLayouts(), true);
}

// Opens the dialog over a host, runs `act` in it and answers what it loaded.
std::optional<QList<WhatsAppOrderItem>> withDialog(
    const std::function<void(WhatsAppOrderDialog*)>& act, QSize size = {1366, 768}) {
    QWidget* host = showHost(nullptr, size.width(), size.height());
    // Must be registered before the dialog is opened, since the call that opens it returns only
    // once it has closed. The cast is unchecked and relies on this dialog being the next overlay
    // to open.
    whenDialogOpens([&act](AppModalOverlay* overlay) {
        auto* dialog = static_cast<WhatsAppOrderDialog*>(overlay);
        act(dialog);
        // A failed ASSERT in `act` returns early and leaves the dialog open. Rejecting it here
        // lets the blocked call return instead of hanging the test run.
        if (dialog->isVisible())
            dialog->reject();
    });
    std::optional<QList<WhatsAppOrderItem>> loaded = showWhatsAppOrderDialog(host, catalogue());
    closeAllWindows();
    return loaded;
}

// Quantities are written in their shortest form, so 1.5 gives "Tomate 1.5" and 2 gives "Pan 2".
QStringList itemsText(const QList<WhatsAppOrderItem>& items) {
    QStringList texts;
    for (const WhatsAppOrderItem& item : items)
        texts.append(item.product.name + u' ' + QString::number(item.qty));
    return texts;
}

}  // namespace

TEST(WhatsAppOrderDialog, PasteStepFollowsTheText) {
    withDialog([](WhatsAppOrderDialog* dialog) {
        EXPECT_TRUE(dialog->pasteField()->hasFocus());
        EXPECT_EQ(dialog->actionButton()->text(), QStringLiteral("Entender el pedido"));
        EXPECT_FALSE(dialog->actionButton()->isEnabled());
        // Text made only of spaces, tabs and line breaks counts as empty. The keys typed next are
        // added to it, so the button must react to typing as well as to a text set from code.
        dialog->pasteField()->setPlainText(QStringLiteral("  \n\t  \n"));
        EXPECT_FALSE(dialog->actionButton()->isEnabled()) << "blank";
        QTest::keyClicks(dialog->pasteField(), QStringLiteral("2 pan"));
        EXPECT_TRUE(dialog->actionButton()->isEnabled());
    });
}

TEST(WhatsAppOrderDialog, GreetingsOnlyShowTheEmptyStateAndGoBackWithTheText) {
    const QString text = QStringLiteral("Hola buenas\ngracias");
    withDialog([&text](WhatsAppOrderDialog* dialog) {
        // The reading succeeds even though no line names a product: lines() then has a value, and
        // the review shows its empty state instead of staying on the paste step.
        ASSERT_TRUE(interpret(dialog, text));
        EXPECT_TRUE(shownLabels(dialog).contains(QStringLiteral("No se entendió ningún producto")));
        EXPECT_EQ(dialog->actionButton()->text(), QStringLiteral("No hay nada que cargar"));
        EXPECT_FALSE(dialog->actionButton()->isEnabled());
        QPushButton* back = buttonWithText(dialog, QStringLiteral("Volver a pegar"));
        ASSERT_TRUE(back);
        back->click();
        // Going back drops the result but keeps the pasted text, so the cashier can correct it and
        // try again.
        EXPECT_FALSE(dialog->lines().has_value());
        EXPECT_TRUE(dialog->pasteField()->isVisible());
        EXPECT_EQ(dialog->pasteField()->toPlainText(), text);
        EXPECT_TRUE(dialog->actionButton()->isEnabled());
    });
}

TEST(WhatsAppOrderDialog, UnresolvedLinesWaitForTheCashier) {
    const auto loaded = withDialog([](WhatsAppOrderDialog* dialog) {
        // The first line fits two products and the second none. Both stay unresolved for different
        // reasons, so there is nothing to load yet.
        ASSERT_TRUE(interpret(dialog, QStringLiteral("2 leche\nzapatos")));
        const QStringList labels = shownLabels(dialog);
        EXPECT_TRUE(labels.contains(
            QStringLiteral("2 línea(s) no se pudieron resolver solas. Elegí vos cuál es, o "
                           "dejalas afuera: nadie va a adivinar por el cliente.")));
        EXPECT_TRUE(labels.contains(QStringLiteral("¿Cuál de estos?")));
        EXPECT_TRUE(labels.contains(QStringLiteral("No hay nada parecido en el catálogo")));
        EXPECT_EQ(dialog->actionButton()->text(), QStringLiteral("No hay nada que cargar"));
        EXPECT_FALSE(dialog->actionButton()->isEnabled());

        const QList<AppTappable*> chips = chipsOf(dialog);
        // Both chips belong to the milk line; the line without anything similar offers none.
        ASSERT_EQ(chips.size(), 2);
        EXPECT_EQ(chips.at(1)->findChild<AppPill*>()->text(),
                  QStringLiteral("Leche descremada  ·  L 32.00"));
        // Choosing a product settles only its own line: the warning drops from 2 to 1, one product
        // can be loaded and the chips go away.
        QTest::mouseClick(chips.at(1), Qt::LeftButton);
        settleLayouts();
        EXPECT_EQ(dialog->actionButton()->text(), QStringLiteral("Cargar 1 producto(s)"));
        EXPECT_TRUE(dialog->actionButton()->isEnabled());
        EXPECT_TRUE(shownLabels(dialog).contains(
            QStringLiteral("1 línea(s) no se pudieron resolver solas. Elegí vos cuál es, o "
                           "dejalas afuera: nadie va a adivinar por el cliente.")));
        EXPECT_TRUE(chipsOf(dialog).isEmpty());
        dialog->actionButton()->click();
    });
    ASSERT_TRUE(loaded);
    // The chosen product keeps the quantity written in the chat, and the line left unresolved is
    // dropped without blocking the load.
    EXPECT_EQ(itemsText(*loaded), QStringList{"Leche descremada 2"});
}

TEST(WhatsAppOrderDialog, ReviewRowsAndRemoving) {
    const auto loaded = withDialog([](WhatsAppOrderDialog* dialog) {
        // Amounts at catalogue prices: 1 × 25 for the cheese, 1.5 × 12 = 18 for the tomato and 2 ×
        // 4 = 8 for the bread, 51 in total. The decimal comma is accepted and shown back as a
        // point.
        ASSERT_TRUE(interpret(dialog, QStringLiteral("Queso\n1,5 libras de tomate\n2 pan")));
        QStringList labels = shownLabels(dialog);
        EXPECT_EQ(labels.filter(QStringLiteral("escribió: ")),
                  QStringList({"escribió: 1.5 libras de tomate", "escribió: 2 pan"}))
            << "none for the line that is the name";
        EXPECT_TRUE(labels.contains(QStringLiteral("1.50")));
        EXPECT_TRUE(labels.contains(QStringLiteral("2")));
        EXPECT_TRUE(labels.contains(QStringLiteral("L 18.00")));
        EXPECT_TRUE(labels.contains(QStringLiteral("L 51.00")));
        EXPECT_EQ(dialog->actionButton()->text(), QStringLiteral("Cargar 3 producto(s)"));
        EXPECT_FALSE(
            labels.contains(QStringLiteral("Lo que el cliente te escribió, vuelto "
                                           "carrito")));

        // Finds the action of the first row, the cheese. Removing it lowers the total from 51 to
        // 26.
        QAbstractButton* remove = rowActionWithTip(dialog, QStringLiteral("Sacar del pedido"));
        ASSERT_TRUE(remove);
        remove->click();
        settleLayouts();
        // Read again because the earlier list still holds the texts from before the removal.
        labels = shownLabels(dialog);
        EXPECT_EQ(dialog->actionButton()->text(), QStringLiteral("Cargar 2 producto(s)"));
        EXPECT_TRUE(labels.contains(QStringLiteral("L 26.00")));
        EXPECT_FALSE(labels.contains(QStringLiteral("Queso")));
        dialog->actionButton()->click();
    });
    ASSERT_TRUE(loaded);
    EXPECT_EQ(itemsText(*loaded), QStringList({"Tomate 1.5", "Pan 2"}));
}

TEST(WhatsAppOrderDialog, AQuantityBeyondALineIsRefusedAndLeftOut) {
    // A 1 followed by 308 zeros still fits in a double, but multiplied by the price of 25 it would
    // overflow to infinity. That is why the labels are searched for "inf" and "nan" below.
    const QString huge = u'1' + QString(308, u'0');
    const auto loaded = withDialog([&huge](WhatsAppOrderDialog* dialog) {
        // 10001 is the first whole number above the limit of 10,000, so both refused lines are
        // covered: one absurdly large and one barely over.
        ASSERT_TRUE(interpret(dialog, huge + QStringLiteral(" queso\n10001 pan\n2 pan")));
        const QStringList labels = shownLabels(dialog);
        const QString refusal = QStringLiteral(
            "La cantidad pasa de 10,000: revisala con el cliente y cargá esa línea a mano.");
        EXPECT_EQ(labels.filter(refusal).size(), 2);
        EXPECT_EQ(labels.filter(QStringLiteral("—")).size(), 2) << "no quantity is shown";
        EXPECT_TRUE(labels.contains(QStringLiteral("L 8.00"))) << "the total holds the 2 pan only";
        EXPECT_TRUE(labels.filter(QStringLiteral("inf")).isEmpty());
        EXPECT_TRUE(labels.filter(QStringLiteral("nan")).isEmpty());
        EXPECT_EQ(dialog->actionButton()->text(), QStringLiteral("Cargar 1 producto(s)"));
        dialog->actionButton()->click();
    });
    ASSERT_TRUE(loaded);
    EXPECT_EQ(itemsText(*loaded), QStringList{"Pan 2"});
}

TEST(WhatsAppOrderDialog, AShortWordStartingManyNamesShowsTheFirstChipsAndHowManyMore) {
    QList<Product> many;
    // Each name starts with "Te", so the two letters pasted below match the whole catalogue. The
    // catalogue is built here, which is why this test opens the dialog itself instead of using
    // withDialog.
    for (int i = 1; i <= 3000; ++i)
        many.append(product(QStringLiteral("T%1").arg(i), QStringLiteral("Tela %1").arg(i), 10));
    QWidget* host = showHost(nullptr, 1366, 768);
    whenDialogOpens([](AppModalOverlay* overlay) {
        auto* dialog = static_cast<WhatsAppOrderDialog*>(overlay);
        ASSERT_TRUE(interpret(dialog, QStringLiteral("2 te")));
        // The line keeps all its candidates and only the chips are limited. The last pill tells
        // how many are not shown: 3000 − 2960 leaves 40 chips.
        EXPECT_EQ(dialog->lines()->first().candidates.size(), 3000);
        EXPECT_EQ(chipsOf(dialog).size(), WhatsAppOrderDialog::kMaxChips);
        QStringList pills;
        for (const AppPill* pill : dialog->findChildren<AppPill*>())
            pills.append(pill->text());
        EXPECT_EQ(pills.last(), QStringLiteral("+2960"));
        // Chips follow the order of the catalogue, so index 2 is "Tela 3".
        QTest::mouseClick(chipsOf(dialog).at(2), Qt::LeftButton);
        dialog->actionButton()->click();
    });
    const auto loaded = showWhatsAppOrderDialog(host, many);
    closeAllWindows();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(itemsText(*loaded), QStringList{"Tela 3 2"});
}

TEST(WhatsAppOrderDialog, CancellingLoadsNothing) {
    EXPECT_FALSE(withDialog([](WhatsAppOrderDialog* dialog) {
        // The line is resolved and ready to load, so the empty answer can only come from closing
        // the dialog.
        ASSERT_TRUE(interpret(dialog, QStringLiteral("2 pan")));
        dialog->closeButton()->click();
    }));
}

TEST(WhatsAppOrderDialog, AHugePasteReachesTheReviewAndBuildsRowsAsItScrolls) {
    QStringList lines;
    // Multiples of 3 from 0 to 9999 make 3334 lines of thanks, which leaves 6666 orders. Their
    // quantities stay below 10,000, so none is refused, and repeated products are not merged.
    for (int i = 0; i < 10000; ++i)
        lines.append(i % 3 == 0 ? QStringLiteral("gracias") : QStringLiteral("%1 pan").arg(i));
    withDialog([&lines](WhatsAppOrderDialog* dialog) {
        ASSERT_TRUE(interpret(dialog, lines.join(u'\n')));
        EXPECT_EQ(dialog->lines()->size(), 6666);
        // Rows are built in batches: one at first and another when the scroll bar reaches its end,
        // so a long order does not create thousands of widgets at once.
        EXPECT_EQ(dialog->rowsBuilt(), WhatsAppOrderDialog::kRowBatch);
        EXPECT_EQ(dialog->actionButton()->text(), QStringLiteral("Cargar 6666 producto(s)"));
        QScrollBar* bar = dialog->rowsScroller()->verticalScrollBar();
        bar->setValue(bar->maximum());
        EXPECT_EQ(dialog->rowsBuilt(), 2 * WhatsAppOrderDialog::kRowBatch);
        EXPECT_EQ(dialog->rowsScroller()->height(), WhatsAppOrderDialog::kListMaxHeight);

        // The first order is "1 pan", so "2 pan" becomes the first line once it is removed. The
        // number of built rows must stay at two batches and not fall back to one.
        rowActionWithTip(dialog, QStringLiteral("Sacar del pedido"))->click();
        EXPECT_EQ(dialog->lines()->size(), 6665);
        EXPECT_EQ(dialog->lines()->first().raw, QStringLiteral("2 pan"));
        EXPECT_EQ(dialog->rowsBuilt(), 2 * WhatsAppOrderDialog::kRowBatch);
        EXPECT_EQ(dialog->actionButton()->text(), QStringLiteral("Cargar 6665 producto(s)"));
    });
}

TEST(WhatsAppOrder, ThePageButtonLoadsTheChatIntoTheCart) {
    SellingFixture f;
    f.addProduct(QStringLiteral("QUE-1"), 25, 10, QStringLiteral("Queso"));
    f.addProduct(QStringLiteral("PAN-1"), 4, 50, QStringLiteral("Pan"));
    auto* screen = new PosScreen;
    showHost(screen, 1366, 768);
    // The session has to finish loading before the button is used, because the order is matched
    // against its products.
    ASSERT_TRUE(waitUntil([screen] { return !screen->session().loading(); }));
    EXPECT_EQ(screen->whatsAppButton()->toolTip(), QStringLiteral("Pedido por WhatsApp"));
    whenDialogOpens([](AppModalOverlay* overlay) {
        auto* dialog = static_cast<WhatsAppOrderDialog*>(overlay);
        ASSERT_TRUE(interpret(dialog, QStringLiteral("Hola!\n2 libras de queso\n3x pan")));
        dialog->actionButton()->click();
    });
    // The steps registered above run during this click, so the cart and the toast can be checked
    // right after it.
    QTest::mouseClick(screen->whatsAppButton(), Qt::LeftButton);
    EXPECT_EQ(cartText(screen->session()), QStringList({"Queso 2", "Pan 3"}));
    EXPECT_EQ(screen->lines().size(), 2);
    EXPECT_EQ(newestToast(), QStringLiteral("2 producto(s) del pedido en el carrito"));
    closeAllWindows();
}

TEST(WhatsAppOrderDialog, Gallery) {
    const TempDataDir data;  // the theme switch is stored
    const auto shoot = [](WhatsAppOrderDialog* dialog, const QString& name) {
        settleLayouts();
        expectFitsAndSave(dialog->window(), galleryDir() + QStringLiteral("/pos-whatsapp-") + name);
    };
    forEachGalleryShot([&shoot](const QString& suffix, QSize size) {
        // One dialog goes through the three states in turn for each shot. It is left open at the
        // end and withDialog rejects it.
        withDialog(
            [&](WhatsAppOrderDialog* dialog) {
                shoot(dialog, QStringLiteral("paste-") + suffix);
                // Mixes lines that resolve with one that fits two products and one absent from the
                // catalogue, so the review picture holds the different kinds of row.
                ASSERT_TRUE(interpret(
                    dialog, QStringLiteral("Hola, buenas tardes!\n2 libras de queso\nmedia "
                                           "libra de tomate\n3x pan\nleche\n1 bolsa de hielo\n"
                                           "Gracias")));
                shoot(dialog, QStringLiteral("review-") + suffix);
                // Returns to the paste step, which clears the lines; without that the next wait
                // would succeed at once on the old result.
                buttonWithText(dialog, QStringLiteral("Volver a pegar"))->click();
                ASSERT_TRUE(interpret(dialog, QStringLiteral("Buenas\nok, gracias")));
                shoot(dialog, QStringLiteral("empty-") + suffix);
            },
            size);
    });
}
