/*
 * Exercises the orders page from putting an order together to saving, receiving and deleting it,
 * along with loading and failed reads. The tests act through the page's widgets and the dialogs
 * they open, then compare three things: what the page shows, what the newest toast says and what
 * the company's database holds. Loading and saving finish after the click or call that starts
 * them, so the tests wait for a visible sign before they compare. The TEST_P cases run once for
 * each executor, the TEST_F cases once.
 */
#include "purchase_orders_page_fixture.h"

#include "core/module_notifiers.h"
#include "data/finance/purchase_order_repository.h"
#include "db/app_exec.h"
#include "support/ui_helpers.h"
#include "support/ui_thread_reads.h"
#include "support/wait_until.h"
#include "ui/purchase_orders/purchase_order_lines_card.h"
#include "ui/purchase_orders/purchase_order_tiles_card.h"
#include "ui/purchase_orders/purchase_orders_page.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/app_dialog.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/shared/dialogs/multi_item_picker.h"
#include "ui/shared/dialogs/serial_numbers_dialog.h"
#include "ui/shared/inputs/app_combo_box.h"
#include "ui/shared/lists/app_data_list.h"
#include "ui/shared/text/app_pill.h"

#include <QCalendarWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Reads the order back from the database without going through the page, so a test sees what was
// really stored. An unknown reference gives an empty row, as first() needs at least one.
Row storedOrder(AppDb& db, const QString& reference) {
    const Rows rows = db.rawQuery(
        QStringLiteral("SELECT supplier_id, supplier_name, expected_date FROM purchase_orders "
                       "WHERE reference = ?"),
        {reference});
    return rows.isEmpty() ? Row() : rows.first();
}

}  // namespace

TEST_F(PurchaseOrdersPageTest, TheSaveButtonWaitsForALineAndThenNamesTheTotal) {
    addProduct(QStringLiteral("A1"), QStringLiteral("Arroz"), 10);
    showPage();
    // The button explains itself while it is disabled. One line of 2.5 × 10 then turns the text
    // into the total, L 25.00, and enables it.
    EXPECT_EQ(page->saveButton()->text(), QStringLiteral("Agregá productos para guardar"));
    EXPECT_FALSE(page->saveButton()->isEnabled());
    addLine(QStringLiteral("A1"), 2.5, 10);
    EXPECT_EQ(page->saveButton()->text(), QStringLiteral("Guardar pedido  ·  L 25.00"));
    EXPECT_TRUE(page->saveButton()->isEnabled());
}

TEST_F(PurchaseOrdersPageTest, AQuantityShowsWholeWhileTheTotalsUseItAsItIs) {
    addProduct(QStringLiteral("A1"), QStringLiteral("Arroz"), 10);
    // The two widths give the list a wide and a narrow window; the cells must read the same in
    // both.
    for (const int width : {1366, 420}) {
        showPage(width, 768);
        addLine(QStringLiteral("A1"), 2.5, 10);
        const AppDataList<PurchaseOrderLinesCard::Line>* list = page->linesCard()->list();
        // Column 2 shows the quantity rounded up to 3, while column 4 and the total work from 2.5:
        // 2.5 × 10 = 25.00, not 3 × 10 = 30.00.
        EXPECT_EQ(list->cellAt(0, 2).text, QStringLiteral("3")) << width;
        EXPECT_EQ(list->cellAt(0, 4).text, QStringLiteral("L 25.00")) << width;
        EXPECT_DOUBLE_EQ(page->total(), 25);
        EXPECT_EQ(page->linesCard()->countText(), QStringLiteral("1 producto"));
        // The window is deleted before the next showPage() overwrites the pointer, and `host` is
        // cleared for the fixture's destructor.
        delete host;
        host = nullptr;
    }
}

