/*
 * Follows a purchase through the page: filling in the form, the questions asked before saving,
 * what reaches the database, and the state of the form afterwards. Tests with TEST_F run once,
 * while those on PurchasesPageOnBoth run on the company's file and as a LAN register. Dialog
 * handlers are registered before the action that opens the dialog. Several tests install a trigger
 * that aborts one kind of write, which shows the rule behind the form: it is kept when the
 * purchase was refused and emptied once the purchase is stored, even if a later step fails.
 */
#include "purchases_page_fixture.h"

#include "core/clock.h"
#include "core/module_notifiers.h"
#include "data/finance/purchase_repository.h"
#include "db/app_exec.h"
#include "support/ui_helpers.h"
#include "ui/purchases/purchase_cost_jump_dialog.h"
#include "ui/purchases/purchase_payment_card.h"
#include "ui/purchases/purchase_recent_card.h"
#include "ui/purchases/purchase_supplier_card.h"
#include "ui/purchases/purchase_supplier_dialog.h"
#include "ui/purchases/purchases_page.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/buttons/app_tappable.h"
#include "ui/shared/dialogs/multi_item_picker.h"
#include "ui/shared/dialogs/serial_numbers_dialog.h"
#include "ui/shared/inputs/app_combo_box.h"
#include "ui/shared/inputs/app_input.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Shared by the test that registers with a number missing and the one that types them, so both
// expect the same status for two numbers of three.
const QString kTwoOfThree =
    QStringLiteral("Van 2 de 3. Tiene que haber uno por cada unidad que entra.");

}  // namespace

TEST_F(PurchasesPageTest, ANewPageHasNothingToRegisterAndNoPurchasesYet) {
    showPage();
    EXPECT_EQ(registerText(), QStringLiteral("Agregá productos para registrar"));
    EXPECT_FALSE(registerEnabled());
    EXPECT_TRUE(page->recentCard()->references().isEmpty());
    EXPECT_TRUE(visibleTexts(page->recentCard()).contains(QStringLiteral("Sin compras aún")));
    EXPECT_EQ(page->supplierCard()->supplierBox()->currentText(), QStringLiteral("Sin proveedor"));
}

TEST_F(PurchasesPageTest, TheRecentPurchasesStandBesideTheFormOnlyOnAWideWindow) {
    // The page changes from two columns to one somewhere between 1366 and 900 wide, and does so on
    // a resize, without being built again.
    showPage(1366, 768);
    EXPECT_TRUE(page->twoColumns());
    host->resize(900, 768);
    settleLayouts();
    EXPECT_FALSE(page->twoColumns());
}

TEST_F(PurchasesPageTest, ADownPaymentAboveTheTotalBlocksTheButtonUntilCashClearsIt) {
    addProduct(QStringLiteral("A1"), QStringLiteral("Arroz 5 lb"), 150, 100);
    showPage();
    addLine(QStringLiteral("A1"), 1, 100);
    chooseCredit(true);
    // 150 down on a purchase of 100: the field names the total, the button gives the reason, and
    // registering is blocked.
    typeInto(page->paymentCard()->paidField(), QStringLiteral("150"));
    EXPECT_EQ(page->paymentCard()->paidInput()->errorText(),
              QStringLiteral("La compra es de L 100.00."));
    EXPECT_EQ(registerText(), QStringLiteral("El abono es mayor que la compra"));
    EXPECT_FALSE(registerEnabled());

    // Cash has no down payment, so changing to it empties the field. That removes the error, and
    // the button shows the total again.
    chooseCredit(false);
    EXPECT_TRUE(page->paymentCard()->paidField()->text().isEmpty());
    EXPECT_EQ(registerText(), QStringLiteral("Registrar compra  ·  L 100.00"));
    EXPECT_TRUE(registerEnabled());
}

TEST_F(PurchasesPageTest, FreightShowsWhatTheGoodsReallyCostButTheButtonKeepsTheInvoice) {
    addProduct(QStringLiteral("A1"), QStringLiteral("Arroz 5 lb"), 300, 100);
    showPage();
    addLine(QStringLiteral("A1"), 2, 100);
    EXPECT_TRUE(page->paymentCard()->realCostText().isEmpty());
    // Two at 100 make an invoice of 200. Freight raises the real cost to 250, but the button keeps
    // to 200, the amount on the invoice.
    typeInto(page->paymentCard()->freightField(), QStringLiteral("50"));
    EXPECT_EQ(page->paymentCard()->realCostText(), QStringLiteral("L 250.00"));
    EXPECT_TRUE(page->paymentCard()->freightHelpText().contains(QStringLiteral("L 200.00")));
    EXPECT_EQ(registerText(), QStringLiteral("Registrar compra  ·  L 200.00"));
}

