/*
 * Drives the purchase items card the way a user would, with mouse clicks and typed keys, and
 * checks both the figures it draws and the entry underneath. A test fills the catalogue, shows the
 * card, picks products and then works on a line through its parts, its buttons or a dialog. The
 * callback that answers a dialog has to be registered before the click or call that opens it.
 * Lines are addressed by their position, so an index is good only until a line before it goes
 * away. Where a test changes the entry directly, it must refresh the card before reading it again.
 */
#include "purchase_lines_fixture.h"

#include "core/line_quantity.h"
#include "core/typed_number.h"
#include "data/catalogue/product_repository.h"
#include "db/app_exec.h"
#include "support/ui_helpers.h"
#include "ui/purchases/purchase_items_card.h"
#include "ui/purchases/purchase_line_number_dialog.h"
#include "ui/purchases/purchase_line_view.h"
#include "ui/purchases/purchase_variant_dialog.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/shared/dialogs/multi_item_picker.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/text/app_label.h"

#include <QPushButton>

#include <QLineEdit>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>

// The products are stored and ticked in the order BEB-1, ABA-2, ABA-1, which is neither the order
// expected of the lines nor its reverse by accident of insertion. Lines reading ABA-1, ABA-2,
// BEB-1 therefore show that the card orders them itself.
TEST_P(PurchaseLinesOnBoth, ThePickerAddsTheTickedProductsInCatalogueOrderAndHidesThemAfter) {
    addProduct(QStringLiteral("BEB-1"), QStringLiteral("Agua Azul 1 L"), 20, 12,
               QStringLiteral("Bebidas"));
    addProduct(QStringLiteral("ABA-2"), QStringLiteral("Frijol rojo 1 lb"), 30, 22,
               QStringLiteral("Abarrotes"));
    addProduct(QStringLiteral("ABA-1"), QStringLiteral("Arroz Progreso 1 lb"), 25, 18,
               QStringLiteral("Abarrotes"));
    addProduct(QStringLiteral("LIM-1"), QStringLiteral("Cloro Magia 1 L"), 40, 28,
               QStringLiteral("Limpieza"));
    showCard();
    QSignalSpy changed(card, &PurchaseItemsCard::changed);
    QStringList offered;
    pickProducts({QStringLiteral("BEB-1"), QStringLiteral("ABA-2"), QStringLiteral("ABA-1")},
                 {{QStringLiteral("ABA-2"), QStringLiteral("21.50")}}, &offered);
    offered.sort();  // the picker's rows come unordered; the lines show the order
    EXPECT_EQ(offered, (QStringList{QStringLiteral("ABA-1"), QStringLiteral("ABA-2"),
                                    QStringLiteral("BEB-1"), QStringLiteral("LIM-1")}));
    ASSERT_EQ(lineCount(), 3);
    QStringList codes;
    for (const PurchaseItem& item : entry.items())
        codes << item.code;
    EXPECT_EQ(codes, (QStringList{QStringLiteral("ABA-1"), QStringLiteral("ABA-2"),
                                  QStringLiteral("BEB-1")}));
    EXPECT_EQ(newestToast(), QStringLiteral("3 productos agregados"));
    EXPECT_EQ(partText(0, QStringLiteral("cost")), QStringLiteral("L 18.00"));
    EXPECT_EQ(partText(1, QStringLiteral("cost")), QStringLiteral("L 21.50"));
    EXPECT_EQ(card->countLabel()->text(), QStringLiteral("3 productos"));
    EXPECT_FALSE(card->emptyState()->isVisible());
    // Only a lower bound: one signal for the whole batch and one per added line both pass.
    EXPECT_GE(changed.count(), 1);

    // The second round offers what is left of the catalogue. With three of the four products
    // already in the entry, only LIM-1 may appear, and adding it makes 3 + 1 = 4 lines.
    pickProducts({QStringLiteral("LIM-1")}, {}, &offered);
    EXPECT_EQ(offered, QStringList{QStringLiteral("LIM-1")}) << "products already in the purchase";
    EXPECT_EQ(lineCount(), 4);
    EXPECT_EQ(newestToast(), QStringLiteral("1 producto agregado"));
}