TEST_F(PurchaseOrdersPageTest, ThePickerLeavesOutWhatTheOrderHoldsUntilItIsRemoved) {
    addProduct(QStringLiteral("A1"), QStringLiteral("Arroz"), 10);
    addProduct(QStringLiteral("B2"), QStringLiteral("Frijol"), 20);
    showPage();
    addLine(QStringLiteral("A1"), 1, 10);
    // Opens the picker with the page's own button, collects the product codes it offers and closes
    // it again. `count` is only the number of rows to wait for, not a limit: extra rows would
    // still be returned and fail the comparison.
    const auto shownInPicker = [this](qsizetype count) {
        QStringList shown;
        bool seen = false;
        whenDialogOpens([&](AppModalOverlay* overlay) {
            seen = true;
            const auto* picker = static_cast<MultiItemPicker*>(overlay);
            // The picker draws its rows once it is laid out.
            waitUntil([&] { return picker->shownCodes().size() >= count; });
            shown = picker->shownCodes();
            // Sorting makes the comparison independent of the order in which the picker lists its
            // rows.
            shown.sort();
            static_cast<AppDialog*>(overlay)->closeButton()->click();
        });
        buttonWithText(page, QStringLiteral("Agregar productos"))->click();
        // The handler writes to locals of this lambda, so the lambda must not return before the
        // dialog has been seen.
        EXPECT_TRUE(waitUntil([&] { return seen; }));
        return shown;
    };
    // A1 is already in the form, so B2 is all that is left to offer.
    EXPECT_EQ(shownInPicker(1), QStringList{QStringLiteral("B2")});
    settleLayouts();
    // This click removes the form's only line, after which the picker must offer A1 again.
    clickListAction(page->linesCard()->list(), 0, 0, 1);
    EXPECT_TRUE(page->items().isEmpty());
    EXPECT_EQ(shownInPicker(2), (QStringList{QStringLiteral("A1"), QStringLiteral("B2")}));
}

TEST_P(PurchaseOrdersPageOnBoth, SavingWithoutSupplierOrDateStoresNoneAndClearsTheForm) {
    addProduct(QStringLiteral("A1"), QStringLiteral("Arroz"), 10);
    signIn();
    showPage();
    addLine(QStringLiteral("A1"), 3, 10);
    page->saveButton()->click();
    // Saving ends after the click returns. A fatal check is needed because first() on the next
    // line requires an order.
    ASSERT_TRUE(waitUntil([this] { return !page->orders().isEmpty(); }));
    const QString reference = page->orders().first().reference;
    EXPECT_TRUE(reference.startsWith(QStringLiteral("PED-")));
    EXPECT_TRUE(toastSays(QStringLiteral("Pedido ") + reference + QStringLiteral(" guardado")));
    EXPECT_TRUE(page->items().isEmpty());
    EXPECT_EQ(page->saveButton()->text(), QStringLiteral("Agregá productos para guardar"));
    EXPECT_EQ(page->tilesCard()->references(), QStringList{reference});
    const Row stored = storedOrder(company.db(), reference);
    // No supplier is stored as a null id with an empty name, and no date as empty text. The words
    // "Sin proveedor" on the tile below therefore come from the display, not from the row.
    EXPECT_TRUE(stored.value(QStringLiteral("supplier_id")).isNull());
    EXPECT_EQ(stored.value(QStringLiteral("supplier_name")).toString(), QString());
    EXPECT_EQ(stored.value(QStringLiteral("expected_date")).toString(), QString());
    settleLayouts();
    EXPECT_TRUE(visibleTexts(page->tilesCard()).contains(QStringLiteral("Sin proveedor")));
}

TEST_P(PurchaseOrdersPageOnBoth, SavingKeepsTheChosenSupplierAndDate) {
    addProduct(QStringLiteral("A1"), QStringLiteral("Arroz"), 10);
    const qint64 sol = addSupplier(QStringLiteral("Distribuidora Sol"));
    showPage();
    addLine(QStringLiteral("A1"), 3, 10);
    // Changing the index from code does not send activated(), which Qt keeps for a choice made by
    // the user, so it is emitted by hand. Entry 1 is the one supplier; entry 0 stands for none.
    page->supplierBox()->setCurrentIndex(1);
    Q_EMIT page->supplierBox()->activated(1);
    whenDialogOpens([](AppModalOverlay* overlay) {
        auto* calendar = overlay->findChild<QCalendarWidget*>();
        // The calendar opens a week ahead of the stopped clock: 19 + 7 = 26 December. Another day
        // is then picked, so that the stored date cannot be this suggestion.
        EXPECT_EQ(calendar->selectedDate(), QDate(2026, 12, 26));
        calendar->setSelectedDate(QDate(2026, 12, 24));
        static_cast<AppDialog*>(overlay)->actionButton()->click();
    });
    page->expectedButton()->click();
    // The button shows the date day first, while the row checked below holds it as 2026-12-24.
    EXPECT_EQ(page->expectedButton()->text(), QStringLiteral("24/12/2026"));
    page->saveButton()->click();
    ASSERT_TRUE(waitUntil([this] { return !page->orders().isEmpty(); }));
    const QString reference = page->orders().first().reference;
    EXPECT_TRUE(toastSays(QStringLiteral("Pedido ") + reference + QStringLiteral(" guardado")));
    const Row stored = storedOrder(company.db(), reference);
    EXPECT_EQ(stored.value(QStringLiteral("supplier_id")).toLongLong(), sol);
    EXPECT_EQ(stored.value(QStringLiteral("supplier_name")).toString(),
              QStringLiteral("Distribuidora Sol"));
    EXPECT_EQ(stored.value(QStringLiteral("expected_date")).toString(),
              QStringLiteral("2026-12-24"));
    // A saved order leaves a fresh form: the date is undefined again and the supplier is back at
    // the entry for none.
    EXPECT_EQ(page->expectedButton()->text(), QStringLiteral("Sin definir"));
    EXPECT_EQ(page->supplierBox()->currentIndex(), 0);
}