TEST_F(PurchasesPageTest, MissingSerialNumbersStopTheRegisterAndOpenTheirDialog) {
    addProduct(QStringLiteral("TEL"), QStringLiteral("Galaxy A15"), 5000, 4000, true);
    showPage();
    addLine(QStringLiteral("TEL"), 3, 4000);
    // Two numbers for three units, written straight into the entry, so the dialog has to open with
    // both already counted.
    page->entry().setSerials(0, {QStringLiteral("A1"), QStringLiteral("A2")});
    QString status;
    whenDialogOpens([&](AppModalOverlay* overlay) {
        status = static_cast<SerialNumbersDialog*>(overlay)->status();
        overlay->reject();
    });
    // A plain click is enough here: registering stops at the dialog, before any save begins that
    // would need waiting for.
    click(page->paymentCard()->registerButton());
    EXPECT_EQ(status, kTwoOfThree);
    EXPECT_TRUE(toastSays(QStringLiteral("Van 2 de 3. Cada unidad que entra necesita el suyo.")));
    EXPECT_EQ(count(QStringLiteral("purchases")), 0);
    // Rejecting the dialog leaves the two numbers where they were, so the user can go on from
    // there.
    EXPECT_EQ(page->entry().items().at(0).serials.size(), 2);
}

TEST_F(PurchasesPageTest, TheSerialDialogCountsEveryPieceBetweenCommasSemicolonsAndLines) {
    addProduct(QStringLiteral("TEL"), QStringLiteral("Galaxy A15"), 5000, 4000, true);
    showPage();
    addLine(QStringLiteral("TEL"), 3, 4000);
    QString status;
    whenDialogOpens([&](AppModalOverlay* overlay) {
        auto* dialog = static_cast<SerialNumbersDialog*>(overlay);
        // The comma makes two pieces, and the semicolon typed next adds a third to the text
        // already there. The spaces around a piece do not end up in the stored number.
        QTest::keyClicks(dialog->numbersField(), QStringLiteral("A1, A2"));
        EXPECT_EQ(dialog->status(), kTwoOfThree);
        QTest::keyClicks(dialog->numbersField(), QStringLiteral(";A3"));
        status = dialog->status();
        // The numbers reach the entry when this button is pressed; until then they are text in the
        // dialog.
        QTest::mouseClick(dialog->actionButton(), Qt::LeftButton);
    });
    page->pickSerials(0);
    EXPECT_EQ(status, QStringLiteral("Listo: 3 de 3"));
    EXPECT_EQ(page->entry().items().at(0).serials,
              QStringList({QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("A3")}));
}

TEST_F(PurchasesPageTest, CancellingTheSerialDialogKeepsTheNumbers) {
    addProduct(QStringLiteral("TEL"), QStringLiteral("Galaxy A15"), 5000, 4000, true);
    showPage();
    addLine(QStringLiteral("TEL"), 2, 4000);
    page->entry().setSerials(0, {QStringLiteral("A1")});
    whenDialogOpens([&](AppModalOverlay* overlay) {
        auto* dialog = static_cast<SerialNumbersDialog*>(overlay);
        EXPECT_EQ(dialog->numbersField()->toPlainText(), QStringLiteral("A1"));
        // Return starts a second line in the field and B2 goes in after it, so there is a real
        // edit to throw away when the dialog is rejected.
        QTest::keyClick(dialog->numbersField(), Qt::Key_Return);
        QTest::keyClicks(dialog->numbersField(), QStringLiteral("B2"));
        overlay->reject();
    });
    page->pickSerials(0);
    EXPECT_EQ(page->entry().items().at(0).serials, QStringList({QStringLiteral("A1")}));
}

// A cost per base unit against the product's current one.
struct CostJumpCase {
    // Becomes the end of the test's name, so it must be unique and hold only letters, digits and
    // underscores, as GoogleTest requires.
    const char* label;
    double current;
    double typed;
    // Whether the page should stop and ask before it stores the typed cost.
    bool asks;
};