// Runs the suite's TEST_P cases, including those further down, since gtest joins cases and
// parameters when the program starts and not at this line.
INSTANTIATE_ON_BOTH_EXECUTORS(PurchaseLinesOnBoth);

// One ticked product opens a second dialog that asks for a quantity per variant. Blanco is left
// blank, Rojo gets 4 and Azul gets 5, so the single tick must end as two lines.
TEST_P(PurchaseLinesOnBoth, AProductWithVariantsComesInOneLinePerVariantThatArrived) {
    const qint64 paint = addProduct(QStringLiteral("PIN-1"), QStringLiteral("Pintura"), 100, 50);
    QList<ProductVariant> variants;
    for (const char* name : {"Blanco", "Rojo", "Azul"}) {
        ProductVariant variant;
        variant.name = QString::fromUtf8(name);
        variant.stock = 6;
        variants << variant;
    }
    // The local list carries no ids, so the check on variantId further down reads the variants
    // back from the repository.
    ProductRepository().setVariants(paint, variants);
    showCard();
    QStringList refusals;
    bool answered = false;
    // An ASSERT inside these callbacks leaves only the callback, not the test. In that case
    // answered stays false and the waitUntil after addProducts reports the failure.
    whenDialogOpens([&](AppModalOverlay* overlay) {
        auto* picker = qobject_cast<MultiItemPicker*>(overlay);
        ASSERT_NE(picker, nullptr);
        QTest::mouseClick(picker->rowFor(QStringLiteral("PIN-1")), Qt::LeftButton, {},
                          QPoint(120, 12));
        QTest::qWait(5);
        // Registered from inside the picker's callback and before its action button is clicked,
        // because that click is what brings up the variant dialog.
        whenDialogOpens(
            [&](AppModalOverlay* asked) {
                auto* dialog = qobject_cast<PurchaseVariantDialog*>(asked);
                ASSERT_NE(dialog, nullptr);
                ASSERT_EQ(dialog->fields().size(), 3);
                // The pictures are for the gallery only. The result of save() is ignored, so a
                // picture that cannot be written does not fail the test.
                dialog->window()->grab().save(
                    galleryPath(QStringLiteral("purchase-variants"), false));
                // Pressed with all three fields blank. The refusal concerns the dialog as a whole,
                // but it is read from the first field.
                QTest::mouseClick(dialog->actionButton(), Qt::LeftButton);
                refusals << AppInput::of(dialog->fields().at(0))->errorText();
                QTest::qWait(30);
                dialog->window()->grab().save(
                    galleryPath(QStringLiteral("purchase-variants-refused"), false));
                QTest::keyClicks(dialog->fields().at(1), QStringLiteral("abc"));
                QTest::mouseClick(dialog->actionButton(), Qt::LeftButton);
                refusals << AppInput::of(dialog->fields().at(1))->errorText();
                // keyClicks adds to what the field holds, so without clearing it the text would
                // become "abc4" and be refused again.
                dialog->fields().at(1)->clear();
                QTest::keyClicks(dialog->fields().at(1), QStringLiteral("4"));
                QTest::keyClicks(dialog->fields().at(2), QStringLiteral("5"));
                dialog->window()->grab().save(
                    galleryPath(QStringLiteral("purchase-variants-typed"), false));
                QTest::mouseClick(dialog->actionButton(), Qt::LeftButton);
                answered = true;
            },
            picker);
        QTest::mouseClick(picker->actionButton(), Qt::LeftButton);
    });
    card->addProducts();
    // Both conditions are needed: answered says the dialogs were dealt with, and the hidden busy
    // bar says the card has finished its own work. The callbacks write to locals of this test,
    // which is one more reason not to go on earlier.
    EXPECT_TRUE(waitUntil([&] { return answered && !card->busyBar()->isVisible(); }));
    settleLayouts();
    // value() gives an empty string for a missing entry, so a callback that stopped early shows up
    // as a failed comparison and not as an index out of range.
    EXPECT_EQ(refusals.value(0),
              QStringLiteral("Escribí cuántas llegaron de al menos una variante."));
    EXPECT_FALSE(refusals.value(1).isEmpty()) << "\"abc\" is no quantity";
    ASSERT_EQ(lineCount(), 2);
    EXPECT_EQ(entry.items().at(0).name, QStringLiteral("Pintura · Rojo"));
    EXPECT_EQ(entry.items().at(0).qty, 4);
    EXPECT_EQ(entry.items().at(0).variantId, ProductRepository().variants(paint).at(1).id);
    EXPECT_EQ(entry.items().at(1).name, QStringLiteral("Pintura · Azul"));
    EXPECT_EQ(entry.items().at(1).qty, 5);
}