TEST_F(PurchaseOrdersPageTest, FromTheTwentySixthOfDecemberThePickerOpensOnItsLastDay) {
    // A week from 26 December 2026 would be 2 January 2027, one day beyond the calendar's last
    // day, so the suggestion is held at 1 January. From the 25th, the week would still just fit.
    // The clock is set before the page is made.
    clock.set(QDateTime(QDate(2026, 12, 26), QTime(9, 0)));
    showPage();
    QDate shown;
    QDate last;
    whenDialogOpens([&](AppModalOverlay* overlay) {
        auto* calendar = overlay->findChild<QCalendarWidget*>();
        shown = calendar->selectedDate();
        last = calendar->maximumDate();
        static_cast<AppDialog*>(overlay)->closeButton()->click();
    });
    page->expectedButton()->click();
    EXPECT_EQ(shown, QDate(2027, 1, 1));
    EXPECT_EQ(last, QDate(2027, 1, 1));
    // Closing the calendar must not take over the suggested day.
    EXPECT_EQ(page->expectedButton()->text(), QStringLiteral("Sin definir"));
}

TEST_P(PurchaseOrdersPageOnBoth, ReceivingMakesAPurchaseRaisesStockAndLowersThePill) {
    // Starts with 5 in stock, so receiving the order of 4 must give 9. The second order stays open
    // and keeps the pill at 1.
    addProduct(QStringLiteral("A1"), QStringLiteral("Arroz"), 10, 5);
    signIn();
    const PurchaseOrder first = addOrder(QStringLiteral("A1"), 4, 12);
    addOrder(QStringLiteral("A1"), 1, 12);
    showPage();
    EXPECT_EQ(page->tilesCard()->pendingText(), QStringLiteral("2 por recibir"));
    choose(first.reference, QStringLiteral("Recibir la mercadería"),
           [](AppModalOverlay* overlay) { pressButton(overlay, QStringLiteral("Recibir")); });
    // The number of the new purchase is not known beforehand, so only the start and the end of the
    // toast are compared.
    ASSERT_TRUE(waitUntil([] {
        return newestToast().startsWith(QStringLiteral("Compra C-")) &&
               newestToast().endsWith(QStringLiteral(" creada (stock actualizado)"));
    })) << newestToast().toStdString();
    // The tiles are read again after the receipt, so the pill and the state of the order are
    // checked once that load has ended.
    ASSERT_TRUE(waitUntil([this] { return !page->loading(); }));
    EXPECT_DOUBLE_EQ(company.productValue(QStringLiteral("A1"), QStringLiteral("stock")).toDouble(),
                     9);
    EXPECT_EQ(page->tilesCard()->pendingText(), QStringLiteral("1 por recibir"));
    EXPECT_EQ(page->tilesCard()->tileOf(first.reference)->findChild<AppPill*>()->text(),
              QStringLiteral("Recibido"));
    // A received order no longer offers to be received; the other three choices remain.
    EXPECT_EQ(choicesOf(first.reference), (QStringList{QStringLiteral("Imprimir el pedido"),
                                                       QStringLiteral("Enviar por WhatsApp"),
                                                       QStringLiteral("Eliminar el pedido")}));
}