class PurchasesPageCostJump : public ::testing::TestWithParam<CostJumpCase>,
                              protected PurchasesPageHarness {};

TEST_P(PurchasesPageCostJump, AsksFromFifteenPercentOnAndNeverWithoutACurrentCost) {
    const CostJumpCase& jump = GetParam();
    // The current cost comes from the product's row. With 0 there is no base for a percentage, so
    // that case must pass without a question.
    addProduct(QStringLiteral("A1"), QStringLiteral("Arroz 5 lb"), 20, jump.current);
    showPage();
    // One base unit, so the cost typed on the line is directly comparable with the one in the
    // catalogue.
    addLine(QStringLiteral("A1"), 1, jump.typed);
    bool asked = false;
    QString text;
    whenDialogOpens([&](AppModalOverlay* overlay) {
        asked = true;
        text = visibleTexts(overlay);
        overlay->reject();
    });
    pressRegister();
    // Where no question is expected the handler is still waiting, and it refers to this test's
    // local variables, so it must be dropped before they go.
    forgetDialogWaits();
    EXPECT_EQ(asked, jump.asks);
    // Answered "Cancelar", nothing is stored; unasked, the purchase is.
    EXPECT_EQ(count(QStringLiteral("purchases")), jump.asks ? 0 : 1);
    // The text below is written out for 10 becoming 11.50. Another case that asks would need its
    // own figures here.
    if (jump.asks) {
        EXPECT_TRUE(text.contains(QStringLiteral("Ese costo cambió bastante")))
            << text.toStdString();
        EXPECT_TRUE(
            text.contains(QStringLiteral("Venía a L 10.00 y lo estás poniendo a L 11.50 (+15%).")))
            << text.toStdString();
    }
}