// Checks the texts of the empty state and that its own button opens a dialog. Rejecting that
// dialog must leave the entry empty.
TEST_F(PurchaseLinesTest, AnEmptyCardOffersToAddProducts) {
    showCard();
    EXPECT_TRUE(card->emptyState()->isVisible());
    const QString texts = visibleTexts(card);
    EXPECT_TRUE(texts.contains(QStringLiteral("Todavía no agregaste productos")));
    EXPECT_TRUE(texts.contains(
        QStringLiteral("Podés agregar varios de una sola vez y ajustar el costo de cada uno.")));
    addProduct(QStringLiteral("ABA-1"), QStringLiteral("Arroz Progreso 1 lb"), 25, 18);
    bool opened = false;
    whenDialogOpens([&](AppModalOverlay* overlay) {
        opened = true;
        overlay->reject();
    });
    QTest::mouseClick(buttonWithText(card->emptyState(), QStringLiteral("Agregar productos")),
                      Qt::LeftButton);
    EXPECT_TRUE(waitUntil([&] { return opened; }));
    EXPECT_TRUE(entry.isEmpty());
}

// A quantity of zero on a ticked row could be taken as "not wanted". The picker has to stay open
// instead and show the reason as the text of its action button.
TEST_F(PurchaseLinesTest, ATickedRowWithoutQuantityIsRefusedWithASentenceAndAddsNothing) {
    addProduct(QStringLiteral("ABA-1"), QStringLiteral("Arroz Progreso 1 lb"), 25, 18);
    showCard();
    bool answered = false;
    whenDialogOpens([&](AppModalOverlay* overlay) {
        auto* picker = qobject_cast<MultiItemPicker*>(overlay);
        ASSERT_NE(picker, nullptr);
        QTest::mouseClick(picker->rowFor(QStringLiteral("ABA-1")), Qt::LeftButton, {},
                          QPoint(120, 12));
        QTest::qWait(5);
        auto* qty =
            picker->rowFor(QStringLiteral("ABA-1"))->findChild<QLineEdit*>(QStringLiteral("qty"));
        // Selecting first makes the typed 0 replace the quantity; otherwise it would be added to
        // the digits already there.
        qty->selectAll();
        QTest::keyClicks(qty, QStringLiteral("0"));
        QTest::mouseClick(picker->actionButton(), Qt::LeftButton);
        EXPECT_TRUE(picker->isVisible()) << "the tick is not dropped without a word";
        EXPECT_EQ(picker->actionButton()->text(),
                  QStringLiteral("La cantidad tiene que ser mayor que cero."));
        EXPECT_EQ(qty->text(), QStringLiteral("0"));
        // The refused picker is still open, so the test has to close it itself before waiting for
        // the card to become idle.
        picker->reject();
        answered = true;
    });
    card->addProducts();
    EXPECT_TRUE(waitUntil([&] { return answered && !card->busyBar()->isVisible(); }));
    // Gives a line added late the time to appear before the count is checked.
    QTest::qWait(20);
    EXPECT_EQ(lineCount(), 0);
}

