/*
 * Drives the batches page against a temporary company and checks what a shopkeeper reads there:
 * the tiles, the banner, the status pills, the worth of stock and the toasts. A test writes
 * products and batches first, with expiry given in days from the fixture's today, then shows the
 * page and reads it back by batch name. The page works from its last load, so a later change in
 * the database needs a new load and a wait for it to settle. Dialog answers are queued before the
 * click or call that opens the dialog, which does not return until the dialog is closed.
 */
#include "batches_page_fixture.h"

#include "core/module_notifiers.h"
#include "data/catalogue/batch_repository.h"
#include "data/stock/stock_operation.h"
#include "db/app_exec.h"
#include "support/ui_helpers.h"
#include "ui/batches/batch_banner.h"
#include "ui/batches/batch_quantity_dialog.h"
#include "ui/batches/batches_page.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/shared/dialogs/confirm_dialogs.h"
#include "ui/shared/dialogs/product_picker_dialog.h"
#include "ui/shared/inputs/app_search_field.h"
#include "ui/shared/inputs/app_segmented.h"
#include "ui/shared/lists/app_data_list.h"
#include "ui/shared/text/app_label.h"

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QTest>

namespace {

// Replaces the text with key events, as a user would, so the field's edit signals fire too. The
// Backspace removes the selected old text by itself; with an empty `text` nothing more is typed
// and the field ends up blank.
void typeInto(QLineEdit* field, const QString& text) {
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

}  // namespace

TEST_F(BatchesPageTest, WithoutBatchesTheTilesAreZeroAndTheEmptyStateOffersToRegister) {
    showPage();
    EXPECT_FALSE(page->banner()->isVisible());
    // Each figure reads as label, note and number: "Vencidos, Nada vencido: 0" is the tile
    // "Vencidos" with the note "Nada vencido" and the number 0.
    EXPECT_EQ(figures(),
              (QStringList{QStringLiteral("Vencidos, Nada vencido: 0"),
                           QStringLiteral("Por vencer, En los próximos 30 días: 0"),
                           QStringLiteral("Vigentes, Con plazo de sobra: 0"),
                           QStringLiteral("Lotes registrados, Total con vencimiento: 0")}));
    // The page has two empty states: this one for a company without batches, and `noMatches` for a
    // search or filter that leaves nothing. They must not show together.
    EXPECT_TRUE(page->noBatches()->isVisible());
    EXPECT_FALSE(page->noMatches()->isVisible());
    EXPECT_TRUE(
        visibleTexts(page->noBatches()).contains(QStringLiteral("No hay lotes registrados")));
    EXPECT_NE(buttonWithText(page->noBatches(), QStringLiteral("Registrar lote")), nullptr);
}

TEST_F(BatchesPageTest, ThePillCountsTheDaysAgainstTheAlertDays) {
    struct Case {
        qint64 days;
        QString pill;
        ExpiryStatus status;
    };
    // The cases sit on both sides of each border. Day 0 still counts as soon and -1 is the first
    // expired day; 30, the alert days in force here, is still soon and 31 is the first ok. 1 and
    // -1 also check the singular "día".
    const QList<Case> cases = {
        {-3, QStringLiteral("Venció hace 3 días"), ExpiryStatus::expired},
        {-1, QStringLiteral("Venció hace 1 día"), ExpiryStatus::expired},
        {0, QStringLiteral("Vence hoy"), ExpiryStatus::soon},
        {1, QStringLiteral("Vence en 1 día"), ExpiryStatus::soon},
        {2, QStringLiteral("Vence en 2 días"), ExpiryStatus::soon},
        {30, QStringLiteral("Vence en 30 días"), ExpiryStatus::soon},
        {31, QStringLiteral("Vence en 31 días"), ExpiryStatus::ok},
    };
    // The day count goes into the name, as in "Lote -3", so that the row of each case can be found
    // again whatever order the list uses.
    for (const Case& c : cases)
        addBatch(QString(), QStringLiteral("Lote %1").arg(c.days), 1, c.days);
    showPage();
    for (const Case& c : cases) {
        const QString name = QStringLiteral("Lote %1").arg(c.days);
        EXPECT_EQ(cell(name, QStringLiteral("Estado")).text, c.pill) << c.days;
        // `listed()` gives the names in row order, so the index of a name is also the index of its
        // batch in `rows()`.
        const Batch& batch = page->list()->rows().at(listed().indexOf(name));
        EXPECT_EQ(page->statusOf(batch), c.status) << c.days;
    }
    // One day ahead is 20/12/2026, so the fixture's clock starts on 19/12/2026. The other dates
    // expected in these tests follow from that.
    EXPECT_EQ(cell(QStringLiteral("Lote 1"), QStringLiteral("Caduca")).text,
              QStringLiteral("20/12/2026"));
}

TEST_F(BatchesPageTest, ExpiredBatchesTurnTheBannerRedAndItsButtonShowsThem) {
    addProduct(QStringLiteral("LEC-1"), QStringLiteral("Leche entera"), 20);
    addProduct(QStringLiteral("YOG-1"), QStringLiteral("Yogur fresa"), 12.5);
    // Expired worth is 3 x 20 + 2 x 12.50 = 85.00. The batch with 5 days left puts 4 x 12.50 =
    // 50.00 at risk, and the one with 60 days left enters neither sum.
    addBatch(QStringLiteral("LEC-1"), QStringLiteral("Leche entera"), 3, -2);
    addBatch(QStringLiteral("YOG-1"), QStringLiteral("Yogur fresa"), 2, -1);
    addBatch(QStringLiteral("YOG-1"), QStringLiteral("Yogur fresa lote 2"), 4, 5);
    addBatch(QStringLiteral("LEC-1"), QStringLiteral("Leche nueva"), 10, 60);
    showPage();
    ASSERT_TRUE(page->banner()->isVisible());
    EXPECT_TRUE(page->banner()->red());
    EXPECT_EQ(page->banner()->title()->text(), QStringLiteral("2 lotes ya están vencidos"));
    EXPECT_EQ(page->banner()->line()->text(),
              QStringLiteral("Sacalos del estante hoy: L 85.00 en producto que ya no se puede "
                             "vender, y otros L 50.00 en riesgo."));
    EXPECT_EQ(figures().first(), QStringLiteral("Vencidos, Valen L 85.00: 2"));
    EXPECT_EQ(cell(QStringLiteral("Leche entera"), QStringLiteral("Valor")).text,
              QStringLiteral("L 60.00"));

    // The search is typed before the banner's button is pressed, to show that the button sets the
    // status filter and leaves the search alone. "Leche nueva" matches the search too, but it has
    // 60 days left and the filter drops it.
    typeInto(page->search(), QStringLiteral("leche"));
    QTest::mouseClick(page->banner()->button(), Qt::LeftButton);
    EXPECT_EQ(page->search()->text(), QStringLiteral("leche")) << "the search stays";
    EXPECT_EQ(listed(), QStringList{QStringLiteral("Leche entera")});
    // With the search gone the filter alone decides, so both expired batches appear and the other
    // two stay hidden.
    page->search()->clear();
    EXPECT_EQ(listed(),
              (QStringList{QStringLiteral("Leche entera"), QStringLiteral("Yogur fresa")}));
    EXPECT_EQ(page->statusFilter()->current().toString(), QStringLiteral("expired"));
    EXPECT_EQ(page->shownCaption()->text(), QStringLiteral("2 en pantalla"));
}

TEST_F(BatchesPageTest, OnlySoonBatchesTurnTheBannerAmber) {
    addProduct(QStringLiteral("QUE-1"), QStringLiteral("Queso seco"), 40);
    // 1.5 x 40 = 60.00 is the amount the banner names. "Queso viejo" has 45 days left, outside the
    // 30 alert days, and would add 40.00 if it were counted.
    addBatch(QStringLiteral("QUE-1"), QStringLiteral("Queso seco"), 1.5, 10);
    addBatch(QStringLiteral("QUE-1"), QStringLiteral("Queso viejo"), 1, 45);
    showPage();
    ASSERT_TRUE(page->banner()->isVisible());
    EXPECT_FALSE(page->banner()->red());
    EXPECT_EQ(page->banner()->title()->text(), QStringLiteral("1 lote se vence pronto"));
    EXPECT_EQ(page->banner()->line()->text(),
              QStringLiteral("Ponelos en oferta o movelos al frente antes de perder L 60.00."));
    EXPECT_EQ(page->banner()->button()->text(), QStringLiteral("Ver por vencer"));
    // A quantity with a fraction is shown with two decimals; a whole one is shown without any,
    // such as the "6" of the registering test.
    EXPECT_EQ(cell(QStringLiteral("Queso seco"), QStringLiteral("Cantidad")).text,
              QStringLiteral("1.50"));
    QTest::mouseClick(page->banner()->button(), Qt::LeftButton);
    EXPECT_EQ(listed(), QStringList{QStringLiteral("Queso seco")});

    // A second batch inside the alert days turns the title to the plural. It is written behind the
    // page's back, so the title can change only after the explicit load.
    addBatch(QStringLiteral("QUE-1"), QStringLiteral("Queso fresco"), 1, 20);
    page->load();
    settle();
    EXPECT_EQ(page->banner()->title()->text(), QStringLiteral("2 lotes se vencen pronto"));
}

TEST_F(BatchesPageTest, ABatchWithoutItsProductIsWorthNothing) {
    addProduct(QStringLiteral("JAM-1"), QStringLiteral("Jamón"), 30);
    addBatch(QStringLiteral("JAM-1"), QStringLiteral("Jamón"), 2, -1);
    // Nothing can price these two: one has a code that no product carries, the other has no code.
    // Their value is a dash instead of L 0.00, which is kept for a product whose price is zero.
    addBatch(QStringLiteral("BORRADO"), QStringLiteral("Salchicha borrada"), 5, -1);
    addBatch(QString(), QStringLiteral("Sin código"), 5, -1);
    showPage();
    EXPECT_EQ(cell(QStringLiteral("Salchicha borrada"), QStringLiteral("Valor")).text,
              QStringLiteral("—"));
    EXPECT_EQ(cell(QStringLiteral("Sin código"), QStringLiteral("Valor")).text,
              QStringLiteral("—"));
    // The number counts all three expired batches, while the money adds up just the one with a
    // product: 2 x 30 = 60.00.
    EXPECT_EQ(figures().first(), QStringLiteral("Vencidos, Valen L 60.00: 3"));
}

TEST_F(BatchesPageTest, ExpiredBatchesWorthNothingStillSayTheirValue) {
    addProduct(QStringLiteral("REG-1"), QStringLiteral("Muestra regalada"), 0);
    addBatch(QStringLiteral("REG-1"), QStringLiteral("Muestra regalada"), 4, -3);
    showPage();
    // The note follows the number of expired batches and not their worth. 4 x 0 is zero, yet the
    // tile must not fall back to "Nada vencido".
    EXPECT_EQ(figures().first(), QStringLiteral("Vencidos, Valen L 0.00: 1"));
}

TEST_F(BatchesPageTest, TheSearchLooksAtTheNameAndTheCodeOnly) {
    addProduct(QStringLiteral("MANT-9"), QStringLiteral("Mantequilla"), 15);
    // The brand is written straight into the product, so that the search for "sula" below has
    // something it could wrongly find.
    company.db().execute(
        QStringLiteral("UPDATE products SET brand = 'Sula' WHERE code = 'MANT-9'"));
    addBatch(QStringLiteral("MANT-9"), QStringLiteral("Mantequilla"), 2, 40);
    addBatch(QStringLiteral("CRE-1"), QStringLiteral("Crema"), 2, 40);
    showPage();
    // The hyphen occurs in the code MANT-9 but not in the name, so this match can come only from
    // the code.
    typeInto(page->search(), QStringLiteral("mant-"));
    EXPECT_EQ(listed(), QStringList{QStringLiteral("Mantequilla")});
    // Blanks around the text and letter case do not matter. No product CRE-1 was added, so the
    // match comes from what the batch itself holds.
    typeInto(page->search(), QStringLiteral("  CREMA "));
    EXPECT_EQ(listed(), QStringList{QStringLiteral("Crema")});
    typeInto(page->search(), QStringLiteral("sula"));
    EXPECT_TRUE(listed().isEmpty()) << "the brand is not searched";
    EXPECT_TRUE(page->noMatches()->isVisible());
    EXPECT_FALSE(page->noBatches()->isVisible());
    EXPECT_TRUE(visibleTexts(page->noMatches()).contains(QStringLiteral("Nada coincide")));
    EXPECT_EQ(page->shownCaption()->text(), QStringLiteral("0 en pantalla"));

    // The search must be emptied first: "sula" would keep the list empty under any segment and the
    // filter would not be tested. Both batches have 40 days left, so "Vigentes" shows two and
    // "Vencidos" none.
    page->search()->clear();
    QTest::mouseClick(page->statusFilter()->segments().at(3), Qt::LeftButton);  // "Vigentes"
    EXPECT_EQ(listed().size(), 2);
    QTest::mouseClick(page->statusFilter()->segments().at(1), Qt::LeftButton);  // "Vencidos"
    EXPECT_TRUE(listed().isEmpty());
}

TEST_F(BatchesPageTest, ASaleThatUsesUpABatchTakesItOffAtTheNextLoad) {
    addProduct(QStringLiteral("PAN-1"), QStringLiteral("Pan molde"), 30, 5);
    addBatch(QStringLiteral("PAN-1"), QStringLiteral("Pan molde"), 2, 3);
    addBatch(QStringLiteral("PAN-1"), QStringLiteral("Pan molde tarde"), 3, 8);
    showPage();
    // The sale goes straight to the database, without telling the page. The stock of 5 is the sum
    // of the two batches, 2 + 3.
    company.db().transaction([](AppExec& exec) {
        applyStockDelta(exec, QStringLiteral("PAN-1"), QStringLiteral("sale"),
                        QStringLiteral("V-0001"), QStringLiteral("Caja"), -2);
    });
    EXPECT_EQ(listed().size(), 2) << "nothing moves before the next load";
    // Going to another module and back is what makes the page load again here, in place of a
    // direct call to `load()`.
    kActiveModule().set(QStringLiteral("Historial"));
    kActiveModule().set(BatchesPage::kModuleLabel);
    settle();
    // The sale of 2 is taken from the batch that expires first. That one held exactly 2, so it
    // leaves the list, while the later batch stays.
    EXPECT_EQ(listed(), QStringList{QStringLiteral("Pan molde tarde")});
    // The active module is global state that outlives the test, so it is put back to blank for the
    // tests that follow.
    kActiveModule().set(QString());
}

TEST_F(BatchesPageTest, ShowingTheModuleAgainEmptiesTheSearchAndKeepsTheFilter) {
    addBatch(QString(), QStringLiteral("Atún"), 2, -1);
    addBatch(QString(), QStringLiteral("Sardina"), 2, -1);
    showPage();
    QTest::mouseClick(page->statusFilter()->segments().at(1), Qt::LeftButton);
    typeInto(page->search(), QStringLiteral("sard"));
    // Added after the first load, so it can be listed only if showing the module reads the
    // database again.
    addBatch(QString(), QStringLiteral("Chile"), 2, -1);
    kActiveModule().set(BatchesPage::kModuleLabel);
    settle();
    EXPECT_TRUE(page->search()->text().isEmpty());
    EXPECT_EQ(page->statusFilter()->current().toString(), QStringLiteral("expired"));
    // All three batches expired yesterday and pass the kept filter. A search still holding "sard"
    // would leave one row, and a page that had not reloaded would leave two.
    EXPECT_EQ(listed().size(), 3);
    kActiveModule().set(QString());
}

TEST_F(BatchesPageTest, AFailedLoadSaysWhyAndKeepsTheList) {
    addBatch(QString(), QStringLiteral("Sigue"), 1, 5);
    showPage();
    // Without its table the next read must fail. The page has to keep the rows of the last good
    // load instead of showing an empty list.
    company.db().execute(QStringLiteral("DROP TABLE batches"));
    page->load();
    settle();
    EXPECT_EQ(listed(), QStringList{QStringLiteral("Sigue")});
    // Only the fixed beginning is compared, because the reason after it is not worded by the page.
    EXPECT_TRUE(newestToast().startsWith(QStringLiteral("No se pudo cargar: ")))
        << newestToast().toStdString();
}

TEST_F(BatchesPageTest, TheQuantityDialogRefusesWhatIsNoQuantity) {
    Batch batch;
    batch.name = QStringLiteral("Leche");
    batch.qty = 2.5;
    QWidget* window = showHost(new QWidget, 900, 700);
    // The handler is queued first because `ask` returns only when the dialog has closed; the
    // handler runs while `ask` is waiting.
    whenDialogOpens([](AppModalOverlay* overlay) {
        auto* dialog = static_cast<BatchQuantityDialog*>(overlay);
        EXPECT_EQ(dialog->quantityField()->text(), QStringLiteral("2.50"));
        EXPECT_TRUE(dialog->quantityField()->hasFocus());
        // Text that is no number and a blank field share one sentence, while "-3" can be read as a
        // number and is refused for its sign. After each refusal the dialog must stay open for
        // another try.
        const QList<std::pair<QString, QString>> refused = {
            {QStringLiteral("abc"), QStringLiteral("La cantidad no es un número")},
            {QString(), QStringLiteral("La cantidad no es un número")},
            {QStringLiteral("-3"), QStringLiteral("La cantidad no puede ser negativa.")},
        };
        for (const auto& [typed, sentence] : refused) {
            typeInto(dialog->quantityField(), typed);
            QTest::keyClick(dialog->quantityField(), Qt::Key_Return);
            EXPECT_TRUE(dialog->isVisible()) << typed.toStdString();
            EXPECT_EQ(dialog->refusal(), sentence) << typed.toStdString();
        }
        // The comma is read as a thousands separator, so "1,000" gives 1000 and not 1.
        typeInto(dialog->quantityField(), QStringLiteral("1,000"));
        EXPECT_TRUE(dialog->refusal().isEmpty()) << "typing clears the refusal";
        QTest::mouseClick(dialog->actionButton(), Qt::LeftButton);
    });
    EXPECT_EQ(BatchQuantityDialog::ask(window, batch), std::optional<double>(1000));
    whenDialogOpens([](AppModalOverlay* overlay) {
        auto* dialog = static_cast<BatchQuantityDialog*>(overlay);
        typeInto(dialog->quantityField(), QStringLiteral("0"));
        QTest::keyClick(dialog->quantityField(), Qt::Key_Return);
    });
    // A typed 0 is an answer, while closing the dialog gives no value at all. Callers must
    // therefore ask whether there is a value, not whether it is zero.
    EXPECT_EQ(BatchQuantityDialog::ask(window, batch), std::optional<double>(0)) << "0 is kept";
    whenDialogOpens([](AppModalOverlay* overlay) { overlay->reject(); });
    EXPECT_EQ(BatchQuantityDialog::ask(window, batch), std::nullopt);
    delete window;
}

// Takes one batch through its whole life in the interface. After each step the product's stock
// must still be 24, since a batch here is an expiry notice and not a stock movement.
TEST_P(BatchesPageOnBoth, RegisteringEditingAndDeletingNeverMoveTheStock) {
    addProduct(QStringLiteral("LEC-1"), QStringLiteral("Leche entera"), 20, 24);
    addProduct(QStringLiteral("YOG-1"), QStringLiteral("Yogur"), 10, 7);
    showPage();

    whenDialogOpens([this](AppModalOverlay* overlay) {
        auto* picker = static_cast<ProductPickerDialog*>(overlay);
        QTest::keyClicks(picker->search(), QStringLiteral("leche"));
        // The matches arrive some time after the typing, so the test waits until a single row is
        // left before clicking it.
        ASSERT_TRUE(waitUntil([picker] { return picker->matchRows().size() == 1; }));
        QTest::mouseClick(picker->matchRows().at(0), Qt::LeftButton);
        EXPECT_FALSE(picker->unitPrice()->isVisibleTo(picker)) << "no price is asked";
        typeInto(picker->quantity(), QStringLiteral("6"));
        // Queued from inside the picker's handler, before the click that leads to the date dialog.
        // The picker is still open at that point and is handed over along with the handler.
        whenDialogOpens(
            [this](AppModalOverlay* dates) {
                auto* calendar = dates->findChild<QCalendarWidget*>();
                EXPECT_EQ(calendar->selectedDate(), today().addDays(90));
                EXPECT_EQ(calendar->minimumDate(), QDate(2025, 1, 1));
                EXPECT_EQ(calendar->maximumDate(), QDate(2032, 1, 1));
                EXPECT_TRUE(
                    visibleTexts(dates).contains(QStringLiteral("Fecha de caducidad del lote")));
                // The suggested date is 90 days ahead. Moving it to 20 days proves that the chosen
                // date is stored, and puts the batch inside the alert days.
                calendar->setSelectedDate(today().addDays(20));
                QTest::mouseClick(static_cast<AppDialog*>(dates)->actionButton(), Qt::LeftButton);
            },
            picker);
        QTest::mouseClick(picker->actionButton(), Qt::LeftButton);
    });
    QTest::mouseClick(page->addButton(), Qt::LeftButton);
    EXPECT_EQ(newestToast(), QStringLiteral("Lote de \"Leche entera\" registrado"));
    settle();
    ASSERT_EQ(listed(), QStringList{QStringLiteral("Leche entera")});
    EXPECT_EQ(cell(QStringLiteral("Leche entera"), QStringLiteral("Cantidad")).text,
              QStringLiteral("6"));
    EXPECT_EQ(cell(QStringLiteral("Leche entera"), QStringLiteral("Estado")).text,
              QStringLiteral("Vence en 20 días"));
    // 6 units at the product's price of 20 are worth 120.00, although no price was asked for in
    // the picker.
    EXPECT_EQ(cell(QStringLiteral("Leche entera"), QStringLiteral("Valor")).text,
              QStringLiteral("L 120.00"));
    // `value(0)` gives a default batch when nothing was stored, so a failed registration shows up
    // as failed comparisons and not as a crash.
    const Batch stored = BatchRepository().all().value(0);
    EXPECT_EQ(stored.code, QStringLiteral("LEC-1"));
    // 19/12/2026 plus 20 days. The database holds the date as year-month-day text, while the list
    // shows day/month/year.
    EXPECT_EQ(stored.expiry, QStringLiteral("2027-01-08"));
    EXPECT_TRUE(stored.productId.has_value());
    EXPECT_EQ(stockOf(QStringLiteral("LEC-1")), 24);

    whenDialogOpens([](AppModalOverlay* overlay) {
        auto* dialog = static_cast<BatchQuantityDialog*>(overlay);
        typeInto(dialog->quantityField(), QStringLiteral("-3"));
        QTest::keyClick(dialog->quantityField(), Qt::Key_Return);
        EXPECT_TRUE(dialog->isVisible());
        typeInto(dialog->quantityField(), QStringLiteral("12"));
        QTest::keyClick(dialog->quantityField(), Qt::Key_Return);
    });
    // Row action 0 edits the quantity and action 1, used further down, deletes the batch.
    clickAction(QStringLiteral("Leche entera"), 0);
    settle();
    EXPECT_EQ(cell(QStringLiteral("Leche entera"), QStringLiteral("Cantidad")).text,
              QStringLiteral("12"));
    EXPECT_EQ(BatchRepository().all().value(0).qty, 12);
    EXPECT_EQ(stockOf(QStringLiteral("LEC-1")), 24);

    whenDialogOpens([](AppModalOverlay* overlay) {
        EXPECT_TRUE(visibleTexts(overlay).contains(
            QStringLiteral("¿Eliminar el lote de \"Leche entera\"? Esto solo borra el aviso de "
                           "vencimiento, no toca la existencia del producto.")));
        QTest::mouseClick(static_cast<AppDialog*>(overlay)->actionButton(), Qt::LeftButton);
    });
    clickAction(QStringLiteral("Leche entera"), 1);
    EXPECT_EQ(newestToast(), QStringLiteral("Lote eliminado"));
    settle();
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_TRUE(BatchRepository().all().isEmpty());
    EXPECT_EQ(stockOf(QStringLiteral("LEC-1")), 24);
    // YOG-1 has no batch at any point; it is there to show that a product not involved keeps its
    // stock as well.
    EXPECT_EQ(stockOf(QStringLiteral("YOG-1")), 7);
}
// A `TEST_P` is only a template for tests; this line gives it the two executors to run on.
INSTANTIATE_ON_BOTH_EXECUTORS(BatchesPageOnBoth);

TEST_F(BatchesPageTest, TheAlertDaysAndTodayAreReadAgainAtEachLoad) {
    // Set before the page is shown, so the first load already uses it. 10 days are then still soon
    // and 11 are ok, though both would be soon with 30 alert days.
    BatchRepository().setAlertDays(10);
    addBatch(QString(), QStringLiteral("Diez"), 1, 10);
    addBatch(QString(), QStringLiteral("Once"), 1, 11);
    showPage();
    EXPECT_EQ(figures().at(1), QStringLiteral("Por vencer, En los próximos 10 días: 1"));
    EXPECT_EQ(cell(QStringLiteral("Once"), QStringLiteral("Estado")).ink.role, AppColorRole::teal);

    // The clock moves 11 days, given in seconds. "Diez" goes from 10 days left to -1 and "Once"
    // from 11 to 0, so one is expired and the other is due today.
    clock.advance(11 * 24 * 3600);
    page->load();
    settle();
    EXPECT_EQ(cell(QStringLiteral("Diez"), QStringLiteral("Estado")).text,
              QStringLiteral("Venció hace 1 día"));
    EXPECT_EQ(cell(QStringLiteral("Once"), QStringLiteral("Estado")).text,
              QStringLiteral("Vence hoy"));
    // "Diez" has no product code and adds nothing to the worth, but it is still counted.
    EXPECT_EQ(figures().first(), QStringLiteral("Vencidos, Valen L 0.00: 1"));
}