// The first two cases sit on either side of the limit: from 10, a cost of 11.50 is +15% and asks,
// while 11.40 is +14% and does not. The limit itself therefore counts as a jump.
INSTANTIATE_TEST_SUITE_P(Costs, PurchasesPageCostJump,
                         ::testing::Values(CostJumpCase{"fifteenPercent", 10, 11.5, true},
                                           CostJumpCase{"fourteenPercent", 10, 11.4, false},
                                           CostJumpCase{"noCurrentCost", 0, 11.5, false}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(PurchasesPageTest, AConfirmedCostJumpRegistersThePurchase) {
    addProduct(QStringLiteral("A1"), QStringLiteral("Arroz 5 lb"), 20, 10);
    showPage();
    // From 10 to 8 is a fall of 20%, so a cost that drops far enough is questioned just as a rise
    // is.
    addLine(QStringLiteral("A1"), 1, 8);
    whenDialogOpens([](AppModalOverlay* overlay) {
        auto* button = buttonWithText(overlay, QStringLiteral("Guardar así"));
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    });
    pressRegister();
    EXPECT_EQ(count(QStringLiteral("purchases")), 1);
    // Once confirmed, the typed cost replaces the 10 in the catalogue.
    EXPECT_DOUBLE_EQ(company.productValue(QStringLiteral("A1"), QStringLiteral("cost")).toDouble(),
                     8);
}

TEST_F(PurchasesPageTest, ANewSupplierIsStoredAndChosen) {
    addSupplier(QStringLiteral("Abarrotes Norte"));
    showPage();
    whenDialogOpens([](AppModalOverlay* overlay) {
        auto* dialog = static_cast<PurchaseSupplierDialog*>(overlay);
        // The spaces around the name must be gone from the toast, from the box and so from the
        // stored supplier.
        QTest::keyClicks(dialog->nameField(), QStringLiteral("  Distribuidora Sula "));
        QTest::keyClicks(dialog->phoneField(), QStringLiteral("9999-1234"));
        QTest::mouseClick(dialog->actionButton(), Qt::LeftButton);
    });
    click(page->supplierCard()->newSupplierButton());
    EXPECT_TRUE(toastSays(QStringLiteral("Proveedor \"Distribuidora Sula\" creado")));
    EXPECT_EQ(page->supplierCard()->supplierBox()->currentText(),
              QStringLiteral("Distribuidora Sula"));
    EXPECT_TRUE(page->entry().supplierId.has_value());
    // Three entries: \"Sin proveedor\", the supplier that was there before and the new one.
    EXPECT_EQ(page->supplierCard()->supplierBox()->count(), 3);
}

TEST_F(PurchasesPageTest, ABlankSupplierNameStoresNothing) {
    showPage();
    whenDialogOpens([](AppModalOverlay* overlay) {
        auto* dialog = static_cast<PurchaseSupplierDialog*>(overlay);
        // Spaces alone count as no name: pressing the button must neither add a row nor link a
        // supplier to the purchase.
        QTest::keyClicks(dialog->nameField(), QStringLiteral("   "));
        QTest::mouseClick(dialog->actionButton(), Qt::LeftButton);
    });
    click(page->supplierCard()->newSupplierButton());
    EXPECT_EQ(count(QStringLiteral("suppliers")), 0);
    EXPECT_FALSE(page->entry().supplierId.has_value());
}

TEST_F(PurchasesPageTest, AFailedSupplierSaveSaysWhy) {
    // SQLite runs this before the insert and aborts it with the given text, so saving fails in the
    // database itself. The toast has to carry that text unchanged, which shows that the reason is
    // not lost on the way up.
    company.db().execute(
        QStringLiteral("CREATE TRIGGER no_suppliers BEFORE INSERT ON suppliers BEGIN "
                       "SELECT RAISE(ABORT, 'El disco está lleno.'); END"));
    showPage();
    whenDialogOpens([](AppModalOverlay* overlay) {
        auto* dialog = static_cast<PurchaseSupplierDialog*>(overlay);
        QTest::keyClicks(dialog->nameField(), QStringLiteral("Distribuidora Sula"));
        QTest::mouseClick(dialog->actionButton(), Qt::LeftButton);
    });
    click(page->supplierCard()->newSupplierButton());
    EXPECT_TRUE(toastSays(QStringLiteral("El disco está lleno.")));
    EXPECT_FALSE(page->entry().supplierId.has_value());
}

TEST_F(PurchasesPageTest, ShowingTheModuleAgainReloadsTheListsAndKeepsTheForm) {
    addProduct(QStringLiteral("A1"), QStringLiteral("Arroz 5 lb"), 20, 10);
    showPage();
    addLine(QStringLiteral("A1"), 2, 10);
    typeInto(page->paymentCard()->freightField(), QStringLiteral("5"));
    // The supplier and the purchase below are stored behind the page's back, after it has loaded
    // its lists, so they can appear only through a reload.
    addSupplier(QStringLiteral("Abarrotes Norte"));
    PurchaseItem item;
    item.code = QStringLiteral("A1");
    item.name = QStringLiteral("Arroz 5 lb");
    item.qty = 1;
    item.cost = item.landedCost = 10;
    const QString reference = PurchaseRepository()
                                  .create(QString(), {item}, std::nullopt, std::nullopt)
                                  .purchase.reference;
    // Announces the purchases module as the active one, as coming back to it does. The page
    // answers by reading its lists again, and the line and the freight typed before must survive
    // that.
    kActiveModule().set(PurchasesPage::kModuleLabel);
    settleLayouts();
    EXPECT_EQ(page->recentCard()->references(), QStringList({reference}));
    // \"Sin proveedor\" and the supplier added after the page was shown.
    EXPECT_EQ(page->supplierCard()->supplierBox()->count(), 2);
    EXPECT_EQ(page->entry().items().size(), 1);
    EXPECT_EQ(page->paymentCard()->freightField()->text(), QStringLiteral("5"));
    // The active module is shared state that outlasts the page, so the label is taken back before
    // the next test.
    kActiveModule().set(QString());
}

TEST_F(PurchasesPageTest, TheRecentCardListsTwelveWithWhatACreditPurchaseOwes) {
    PurchaseItem item;
    item.code = QStringLiteral("X");
    item.name = QStringLiteral("Suelto");
    item.qty = 1;
    item.cost = item.landedCost = 100;
    // Thirteen purchases, one more than the card shows. Only the last gets a down payment, 40 of
    // 100, which makes it a credit purchase owing 60.
    for (int n = 0; n < 13; ++n)
        PurchaseRepository().create(
            QString(), {item}, n == 12 ? std::optional<double>(40) : std::nullopt, std::nullopt);
    showPage();
    const QStringList shown = page->recentCard()->references();
    ASSERT_EQ(shown.size(), PurchaseRecentCard::kShown);
    // The newest purchase stands first, so the one left out is the oldest.
    EXPECT_TRUE(shown.first().endsWith(QStringLiteral("13"))) << shown.first().toStdString();
    const QString texts = visibleTexts(page->recentCard());
    EXPECT_TRUE(texts.contains(QStringLiteral("debe L 60.00"))) << texts.toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("Sin proveedor")));
}