TEST_F(PurchaseLinesTest, AFailedCatalogueReadSaysSoAndOpensNoPicker) {
    showCard();
    // Dropped after the card is up, so that the failure falls on the catalogue read started by
    // addProducts and not on building the card.
    company.db().execute(QStringLiteral("DROP TABLE product_units"));
    bool opened = false;
    whenDialogOpens([&](AppModalOverlay* overlay) {
        opened = true;
        overlay->reject();
    });
    card->addProducts();
    EXPECT_TRUE(waitUntil([&] { return !newestToast().isEmpty(); }));
    // The toast alone does not prove that no picker follows. This extra wait gives one the chance
    // to open and set the flag.
    QTest::qWait(50);
    EXPECT_FALSE(opened);
    EXPECT_TRUE(entry.isEmpty());
}

// The quantity counts whatever the line is bought in and is not converted when the presentation
// changes: 2 units become 2 boxes and later 2 units again. Only the cost and the number of base
// units follow the choice.
TEST_P(PurchaseLinesOnBoth, APresentationWithoutStoredCostMultipliesTheUnitCostAndBack) {
    const qint64 soda =
        addProduct(QStringLiteral("BEB-1"), QStringLiteral("Refresco lata"), 12, 10);
    // No cost is passed, so the unit is stored with 0, which stands for "no cost of its own". The
    // box must then cost 10 x 12 = 120.
    addUnit(soda, QStringLiteral("Caja"), 12);
    addProduct(QStringLiteral("BEB-2"), QStringLiteral("Té helado"), 3, 2);
    showCard();
    pickProducts({QStringLiteral("BEB-1"), QStringLiteral("BEB-2")});
    EXPECT_EQ(partText(0, QStringLiteral("unitChip")), QStringLiteral("Por unidad"));
    EXPECT_EQ(part(1, QStringLiteral("unitChip")), nullptr) << "a product without presentations";
    clickAction(0, QStringLiteral("Uno más"));
    EXPECT_EQ(partText(0, QStringLiteral("qty")), QStringLiteral("2"));

    chooseUnit(0, 1);
    EXPECT_EQ(partText(0, QStringLiteral("cost")), QStringLiteral("L 120.00"));
    // "entran 24" is the quantity times the factor, 2 x 12 base units. The amount uses the cost
    // per box: 2 x 120 = 240.
    EXPECT_EQ(partText(0, QStringLiteral("unitChip")), QStringLiteral("Caja  ·  entran 24"));
    EXPECT_EQ(partText(0, QStringLiteral("amount")), QStringLiteral("L 240.00"));

    // Without a choice the dialog is closed, which must not fall back to "Por unidad".
    chooseUnit(0, std::nullopt);
    EXPECT_EQ(partText(0, QStringLiteral("unitChip")), QStringLiteral("Caja  ·  entran 24"))
        << "closing without a choice keeps the box";
    EXPECT_EQ(partText(0, QStringLiteral("cost")), QStringLiteral("L 120.00"));

    chooseUnit(0, 0);
    EXPECT_EQ(partText(0, QStringLiteral("cost")), QStringLiteral("L 10.00"));
    EXPECT_EQ(partText(0, QStringLiteral("unitChip")), QStringLiteral("Por unidad"));
    EXPECT_EQ(partText(0, QStringLiteral("qty")), QStringLiteral("2"));
}