// Two phones kept by serial number; one number typed is already in stock.
TEST_P(PurchaseOrdersPageOnBoth, ReceivingPhonesAsksForTheirSerialsAndARefusalKeepsThem) {
    addProduct(QStringLiteral("TEL"), QStringLiteral("Galaxy A15"), 4000, 1);
    // The product is switched to serial numbers directly in the table, and its one unit in stock
    // gets the serial VIEJO.
    company.db().execute("UPDATE products SET has_serials = 1 WHERE code = 'TEL'");
    company.db().insert("serials", {{"code", "TEL"}, {"serial", "VIEJO"}, {"status", "stock"}});
    signIn();
    const PurchaseOrder order = addOrder(QStringLiteral("TEL"), 2, 4000);
    showPage();
    // Walks through three dialogs: the actions of the order, the confirmation and the serial
    // numbers. `shown` receives what the last one displayed before anything was typed.
    const auto receiveTyping = [&](const QString& numbers, QString* shown) {
        choose(order.reference, QStringLiteral("Recibir la mercadería"),
               [&, numbers, shown](AppModalOverlay* confirm) {
                   // The wait for the serials dialog must be set before "Recibir" is pressed. It
                   // copies `numbers` and the pointer because it may run after the confirmation's
                   // handler has returned; the string it points to belongs to the test and lives
                   // longer.
                   whenDialogOpens(
                       [numbers, shown](AppModalOverlay* overlay) {
                           // The visible texts and the content of the field are joined with a bar,
                           // so a later check can tell what the field held from what the dialog
                           // said.
                           auto* serials = static_cast<SerialNumbersDialog*>(overlay);
                           *shown = visibleTexts(serials) + u'|' +
                                    serials->numbersField()->toPlainText();
                           // Selecting all first makes the typed numbers replace any that were
                           // kept from an earlier try.
                           serials->numbersField()->selectAll();
                           QTest::keyClicks(serials->numbersField(), numbers);
                           QTest::mouseClick(serials->actionButton(), Qt::LeftButton);
                       },
                       confirm);
                   pressButton(confirm, QStringLiteral("Recibir"));
               });
    };
    const auto serialsStored = [&] {
        QStringList numbers;
        // Ordering by id gives the serials in the order they were stored, so the lists below can
        // be compared as they are.
        for (const Row& row : company.db().rawQuery("SELECT serial FROM serials ORDER BY id"))
            numbers << row.toText("serial");
        return numbers;
    };

    QString firstShown;
    // "viejo" differs from the stored serial only in case and must still count as the same one.
    // The refusal covers the whole receipt: N2 is not stored either, the stock stays at 1 and the
    // order stays open.
    receiveTyping(QStringLiteral("viejo, N2"), &firstShown);
    ASSERT_TRUE(
        toastSays(QStringLiteral("No se pudo recibir: Este número ya estaba cargado: "
                                 "VIEJO. Revisá si la compra ya se registró.")));
    EXPECT_TRUE(firstShown.contains(QStringLiteral("TEL · 2 unidades")))
        << firstShown.toStdString();
    // With the bar as the last character, the field was empty when the dialog first opened.
    EXPECT_TRUE(firstShown.endsWith(u'|')) << "nothing typed yet";
    EXPECT_EQ(serialsStored(), QStringList{QStringLiteral("VIEJO")});
    EXPECT_DOUBLE_EQ(
        company.productValue(QStringLiteral("TEL"), QStringLiteral("stock")).toDouble(), 1);
    EXPECT_EQ(page->tilesCard()->pendingText(), QStringLiteral("1 por recibir"));

    QString secondShown;
    receiveTyping(QStringLiteral("N1, N2"), &secondShown);
    ASSERT_TRUE(waitUntil([] { return newestToast().startsWith(QStringLiteral("Compra C-")); }))
        << newestToast().toStdString();
    // The refused numbers come back one per line although they were typed with a comma between
    // them.
    EXPECT_TRUE(secondShown.endsWith(QStringLiteral("|viejo\nN2"))) << "kept from the refusal";
    EXPECT_EQ(serialsStored(),
              (QStringList{QStringLiteral("VIEJO"), QStringLiteral("N1"), QStringLiteral("N2")}));
    // One phone was there and two came in, 1 + 2 = 3.
    EXPECT_DOUBLE_EQ(
        company.productValue(QStringLiteral("TEL"), QStringLiteral("stock")).toDouble(), 3);
}