TEST_P(PurchasesPageOnBoth, ARegisteredPurchaseStoresWhoBoughtFromWhomAndTheRaisedPrices) {
    const qint64 userId = signIn();
    const qint64 supplierId = addSupplier(QStringLiteral("Distribuidora Sula"));
    addProduct(QStringLiteral("A1"), QStringLiteral("Arroz 5 lb"), 100, 60);
    addProduct(QStringLiteral("B2"), QStringLiteral("Frijol 2 lb"), 100, 70);
    showPage();
    // The new costs are 10% over 60 and about 7% over 70, both under the 15% limit, so no question
    // interrupts the registration.
    addLine(QStringLiteral("A1"), 4, 66);
    addLine(QStringLiteral("B2"), 2, 75);
    PurchaseEntry& entry = page->entry();
    // To leave 40%, a cost of 66 needs a price of 66 / 0.60 = 110, and 75 needs 125. The prices
    // stay in the entry until the purchase is registered, and the page is redrawn because the
    // entry was changed directly.
    entry.acceptRaise(entry.raise({0, 1}, 40));
    page->redraw();
    auto* box = page->supplierCard()->supplierBox();
    box->setCurrentIndex(box->findText(QStringLiteral("Distribuidora Sula")));
    // Qt emits activated only when a user picks an item, not on setCurrentIndex, so the test sends
    // it for the page to take the supplier over.
    Q_EMIT box->activated(box->currentIndex());
    ASSERT_EQ(entry.supplierId, supplierId);

    pressRegister();
    // 4 × 66 + 2 × 75 = 264 + 150 = 414.
    EXPECT_TRUE(toastSays(QStringLiteral("L 414.00 · stock actualizado")));
    EXPECT_EQ(count(QStringLiteral("purchases")), 1);
    const QString reference = purchaseValue(QStringLiteral("reference")).toString();
    EXPECT_EQ(purchaseValue(QStringLiteral("supplier")).toString(),
              QStringLiteral("Distribuidora Sula"));
    EXPECT_EQ(purchaseValue(QStringLiteral("supplier_id")).toLongLong(), supplierId);
    EXPECT_EQ(purchaseValue(QStringLiteral("user_id")).toLongLong(), userId);
    EXPECT_DOUBLE_EQ(company.productValue(QStringLiteral("A1"), QStringLiteral("stock")).toDouble(),
                     4);
    EXPECT_DOUBLE_EQ(company.productValue(QStringLiteral("A1"), QStringLiteral("cost")).toDouble(),
                     66);
    EXPECT_DOUBLE_EQ(company.productValue(QStringLiteral("A1"), QStringLiteral("price")).toDouble(),
                     110);
    EXPECT_DOUBLE_EQ(company.productValue(QStringLiteral("B2"), QStringLiteral("price")).toDouble(),
                     125);
    // Each line leaves one stock move under the purchase's reference, and both must name the user
    // who was signed in.
    const Rows moves = company.db().rawQuery(
        QStringLiteral("SELECT user_name FROM stock_moves WHERE reference = ?"), {reference});
    ASSERT_EQ(moves.size(), 2);
    for (const Row& move : moves)
        EXPECT_EQ(move.value(QStringLiteral("user_name")).toString(), QStringLiteral("Marta"));
    // The raised prices are logged one by one, apart from the stock moves, and under the same
    // user.
    const Rows prices =
        company.db().rawQuery(QStringLiteral("SELECT user_name FROM activity_log WHERE description "
                                             "LIKE 'Cambió el precio%' ORDER BY id"));
    ASSERT_EQ(prices.size(), 2);
    EXPECT_EQ(prices.at(0).value(QStringLiteral("user_name")).toString(), QStringLiteral("Marta"));

    // After a stored purchase the form starts over: lines, raised prices and supplier are gone,
    // and the new reference heads the recent list.
    EXPECT_EQ(registerText(), QStringLiteral("Agregá productos para registrar"));
    EXPECT_TRUE(entry.newPrices().isEmpty());
    EXPECT_FALSE(entry.supplierId.has_value());
    EXPECT_EQ(box->currentText(), QStringLiteral("Sin proveedor"));
    EXPECT_EQ(page->recentCard()->references().value(0), reference);
}