TEST_F(PurchaseLinesTest, TheDialogsNameTheLineAndStartFromItsFigures) {
    const qint64 soda =
        addProduct(QStringLiteral("BEB-1"), QStringLiteral("Refresco lata"), 12, 10);
    addUnit(soda, QStringLiteral("Caja"), 12);
    showCard();
    pickProducts({QStringLiteral("BEB-1")});
    chooseUnit(0, 1);
    // The comma is read as a decimal point. The same quantity then appears in two forms: "2.5" as
    // the starting text of the dialog and "2.50" on the line.
    typeInDialogOf(0, QStringLiteral("qty"), QStringLiteral("2,5"));
    QString subtitle;
    QString prefilled;
    QString texts;
    // Shared by both dialogs: each run overwrites texts and prefilled, so the checks for one have
    // to come before the next click. It rejects the dialog at the end, which is why the line must
    // keep its figures.
    const auto look = [&](AppModalOverlay* overlay) {
        auto* dialog = qobject_cast<PurchaseLineNumberDialog*>(overlay);
        ASSERT_NE(dialog, nullptr);
        texts = visibleTexts(dialog);
        prefilled = dialog->field()->text();
        EXPECT_TRUE(QTest::qWaitFor([dialog] { return dialog->field()->hasFocus(); }, 2000));
        overlay->reject();
    };
    whenDialogOpens(look);
    clickPart(0, QStringLiteral("qty"));
    EXPECT_TRUE(texts.contains(QStringLiteral("Refresco lata  ·  por caja")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Cuánto entró")));
    EXPECT_EQ(prefilled, QStringLiteral("2.5"));

    // The callback is registered anew for the second dialog. The cost offered there is the one for
    // the box, 10 x 12 = 120.00, not the unit's 10.
    whenDialogOpens(look);
    clickPart(0, QStringLiteral("cost"));
    EXPECT_TRUE(texts.contains(QStringLiteral("Costo de compra")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Costo unitario")));
    EXPECT_EQ(prefilled, QStringLiteral("120.00"));
    EXPECT_EQ(partText(0, QStringLiteral("qty")), QStringLiteral("2.50")) << "closed: unchanged";
}

// The stored 100 differs on purpose from the computed 8 x 12 = 96, so the test can tell which of
// the two the line took. Choosing the same presentation a second time discards the typed 95 and
// restores 100.
TEST_F(PurchaseLinesTest, AStoredPresentationCostComesBackOverATypedOne) {
    const qint64 eggs = addProduct(QStringLiteral("HUE-1"), QStringLiteral("Huevo"), 12, 8);
    addUnit(eggs, QStringLiteral("Docena"), 12, 100);
    showCard();
    pickProducts({QStringLiteral("HUE-1")});
    chooseUnit(0, 1);
    EXPECT_EQ(partText(0, QStringLiteral("cost")), QStringLiteral("L 100.00"));
    typeInDialogOf(0, QStringLiteral("cost"), QStringLiteral("95"));
    EXPECT_EQ(partText(0, QStringLiteral("cost")), QStringLiteral("L 95.00"));
    chooseUnit(0, 1);
    EXPECT_EQ(partText(0, QStringLiteral("cost")), QStringLiteral("L 100.00"));
}

// Each case needs a fresh line of the same product, and the picker hides products already in the
// purchase. The line must therefore be gone before the next round, either through the typed zero
// or by the cleanup at the end of the loop.
TEST_F(PurchaseLinesTest, TheQuantityDialogReadsTheCommaAsDecimalPointAndRemovesAtZero) {
    struct Case {
        QString typed;
        QString shown;  // empty: the line is gone
    };
    const QList<Case> cases = {
        {QStringLiteral("2,5"), QStringLiteral("2.50")},
        {QStringLiteral("0"), QString()},
    };
    addProduct(QStringLiteral("ABA-1"), QStringLiteral("Arroz Progreso 1 lb"), 25, 18);
    showCard();
    for (const Case& c : cases) {
        pickProducts({QStringLiteral("ABA-1")});
        ASSERT_EQ(lineCount(), 1);
        typeInDialogOf(0, QStringLiteral("qty"), c.typed);
        if (c.shown.isEmpty()) {
            EXPECT_EQ(lineCount(), 0) << c.typed.toStdString();
            continue;
        }
        EXPECT_EQ(partText(0, QStringLiteral("qty")), c.shown) << c.typed.toStdString();
        // Removing from the entry does not go through the card, so the refresh is what brings the
        // drawn lines back in step.
        entry.remove(0);
        card->refresh();
    }
}

// What the quantity or the cost cannot be is said in the dialog, which stays
// open; the line keeps its figures.
TEST_F(PurchaseLinesTest, TheLineDialogsRefuseBadTextWithASentenceAndKeepTheLine) {
    struct Case {
        QString part;
        QString typed;
        QString refusal;
    };
    // The sentences for figures that are too large come from the same functions that judge them,
    // so the test does not repeat their wording. The twenty nines are passed as 1e20 because that
    // is the nearest double to them. An empty typed text means that the field is cleared and Enter
    // pressed.
    const QList<Case> cases = {
        {QStringLiteral("qty"), QStringLiteral("abc"),
         QStringLiteral("Escribí la cantidad sólo con números, como 2 o 1.5.")},
        {QStringLiteral("qty"), QString(), QStringLiteral("Escribí la cantidad.")},
        {QStringLiteral("qty"), QStringLiteral("-3"),
         QStringLiteral("La cantidad no puede ser negativa.")},
        {QStringLiteral("qty"), QStringLiteral("1e308"), LineQuantity::refusalOf(1e308).value()},
        {QStringLiteral("cost"), QStringLiteral("abc"),
         QStringLiteral("Escribí el monto sólo con números, como 150.50.")},
        {QStringLiteral("cost"), QStringLiteral("-5"),
         QStringLiteral("El monto no puede ser negativo.")},
        {QStringLiteral("cost"), QStringLiteral("99999999999999999999"),
         amountRefusal(1e20).value()},
    };
    addProduct(QStringLiteral("ABA-1"), QStringLiteral("Arroz Progreso 1 lb"), 25, 18);
    showCard();
    pickProducts({QStringLiteral("ABA-1")});
    // All cases run on one line. This works only because a refusal changes nothing: quantity 1 and
    // cost L 18.00 are checked after every case and are the starting point of the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(QString(c.part + u' ' + c.typed).toStdString());
        EXPECT_EQ(refusalInDialogOf(0, c.part, c.typed), c.refusal);
        ASSERT_EQ(lineCount(), 1);
        EXPECT_EQ(partText(0, QStringLiteral("qty")), QStringLiteral("1"));
        EXPECT_EQ(partText(0, QStringLiteral("cost")), QStringLiteral("L 18.00"));
    }
}

// In a cost the comma is a thousands separator and is dropped, so "12,5" becomes 125.00, whereas
// the quantity dialog reads "2,5" as 2.5. A cost of 0 is accepted and, unlike a quantity of 0,
// keeps the line.
TEST_F(PurchaseLinesTest, TheCostDialogDropsCommas) {
    struct Case {
        QString typed;
        QString shown;
    };
    const QList<Case> cases = {
        {QStringLiteral("1,250.50"), QStringLiteral("L 1,250.50")},
        {QStringLiteral("12,5"), QStringLiteral("L 125.00")},
        {QStringLiteral("0"), QStringLiteral("L 0.00")},
    };
    addProduct(QStringLiteral("ABA-1"), QStringLiteral("Arroz Progreso 1 lb"), 25, 18);
    showCard();
    pickProducts({QStringLiteral("ABA-1")});
    for (const Case& c : cases) {
        typeInDialogOf(0, QStringLiteral("cost"), c.typed);
        EXPECT_EQ(partText(0, QStringLiteral("cost")), c.shown) << c.typed.toStdString();
    }
}

// Covers both sides of the rule: 0.5 is below one and 1 is exactly one, and neither may leave a
// line with zero or a negative quantity.
TEST_F(PurchaseLinesTest, TheMinusButtonRemovesALineOfOneOrLess) {
    addProduct(QStringLiteral("ABA-1"), QStringLiteral("Arroz Progreso 1 lb"), 25, 18);
    addProduct(QStringLiteral("ABA-2"), QStringLiteral("Frijol rojo 1 lb"), 30, 22);
    showCard();
    pickProducts({QStringLiteral("ABA-1"), QStringLiteral("ABA-2")});
    typeInDialogOf(1, QStringLiteral("qty"), QStringLiteral("0,5"));
    EXPECT_EQ(partText(1, QStringLiteral("qty")), QStringLiteral("0.50"));
    // The second line goes first, so the remaining one is still at index 0.
    clickAction(1, QStringLiteral("Uno menos"));
    ASSERT_EQ(lineCount(), 1);
    clickAction(0, QStringLiteral("Uno menos"));
    EXPECT_EQ(lineCount(), 0);
    EXPECT_TRUE(card->emptyState()->isVisible());
}

TEST_F(PurchaseLinesTest, TheRemoveActionTakesTheLineAway) {
    addProduct(QStringLiteral("ABA-1"), QStringLiteral("Arroz Progreso 1 lb"), 25, 18);
    addProduct(QStringLiteral("ABA-2"), QStringLiteral("Frijol rojo 1 lb"), 30, 22);
    showCard();
    pickProducts({QStringLiteral("ABA-1"), QStringLiteral("ABA-2")});
    // Checking the code that is left, and not just the count, proves that the button removed its
    // own line.
    clickAction(0, QStringLiteral("Quitar"));
    ASSERT_EQ(lineCount(), 1);
    EXPECT_EQ(entry.items().first().code, QStringLiteral("ABA-2"));
    EXPECT_EQ(card->countLabel()->text(), QStringLiteral("1 producto"));
}

// The chip asks for one number per base unit, not per box: 2 boxes of 12 need 24. Its colour is
// warning while numbers are missing and teal once they are complete.
TEST_F(PurchaseLinesTest, TheSerialChipCountsTheBaseUnitsAndAsksThePageForNumbers) {
    const qint64 phone = addProduct(QStringLiteral("CEL-1"), QStringLiteral("Galaxy A15"), 4000,
                                    3000, QStringLiteral("Celulares"), true);
    addUnit(phone, QStringLiteral("Caja"), 12);
    showCard();
    pickProducts({QStringLiteral("CEL-1")});
    clickAction(0, QStringLiteral("Uno más"));
    chooseUnit(0, 1);
    EXPECT_EQ(partText(0, QStringLiteral("serialChip")), QStringLiteral("IMEI / serie  0 de 24"));
    EXPECT_TRUE(paints(part(0, QStringLiteral("serialChip")), AppColorRole::warning));
    QSignalSpy asked(card, &PurchaseItemsCard::serialsRequested);
    clickPart(0, QStringLiteral("serialChip"));
    ASSERT_EQ(asked.count(), 1);
    // The signal's first argument is the index of the line whose chip was tapped.
    EXPECT_EQ(asked.first().first().toInt(), 0);

    QStringList numbers;
    for (int n = 1; n <= 24; ++n)
        numbers << QStringLiteral("IMEI%1").arg(n);
    // The numbers are put straight into the entry, in place of the page that would answer the
    // signal, so the card has to be refreshed to show them.
    entry.setSerials(0, numbers);
    card->refresh();
    settleLayouts();
    EXPECT_EQ(partText(0, QStringLiteral("serialChip")), QStringLiteral("IMEI / serie  24 de 24"));
    EXPECT_TRUE(paints(part(0, QStringLiteral("serialChip")), AppColorRole::teal));
    EXPECT_FALSE(paints(part(0, QStringLiteral("serialChip")), AppColorRole::warning));
    // A third box raises the need to 3 x 12 = 36. The 24 numbers already entered are kept, and the
    // chip goes back to warning.
    clickAction(0, QStringLiteral("Uno más"));
    EXPECT_EQ(partText(0, QStringLiteral("serialChip")), QStringLiteral("IMEI / serie  24 de 36"));
    EXPECT_TRUE(paints(part(0, QStringLiteral("serialChip")), AppColorRole::warning));
}

// "Importe" appears only in the narrow layout and "Subtotal" only in the wide one, so each word
// tells which of the two is shown. Resizing the host checks that the same card changes over
// without being built again.
TEST_F(PurchaseLinesTest, APhoneShowsCardsWithImporteInPlaceOfTheTable) {
    addProduct(QStringLiteral("ABA-1"), QStringLiteral("Arroz Progreso 1 lb"), 25, 18);
    showCard(420, 800);
    pickProducts({QStringLiteral("ABA-1")});
    QString texts = visibleTexts(card);
    EXPECT_TRUE(texts.contains(QStringLiteral("Importe")));
    EXPECT_FALSE(texts.contains(QStringLiteral("Subtotal")));
    EXPECT_EQ(partText(0, QStringLiteral("amount")), QStringLiteral("L 18.00"));
    host->resize(1366, 768);
    settleLayouts();
    texts = visibleTexts(card);
    EXPECT_TRUE(texts.contains(QStringLiteral("Subtotal")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Costo unit.")));
    EXPECT_FALSE(texts.contains(QStringLiteral("Importe")));
}