TEST_F(PurchaseOrdersPageTest, AnOpenOrderOffersToBeReceivedAndCancellingKeepsIt) {
    addProduct(QStringLiteral("A1"), QStringLiteral("Arroz"), 10, 5);
    const PurchaseOrder order = addOrder(QStringLiteral("A1"), 4, 12);
    showPage();
    EXPECT_EQ(choicesOf(order.reference),
              (QStringList{
                  QStringLiteral("Imprimir el pedido"), QStringLiteral("Enviar por WhatsApp"),
                  QStringLiteral("Recibir la mercadería"), QStringLiteral("Eliminar el pedido")}));
    // The confirmation is closed without an answer, so the stock must still be 5 and the order
    // still open.
    choose(order.reference, QStringLiteral("Recibir la mercadería"), [](AppModalOverlay* overlay) {
        static_cast<AppDialog*>(overlay)->closeButton()->click();
    });
    EXPECT_DOUBLE_EQ(company.productValue(QStringLiteral("A1"), QStringLiteral("stock")).toDouble(),
                     5);
    EXPECT_EQ(page->tilesCard()->pendingText(), QStringLiteral("1 por recibir"));
}

TEST_F(PurchaseOrdersPageTest, ThirtyOrdersShowTwentyFiveTilesAndThePillCountsAll) {
    addProduct(QStringLiteral("A1"), QStringLiteral("Arroz"), 10);
    QList<PurchaseOrder> orders;
    // Five orders more than the page has tiles for, which tells the two counts apart.
    for (int i = 0; i < 30; ++i)
        orders << addOrder(QStringLiteral("A1"), 1, 10);
    // The oldest order is received, and it is not among the 25 newest on the tiles. The pill must
    // therefore come from all the orders, 30 − 1 = 29, and not from the tiles shown.
    PurchaseOrderRepository().receive(orders.first(), std::nullopt, QString());
    showPage();
    EXPECT_EQ(page->tilesCard()->references().size(), 25);
    EXPECT_EQ(page->tilesCard()->references().first(), orders.last().reference);
    EXPECT_EQ(page->tilesCard()->pendingText(), QStringLiteral("29 por recibir"));
}

TEST_F(PurchaseOrdersPageTest, DeletingAsksFirstAndAFailureSaysSo) {
    addProduct(QStringLiteral("A1"), QStringLiteral("Arroz"), 10);
    const PurchaseOrder kept = addOrder(QStringLiteral("A1"), 1, 10);
    const PurchaseOrder gone = addOrder(QStringLiteral("A1"), 1, 10);
    showPage();
    choose(gone.reference, QStringLiteral("Eliminar el pedido"),
           [](AppModalOverlay* overlay) { pressButton(overlay, QStringLiteral("Eliminar")); });
    ASSERT_TRUE(toastSays(QStringLiteral("Pedido eliminado")));
    // The toast can come before the tiles are read again, and the next choose() needs the new
    // ones.
    ASSERT_TRUE(waitUntil([this] { return !page->loading(); }));
    EXPECT_EQ(page->tilesCard()->references(), QStringList{kept.reference});

    choose(kept.reference, QStringLiteral("Eliminar el pedido"), [this](AppModalOverlay* overlay) {
        // The table is dropped only once the confirmation is open. Loading the page and opening
        // the dialogs have then already worked, and the deletion itself is what fails.
        company.db().execute(QStringLiteral("DROP TABLE purchase_order_items"));
        pressButton(overlay, QStringLiteral("Eliminar"));
    });
    EXPECT_TRUE(waitUntil([] { return newestToast().startsWith(QStringLiteral("No se pudo")); }))
        << newestToast().toStdString();
}