TEST_P(PurchasesPageOnBoth, ACreditPurchaseWarnsWithWhatIsStillOwed) {
    addProduct(QStringLiteral("A1"), QStringLiteral("Arroz 5 lb"), 150, 100);
    showPage();
    addLine(QStringLiteral("A1"), 1, 100);
    chooseCredit(true);
    typeInto(page->paymentCard()->paidField(), QStringLiteral("30"));
    // 100 less the 30 paid now leaves 70, the same balance the toast must give after registering.
    EXPECT_EQ(page->paymentCard()->balanceText(), QStringLiteral("L 70.00"));
    pressRegister();
    EXPECT_TRUE(toastSays(QStringLiteral("L 100.00 · al crédito (saldo L 70.00)")));
    EXPECT_EQ(purchaseValue(QStringLiteral("status")).toString(), QStringLiteral("credit"));
    EXPECT_DOUBLE_EQ(purchaseValue(QStringLiteral("paid")).toDouble(), 30);
    // The payment choice is reset too, so the next purchase starts as cash.
    EXPECT_FALSE(page->entry().credit());
}

TEST_P(PurchasesPageOnBoth, APriceThatCannotBeWrittenWarnsOnceStoredAndResetsTheForm) {
    // Fires only on an update that sets the price column. Adding the product and storing the
    // purchase still work, and the failure falls on the raised price alone.
    company.db().execute(
        QStringLiteral("CREATE TRIGGER no_prices BEFORE UPDATE OF price ON products BEGIN "
                       "SELECT RAISE(ABORT, 'Los precios están bloqueados.'); END"));
    addProduct(QStringLiteral("A1"), QStringLiteral("Arroz 5 lb"), 100, 60);
    showPage();
    addLine(QStringLiteral("A1"), 1, 80);
    PurchaseEntry& entry = page->entry();
    entry.acceptRaise(entry.raise({0}, 40));
    // Going from 60 to 80 is a third more, so the page asks about the cost first and the test has
    // to confirm it to reach the save.
    whenDialogOpens([](AppModalOverlay* overlay) {
        QTest::mouseClick(buttonWithText(overlay, QStringLiteral("Guardar así")), Qt::LeftButton);
    });
    pressRegister();
    forgetDialogWaits();
    ASSERT_TRUE(
        waitUntil([] { return newestToast().contains(QStringLiteral("quedó registrada")); }));
    const QString reference = purchaseValue(QStringLiteral("reference")).toString();
    // The toast must say that the purchase exists before it gives the problem; otherwise the user
    // might register the same goods again.
    EXPECT_TRUE(newestToast().startsWith(QStringLiteral("La compra ") + reference +
                                         QStringLiteral(" quedó registrada, pero ")))
        << newestToast().toStdString();
    EXPECT_TRUE(newestToast().contains(QStringLiteral("Los precios están bloqueados.")));
    EXPECT_EQ(count(QStringLiteral("purchases")), 1);
    // The purchase is already stored, so keeping the lines would invite a second one. The form is
    // emptied despite the failed price.
    EXPECT_TRUE(entry.isEmpty());
    EXPECT_EQ(registerText(), QStringLiteral("Agregá productos para registrar"));
}

TEST_P(PurchasesPageOnBoth, ARecipeCostRefreshThatFailsWarnsOnceStoredAndResetsTheForm) {
    const qint64 rice = addProduct(QStringLiteral("A1"), QStringLiteral("Arroz 5 lb"), 100, 60);
    const qint64 plate =
        addProduct(QStringLiteral("PLATO"), QStringLiteral("Plato típico"), 150, 0);
    // Makes the rice an ingredient of the plate, so buying rice leads to a new cost for the plate,
    // which starts at 0.
    company.db().insert(QStringLiteral("combo_items"),
                        {{QStringLiteral("combo_id"), plate},
                         {QStringLiteral("product_id"), rice},
                         {QStringLiteral("code"), QStringLiteral("A1")},
                         {QStringLiteral("name"), QStringLiteral("Arroz 5 lb")},
                         {QStringLiteral("qty"), 1}});
    // The condition on the code limits the abort to the plate. The rice's own row can be updated,
    // so the purchase goes through and just the recalculation after it fails.
    company.db().execute(QStringLiteral(
        "CREATE TRIGGER no_recipes BEFORE UPDATE OF cost ON products WHEN OLD.code = 'PLATO' "
        "BEGIN SELECT RAISE(ABORT, 'Las recetas están bloqueadas.'); END"));
    showPage();
    // The cost equals the one in the catalogue, so no question about a jump comes up.
    addLine(QStringLiteral("A1"), 2, 60);
    pressRegister();
    ASSERT_TRUE(
        waitUntil([] { return newestToast().contains(QStringLiteral("quedó registrada")); }));
    const QString reference = purchaseValue(QStringLiteral("reference")).toString();
    EXPECT_EQ(newestToast(), QStringLiteral("La compra ") + reference +
                                 QStringLiteral(" quedó registrada, pero no se pudo recalcular el "
                                                "costo de los combos y recetas: Las recetas están "
                                                "bloqueadas."));
    EXPECT_EQ(count(QStringLiteral("purchases")), 1);
    // The stock did go up by two, so the failed recalculation has not undone the purchase.
    EXPECT_DOUBLE_EQ(company.productValue(QStringLiteral("A1"), QStringLiteral("stock")).toDouble(),
                     2);
    EXPECT_TRUE(page->entry().isEmpty());
}

TEST_P(PurchasesPageOnBoth, ARefusalBeforeTheCommitKeepsTheForm) {
    // Aborts the purchase row itself, so unlike the two tests before, nothing gets stored.
    company.db().execute(
        QStringLiteral("CREATE TRIGGER no_purchases BEFORE INSERT ON purchases BEGIN "
                       "SELECT RAISE(ABORT, 'No hay espacio en el disco.'); END"));
    addProduct(QStringLiteral("A1"), QStringLiteral("Arroz 5 lb"), 100, 60);
    showPage();
    addLine(QStringLiteral("A1"), 1, 60);
    pressRegister();
    EXPECT_TRUE(toastSays(QStringLiteral("No hay espacio en el disco.")));
    EXPECT_EQ(count(QStringLiteral("purchases")), 0);
    // With nothing stored the user may try again, so the line stays and the button is enabled with
    // the same total.
    EXPECT_EQ(page->entry().items().size(), 1);
    EXPECT_TRUE(registerEnabled());
    EXPECT_EQ(registerText(), QStringLiteral("Registrar compra  ·  L 60.00"));
}

TEST_P(PurchasesPageOnBoth, ADoubleClickRegistersOnePurchase) {
    addProduct(QStringLiteral("A1"), QStringLiteral("Arroz 5 lb"), 100, 60);
    showPage();
    addLine(QStringLiteral("A1"), 1, 60);
    auto* button = page->paymentCard()->registerButton();
    // The double click and the click after it press the button again while the first registration
    // may still be running. The repeated presses must not store anything.
    QTest::mouseDClick(button, Qt::LeftButton, {}, button->rect().center());
    click(button);
    // Waits for the toast of a finished registration before counting, since a count taken earlier
    // could miss a purchase still on its way.
    ASSERT_TRUE(
        waitUntil([] { return newestToast().contains(QStringLiteral("stock actualizado")); }));
    settleLayouts();
    EXPECT_EQ(count(QStringLiteral("purchases")), 1);
    // The stock is checked as well as the row count: a second run would have brought it to 2.
    EXPECT_DOUBLE_EQ(company.productValue(QStringLiteral("A1"), QStringLiteral("stock")).toDouble(),
                     1);
}

INSTANTIATE_ON_BOTH_EXECUTORS(PurchasesPageOnBoth);