TEST_F(PurchaseOrdersPageTest, TheOrdersAndSuppliersAreReadAsAJobAndTheTilesShowThem) {
    addProduct(QStringLiteral("A1"), QStringLiteral("Arroz"), 10);
    const qint64 sol = addSupplier(QStringLiteral("Distribuidora Sol"));
    const PurchaseOrder order = addOrder(QStringLiteral("A1"), 2, 10, sol,
                                         QStringLiteral("Distribuidora Sol"));
    // Notes the tables read on this thread from here on. It is made after the test data, so that
    // storing those rows cannot count as a read by the page.
    const UiThreadReads reads;
    // The page is built by hand because showPage() waits for loading to end, and the state before
    // that is what the next checks are about.
    page = new PurchaseOrdersPage;
    EXPECT_TRUE(page->loading());
    EXPECT_TRUE(page->tilesCard()->references().isEmpty()) << "nothing read on the UI thread";
    host = showHost(page, 1366, 768);
    ASSERT_TRUE(waitUntil([this] { return !page->loading(); }));
    EXPECT_EQ(page->tilesCard()->references(), QStringList{order.reference});
    EXPECT_EQ(page->tilesCard()->pendingText(), QStringLiteral("1 por recibir"));
    EXPECT_EQ(page->supplierBox()->itemText(1), QStringLiteral("Distribuidora Sol"));
    EXPECT_FALSE(reads.tables().contains(QStringLiteral("purchase_orders")));
    EXPECT_FALSE(reads.tables().contains(QStringLiteral("suppliers")));

    const PurchaseOrder later = addOrder(QStringLiteral("A1"), 1, 10);
    // Announcing the page's module as the active one makes it load again, which brings in the
    // order stored a moment ago.
    kActiveModule().set(PurchaseOrdersPage::kModuleLabel);
    ASSERT_TRUE(waitUntil([&] { return page->tilesCard()->references().size() == 2; }));
    EXPECT_EQ(page->tilesCard()->references().first(), later.reference);
    EXPECT_FALSE(reads.tables().contains(QStringLiteral("purchase_orders")))
        << "the reload on the module's announcement is a job too";
    EXPECT_EQ(choicesOf(later.reference).size(), 4) << "a loaded tile opens its actions";
    // The active module is shared beyond this test, so it is cleared again.
    kActiveModule().set(QString());
    // A counter-check: this direct read must be noted. Otherwise the checks above that found no
    // reads would prove nothing.
    PurchaseOrderRepository().recent(1);
    EXPECT_TRUE(reads.tables().contains(QStringLiteral("purchase_orders")))
        << "a read on this thread is noted";
}

TEST_F(PurchaseOrdersPageTest, AFailedFirstReadSaysWhyWhereTheTilesGoAndALaterOneKeepsThem) {
    addProduct(QStringLiteral("A1"), QStringLiteral("Arroz"), 10);
    const PurchaseOrder order = addOrder(QStringLiteral("A1"), 1, 10);
    // Renaming the table makes the read fail but keeps the rows, so they are back once the name is
    // restored.
    company.db().execute(QStringLiteral("ALTER TABLE purchase_orders RENAME TO orders_gone"));
    showPage();
    ASSERT_TRUE(waitUntil([] { return !newestToast().isEmpty(); }));
    // The reason is taken from the toast rather than written out, and the same sentence must stand
    // under the heading in the tiles' place.
    const QString sentence = newestToast();
    const QString shown = visibleTexts(page->tilesCard());
    EXPECT_TRUE(shown.contains(QStringLiteral("No se pudieron leer los pedidos\n") + sentence))
        << shown.toStdString();
    EXPECT_TRUE(page->tilesCard()->references().isEmpty());
    EXPECT_TRUE(page->saveButton()->isVisible()) << "the form stays usable";

    company.db().execute(QStringLiteral("ALTER TABLE orders_gone RENAME TO purchase_orders"));
    // The next read succeeds, and the order must replace the error text.
    page->reload();
    ASSERT_TRUE(waitUntil([&] { return !page->tilesCard()->references().isEmpty(); }));
    EXPECT_EQ(page->tilesCard()->references(), QStringList{order.reference});

    // The same failure again, now with tiles on the page: a failed reload reports its reason in
    // the toast and must not clear what was read before.
    company.db().execute(QStringLiteral("ALTER TABLE purchase_orders RENAME TO orders_gone"));
    page->reload();
    ASSERT_TRUE(waitUntil([this] { return !page->loading(); }));
    EXPECT_EQ(newestToast(), sentence);
    EXPECT_EQ(page->tilesCard()->references(), QStringList{order.reference}) << "the tiles stay";
}

// Supplies the executors that the TEST_P cases above run on; without an instantiation they would
// have no parameter to run with.
INSTANTIATE_ON_BOTH_EXECUTORS(PurchaseOrdersPageOnBoth);