TEST_F(PurchasesPageTest, TheDueDateIsPickedFromTodayToTwoYearsOnAndStoredWithTheCredit) {
    // A fixed today gives the calendar limits below exact values. The clock is shared, so it is
    // set back at the end.
    Clock::setForTests(QDateTime(QDate(2026, 3, 10), QTime(10, 0)));
    addProduct(QStringLiteral("A1"), QStringLiteral("Arroz 5 lb"), 150, 100);
    showPage();
    addLine(QStringLiteral("A1"), 1, 100);
    chooseCredit(true);
    EXPECT_EQ(page->paymentCard()->dueText(), QStringLiteral("Sin fecha"));
    whenDialogOpens([](AppModalOverlay* dialog) {
        auto* calendar = dialog->findChild<QCalendarWidget*>();
        ASSERT_NE(calendar, nullptr);
        // With no date chosen yet, the calendar proposes 30 days from today. The earliest is today
        // and the latest 730 days on, which falls one day short of the same date two years later
        // because a leap day lies between.
        EXPECT_EQ(calendar->selectedDate(), QDate(2026, 4, 9));
        EXPECT_EQ(calendar->minimumDate(), QDate(2026, 3, 10));
        EXPECT_EQ(calendar->maximumDate(), QDate(2028, 3, 9));
        calendar->setSelectedDate(QDate(2026, 4, 20));
        // Setting the date in code does not emit clicked, so the signal is sent by hand as a
        // user's click would.
        Q_EMIT calendar->clicked(QDate(2026, 4, 20));
        if (QPushButton* choose = buttonWithText(dialog, QStringLiteral("Elegir")))
            choose->click();
    });
    // The field itself is not what reacts; the tappable inside it opens the calendar. If none is
    // found, click reports the null.
    click(page->paymentCard()->dueField()->findChild<AppTappable*>());
    EXPECT_EQ(page->paymentCard()->dueText(), QStringLiteral("20/04/2026"));
    pressRegister();
    EXPECT_TRUE(toastSays(QStringLiteral("L 100.00 · al crédito (saldo L 100.00)")));
    // Shown with the day first, but stored with the year first. No down payment was typed, so the
    // whole 100 is owed.
    EXPECT_EQ(purchaseValue(QStringLiteral("due_date")).toString(), QStringLiteral("2026-04-20"));
    Clock::resetForTests();
}

TEST_F(PurchasesPageTest, TheHeaderButtonOpensTheProductPicker) {
    addProduct(QStringLiteral("A1"), QStringLiteral("Arroz 5 lb"), 150, 100);
    showPage();
    bool opened = false;
    whenDialogOpens([&](AppModalOverlay* dialog) {
        // The cast gives null for another kind of dialog, so the flag also proves that the product
        // picker is the one that opened.
        opened = qobject_cast<MultiItemPicker*>(dialog) != nullptr;
        dialog->reject();
    });
    click(page->addProductsButton());
    // Waits because the picker may open after the click has returned.
    EXPECT_TRUE(waitUntil([&] { return opened; }));
}

TEST_F(PurchasesPageTest, ASupplierDeletedElsewhereIsNoLongerLinked) {
    const qint64 supplierId = addSupplier(QStringLiteral("Abarrotes Norte"));
    showPage();
    auto* box = page->supplierCard()->supplierBox();
    box->setCurrentIndex(box->findText(QStringLiteral("Abarrotes Norte")));
    Q_EMIT box->activated(box->currentIndex());
    ASSERT_EQ(page->entry().supplierId, supplierId);
    // Removes the supplier directly, as another register might. The page still holds the id until
    // showing the module again makes it reload.
    company.db().execute(QStringLiteral("DELETE FROM suppliers"));
    kActiveModule().set(PurchasesPage::kModuleLabel);
    settleLayouts();
    // A link to a row that is gone must not reach a stored purchase, so the reload clears the id
    // in the entry and the box goes back to no supplier.
    EXPECT_FALSE(page->entry().supplierId.has_value());
    EXPECT_EQ(box->currentText(), QStringLiteral("Sin proveedor"));
    kActiveModule().set(QString());
}

TEST_F(PurchasesPageTest, TheFormCannotBeChangedWhileThePurchaseIsStored) {
    addProduct(QStringLiteral("A1"), QStringLiteral("Arroz 5 lb"), 100, 60);
    showPage();
    addLine(QStringLiteral("A1"), 1, 60);
    // Uses click and not pressRegister, which would wait for the save to end. The two checks that
    // follow have to see the page while it is still saving.
    click(page->paymentCard()->registerButton());
    EXPECT_FALSE(page->addProductsButton()->isEnabled());
    EXPECT_TRUE(page->paymentCard()->registerButton()->busy());
    ASSERT_TRUE(
        waitUntil([] { return newestToast().contains(QStringLiteral("stock actualizado")); }));
    // The lock must be lifted once the purchase is stored, or the next one could not be entered.
    EXPECT_TRUE(page->addProductsButton()->isEnabled());
    EXPECT_FALSE(page->paymentCard()->registerButton()->busy());
}
