/*
 * Checks the stock history page from choosing a product to adjusting its stock. The first tests
 * cover the page's states, the row limit, the filters and the search dialog. The adjustment tests
 * run once per executor and compare three places after each attempt: the stored stock, the moves
 * written and the toast. The last ones change the data behind the page's back or look at it before
 * its first load. Tests rely on the fixture to seed first, then show the page, then choose a
 * product.
 */
#include "ui/stock_history/stock_history_page.h"

#include "core/module_notifiers.h"
#include "core/text_format.h"
#include "data/catalogue/product_repository.h"
#include "data/stock/stock_operation.h"
#include "db/app_exec.h"
#include "stock_history_fixture.h"
#include "support/another_register.h"
#include "support/ui_helpers.h"
#include "support/wait_until.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/buttons/app_tappable.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/shared/inputs/app_search_field.h"
#include "ui/shared/layout/app_empty_state.h"
#include "ui/shared/layout/app_notice_box.h"
#include "ui/shared/layout/app_stat_card.h"
#include "ui/shared/lists/app_data_list.h"
#include "ui/shared/text/app_fit_text.h"
#include "ui/shared/text/app_label.h"
#include "ui/stock_history/product_search_dialog.h"
#include "ui/stock_history/stock_adjust_dialog.h"
#include "ui/stock_history/stock_product_card.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

namespace {

// The texts a figure tile shows, in order.
QStringList textsOf(QWidget* widget) {
    QStringList texts;
    for (AppLabel* label : widget->findChildren<AppLabel*>())
        texts << label->text();
    // These come after all the AppLabel texts wherever they sit on the tile, and hidden ones are
    // included too. Callers therefore search the list with contains() and do not rely on
    // positions.
    for (AppFitText* big : widget->findChildren<AppFitText*>())
        texts << big->text();
    return texts;
}

// Takes the first AppLabel of each row as the product's name, so a label placed ahead of it in the
// row would break the comparisons.
QStringList namesIn(ProductSearchDialog& dialog) {
    QStringList names;
    for (AppTappable* row : dialog.matchRows())
        names << row->findChildren<AppLabel*>().first()->text();
    return names;
}

}  // namespace

class StockHistoryPageTest : public StockHistoryFixture {};

TEST_F(StockHistoryPageTest, WithNothingChosenOffersThePickerAndNothingElse) {
    addProduct({QStringLiteral("M-1"), QStringLiteral("Martillo")});
    showPage();
    // Before a choice the page shows only its invitation to pick a product. Choosing one swaps the
    // invitation for the card and renames the button, so the three checks are repeated in reverse
    // below.
    EXPECT_FALSE(page_->busyBar()->isVisible());
    EXPECT_TRUE(page_->nothingChosen()->isVisible());
    EXPECT_FALSE(page_->productCard()->isVisible());
    EXPECT_EQ(page_->pickButton()->text(), QStringLiteral("Elegir producto"));
    choose(QStringLiteral("M-1"));
    EXPECT_EQ(page_->pickButton()->text(), QStringLiteral("Cambiar producto"));
    EXPECT_FALSE(page_->nothingChosen()->isVisible());
    EXPECT_TRUE(page_->productCard()->isVisible());
}

TEST_F(StockHistoryPageTest, ManyMovesShowTheNewestUntilAllAreAskedFor) {
    const qint64 id = addProduct({QStringLiteral("M-1"), QStringLiteral("Martillo"), 10});
    // 800 moves of -1 each, beyond the limit of 500. The rows shown and the total of exits then
    // differ, 500 against 800, which shows that the total is not summed from the rows read.
    addMoves(id, 800, QStringLiteral("sale"), -1, kNow);
    showPage();
    choose(QStringLiteral("M-1"));
    StockMovesCard* card = page_->movesCard();
    EXPECT_EQ(card->list()->rows().size(), 500);
    EXPECT_EQ(card->caption()->text(), QStringLiteral("Mostrando 500 de 800"));
    EXPECT_TRUE(page_->truncated());
    ASSERT_TRUE(card->truncationNotice()->isVisible());
    EXPECT_EQ(card->truncationNotice()->textLabel()->text(),
              QStringLiteral("Se están mostrando los 500 movimientos más recientes de 800. Las "
                             "entradas y salidas de arriba sí son del total."));
    EXPECT_TRUE(textsOf(page_->productCard()->figures().at(2)).contains(QStringLiteral("800")))
        << "exits cover every move, not only the rows read";

    // Asking for everything raises the row limit to the number of matching moves, 800, so the list
    // is no longer truncated and the caption turns into a plain count.
    QTest::mouseClick(card->showAllButton(), Qt::LeftButton);
    waitSettled();
    EXPECT_EQ(card->list()->rows().size(), 800);
    EXPECT_EQ(page_->rowLimit(), 800);
    EXPECT_FALSE(page_->truncated());
    EXPECT_EQ(card->caption()->text(), QStringLiteral("800 registros"));
    EXPECT_FALSE(card->truncationNotice()->isVisible());

    tapSegment(card->periods(), QStringLiteral("Todo"));
    EXPECT_EQ(card->list()->rows().size(), 500) << "any filter tap goes back to the limit";
    EXPECT_EQ(page_->rowLimit(), StockHistoryPage::kRowLimit);
}

TEST_F(StockHistoryPageTest, TheCaptionAndTheEmptyStatesFollowWhatMatches) {
    const qint64 none = addProduct({QStringLiteral("N-1"), QStringLiteral("Nuevo")});
    const qint64 one = addProduct({QStringLiteral("U-1"), QStringLiteral("Uno")});
    addMoves(one, 1, QStringLiteral("purchase"), 4, kNow);
    Q_UNUSED(none);
    showPage();
    StockMovesCard* card = page_->movesCard();

    choose(QStringLiteral("N-1"));
    // With no filter set, a product without moves gets the "none at all" message and the list is
    // hidden. The two empty messages exclude each other, so both are checked.
    EXPECT_EQ(card->caption()->text(), QStringLiteral("0 registros"));
    EXPECT_TRUE(card->noMovesAtAll()->isVisible());
    EXPECT_FALSE(card->noMovesMatch()->isVisible());
    EXPECT_FALSE(card->list()->isVisible());

    choose(QStringLiteral("U-1"));
    EXPECT_EQ(card->caption()->text(), QStringLiteral("1 registro"));
    EXPECT_TRUE(card->list()->isVisible());
    EXPECT_TRUE(textsOf(page_->productCard()->figures().at(1)).contains(QStringLiteral("4")));

    // The only move is a purchase, so filtering by sales leaves nothing. The message is now the
    // one for no match, and the entries figure falls from 4 to 0 because it follows the filter.
    tapSegment(card->kinds(), QStringLiteral("Ventas"));
    EXPECT_TRUE(card->noMovesMatch()->isVisible());
    EXPECT_FALSE(card->noMovesAtAll()->isVisible());
    EXPECT_TRUE(textsOf(page_->productCard()->figures().at(1)).contains(QStringLiteral("0")))
        << "entries of the filtered range";
    EXPECT_EQ(page_->filter().kind, QStringLiteral("sale"));
    EXPECT_EQ(page_->chosen()->code, QStringLiteral("U-1"));
    // This product has no moves whatsoever, yet the message is still the one for no match: an
    // active filter decides which message appears, not the product's whole history.
    choose(QStringLiteral("N-1"));
    EXPECT_EQ(page_->filter().kind, QStringLiteral("sale")) << "another product keeps the filter";
    EXPECT_TRUE(card->noMovesMatch()->isVisible());
}

TEST_F(StockHistoryPageTest, SevenDaysStartAtMidnightSixDaysBack) {
    const qint64 id = addProduct({QStringLiteral("M-1"), QStringLiteral("Martillo")});
    // The clock stands on 18 March, so the first day is the 12th. The moves fall at its first
    // minute, one minute earlier on the 11th, and now.
    const QDate firstDay = kNow.date().addDays(-6);
    addMoves(id, 1, QStringLiteral("sale"), -1, QDateTime(firstDay, QTime(0, 0)));
    addMoves(id, 1, QStringLiteral("sale"), -2, QDateTime(firstDay.addDays(-1), QTime(23, 59)));
    addMoves(id, 1, QStringLiteral("sale"), -4, kNow);
    showPage();
    choose(QStringLiteral("M-1"));
    tapSegment(page_->movesCard()->periods(), QStringLiteral("7 días"));
    // The newest comes first, so index 1 is the move at midnight. The quantities 1, 2 and 4 give a
    // different sum for every combination, and a total of 5 can only be 1 + 4, without the move of
    // the 11th.
    const QList<StockMove>& rows = page_->movesCard()->list()->rows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(1).date, QDateTime(firstDay, QTime(0, 0)));
    EXPECT_DOUBLE_EQ(page_->history().totalOut, 5);
}

TEST_F(StockHistoryPageTest, TheSearchListsProductsWithAnyTerm) {
    struct Case {
        QString query;
        QStringList names;
    };
    addProduct({QStringLiteral("H-1"), QStringLiteral("Martillo de uña")});
    addProduct(
        {QStringLiteral("H-2"), QStringLiteral("Tubo 1/2 pulgada"), 0, QStringLiteral("Plomería")});
    addProduct({QStringLiteral("H-3"), QStringLiteral("Serrucho"), 0,
                QStringLiteral("Herramientas"), QStringLiteral("product"),
                QStringLiteral("Forjamax")});
    addProduct({QStringLiteral("P-1"), QStringLiteral("Pintura"), 0, QStringLiteral("Acabados")});
    showPage();
    // Between them the queries reach a product by name, brand and category, in a different letter
    // case for the last two. Commas separate alternatives, and the slash in "1/2" stays part of
    // its term.
    const QList<Case> cases = {
        {QStringLiteral("martillo, 1/2"),
         {QStringLiteral("Martillo de uña"), QStringLiteral("Tubo 1/2 pulgada")}},
        {QStringLiteral("FORJAMAX"), {QStringLiteral("Serrucho")}},
        {QStringLiteral("acabados"), {QStringLiteral("Pintura")}},
        {QStringLiteral(" , ,"), {}},  // every product, checked by count below
        {QStringLiteral("tornillo"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query.toStdString());
        whenDialogOpens([&](AppModalOverlay* overlay) {
            auto* dialog = qobject_cast<ProductSearchDialog*>(overlay);
            ASSERT_TRUE(dialog);
            typeText(dialog->search(), c.query);
            const QStringList names = namesIn(*dialog);
            // Blank terms between commas are ignored, so this query lists all four products. Its
            // names are left empty in the table, and only their number is compared.
            if (c.query.trimmed() == QStringLiteral(", ,"))
                EXPECT_EQ(names.size(), 4);
            else
                EXPECT_EQ(names, c.names);
            // The "no matches" message has to agree with the list in every case, including the one
            // that finds nothing.
            EXPECT_EQ(dialog->noMatches()->isVisible(), names.isEmpty());
            QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
        });
        QTest::mouseClick(page_->pickButton(), Qt::LeftButton);
    }
    EXPECT_FALSE(page_->chosen()) << "closing the dialog picks nothing";
}

TEST_F(StockHistoryPageTest, TheSearchShowsTheFirstSixtyOfALargeCatalogue) {
    // Inserts 75 products in one statement, more than the dialog lists. Nothing is typed, so the
    // limit is checked on the list as the dialog opens with it.
    company_.db().execute(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 75) "
        "INSERT INTO products (code, name, category, price, stock) "
        "SELECT 'NP-' || i, 'Producto ' || i, 'Cat', 10, 2.5 FROM n"));
    showPage();
    whenDialogOpens([&](AppModalOverlay* overlay) {
        auto* dialog = qobject_cast<ProductSearchDialog*>(overlay);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->matchRows().size(), StockCatalogue::kMostMatches);
        const QStringList texts = textsOf(dialog->matchRows().first());
        // A fractional stock is shown with two decimals, so 2.5 reads "2.50".
        EXPECT_TRUE(texts.contains(QStringLiteral("2.50"))) << texts.join('|').toStdString();
        QTest::mouseClick(dialog->closeCross(), Qt::LeftButton);
    });
    QTest::mouseClick(page_->pickButton(), Qt::LeftButton);
}

// Built on the fixture that takes the executor as a parameter, so each TEST_P below runs for both
// ways of reaching the company.
class StockAdjustmentTest : public StockHistoryOnBothFixture {
protected:
    // Leaves the page with one product chosen and returns its id for reading the stored values. A
    // test that needs a cashier must sign in before calling it.
    qint64 shownWithStock(double stock) {
        const qint64 id = addProduct({QStringLiteral("M-1"), QStringLiteral("Martillo"), stock});
        showPage();
        choose(QStringLiteral("M-1"));
        return id;
    }
};

INSTANTIATE_ON_BOTH_EXECUTORS(StockAdjustmentTest);

TEST_P(StockAdjustmentTest, SetsTheStockToTheCountedNumber) {
    struct Case {
        QString typed;
        double stock;
        QString toast;
    };
    // Each product starts at 10, so the toast shows the counted number and the signed difference:
    // 1,250 is read with a thousands comma and gives 1250 - 10 = +1240, and 0 is a valid count
    // that gives -10.
    const QList<Case> cases = {
        {QStringLiteral("12"), 12, QStringLiteral("Existencia ajustada a 12 (+2)")},
        {QStringLiteral("8"), 8, QStringLiteral("Existencia ajustada a 8 (-2)")},
        {QStringLiteral("1,250"), 1250, QStringLiteral("Existencia ajustada a 1250 (+1240)")},
        {QStringLiteral("0"), 0, QStringLiteral("Existencia ajustada a 0 (-10)")},
    };
    // One product per case, so that no adjustment starts from the result of the one before.
    QList<qint64> ids;
    for (int i = 0; i < cases.size(); ++i)
        ids << addProduct({QStringLiteral("A-%1").arg(i), QStringLiteral("Alicate %1").arg(i), 10});
    showPage();
    for (int i = 0; i < cases.size(); ++i) {
        const Case& c = cases.at(i);
        SCOPED_TRACE(c.typed.toStdString());
        choose(QStringLiteral("A-%1").arg(i));
        adjustTo(c.typed, QStringLiteral("2 dañados"));
        EXPECT_DOUBLE_EQ(storedStock(ids.at(i)), c.stock);
        EXPECT_EQ(newestToast(), c.toast);
        // The page reads the product again after the write. Waiting for its copy to reach the new
        // stock keeps the checks below from looking at the earlier rows and figures.
        EXPECT_TRUE(waitUntil([&] { return page_->chosen()->stock == c.stock; }));
        waitSettled();
        // value(0) gives an empty move when the list has no rows, so a missing move shows up as
        // failed comparisons and not as a crash.
        const StockMove newest = page_->movesCard()->list()->rows().value(0);
        EXPECT_EQ(newest.kind, QStringLiteral("manual"));
        EXPECT_EQ(newest.reference, QStringLiteral("Ajuste manual"));
        EXPECT_EQ(newest.note, QStringLiteral("2 dañados"));
        EXPECT_EQ(newest.userName, QStringLiteral("Marta"));
        // The move stores the signed difference and the balance stores the counted number, so a
        // count of 8 is written as -2 with a balance of 8.
        EXPECT_DOUBLE_EQ(newest.qty, c.stock - 10);
        EXPECT_DOUBLE_EQ(newest.balance, c.stock);
        EXPECT_TRUE(textsOf(page_->productCard()->figures().at(0))
                        .contains(formatQuantity(c.stock) + QStringLiteral(" Unidad")));
    }
}

TEST_P(StockAdjustmentTest, RefusedEntriesWriteNothingAndKeepTheDialogOpen) {
    struct Case {
        QString typed;
        QString reason;
        QString refusal;  // under a field; empty when the page answers with a toast
        QString toast;
    };
    // The first four are stopped by the dialog with a sentence under a field, a reason made of
    // spaces among them. The last one passes the dialog, and the page answers with a toast because
    // 10 is already the stock.
    const QList<Case> cases = {
        {QStringLiteral("abc"), QStringLiteral("conteo"),
         QStringLiteral("Escribí la existencia sólo con números, como 12."), {}},
        {QString(), QStringLiteral("conteo"), QStringLiteral("Escribí la existencia."), {}},
        {QStringLiteral("-3"), QStringLiteral("conteo"),
         QStringLiteral("La existencia no puede ser negativa."), {}},
        {QStringLiteral("12"), QStringLiteral("   "), QStringLiteral("Escribí el motivo del ajuste"),
         {}},
        {QStringLiteral("10"), QStringLiteral("conteo"), {},
         QStringLiteral("La existencia ya estaba en ese número")},
    };
    const qint64 id = shownWithStock(10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString() + "/" + c.reason.toStdString());
        const QStringList refusals = adjustTo(c.typed, c.reason);
        // Joining makes the comparison exact: no refusal gives an empty text, and a second
        // unexpected sentence would show up after the bar.
        EXPECT_EQ(refusals.join(u'|'), c.refusal);
        if (!c.toast.isEmpty()) {
            EXPECT_EQ(newestToast(), c.toast);
        }
        // All the cases share one product, so it has to be back at 10 with no manual move after
        // each round, or the next case would start from something else.
        EXPECT_DOUBLE_EQ(storedStock(id), 10);
        EXPECT_EQ(manualMoves(id), 0);
    }
}

TEST_P(StockAdjustmentTest, CancellingTheDialogWritesNothing) {
    const qint64 id = shownWithStock(10);
    whenDialogOpens([](AppModalOverlay* overlay) {
        auto* dialog = qobject_cast<StockAdjustDialog*>(overlay);
        ASSERT_TRUE(dialog);
        // The dialog opens with the current stock filled in and the cursor there, ready to be
        // typed over.
        EXPECT_EQ(dialog->countedField()->text(), QStringLiteral("10"));
        EXPECT_TRUE(dialog->countedField()->hasFocus());
        // Both fields hold entries that are not empty, so when nothing is written it is because
        // the dialog was closed and not because an entry was refused.
        typeText(dialog->countedField(), QStringLiteral("15"));
        typeText(dialog->reasonField(), QStringLiteral("conteo"));
        QTest::keyClick(dialog->reasonField(), Qt::Key_Return);
        EXPECT_TRUE(dialog->isVisible()) << "Enter does not apply the adjustment";
        QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
    });
    QTest::mouseClick(page_->productCard()->adjustButton(), Qt::LeftButton);
    EXPECT_EQ(manualMoves(id), 0);
    EXPECT_DOUBLE_EQ(storedStock(id), 10);
}

TEST_P(StockAdjustmentTest, ASaleOnAnotherRegisterAfterLoadingStillEndsAtTheCountedNumber) {
    const qint64 id = shownWithStock(10);
    // get() waits for the other register to finish and returns its error text, which is empty on
    // success. The sale is therefore complete before the adjustment starts, while the page still
    // shows the 10 it loaded.
    const QString refused =
        startOnAnotherRegister(company_.db(), [](AppDb& other) {
            other.transaction([](AppExec& exec) {
                applyStockDelta(exec, QStringLiteral("M-1"), QStringLiteral("sale"),
                                QStringLiteral("V-0001"), QString(), -3);
            });
        }).get();
    ASSERT_TRUE(refused.isEmpty()) << refused.toStdString();
    ASSERT_DOUBLE_EQ(storedStock(id), 7);
    adjustTo(QStringLiteral("12"), QStringLiteral("conteo"));
    EXPECT_DOUBLE_EQ(storedStock(id), 12);
    // The difference is taken from the stock stored at the time of writing: 12 - 7 = +5. Using the
    // 10 on the page would give +2 and leave the stock at 9.
    EXPECT_EQ(newestToast(), QStringLiteral("Existencia ajustada a 12 (+5)"));
    waitSettled();
    EXPECT_DOUBLE_EQ(page_->movesCard()->list()->rows().value(0).qty, 5);
}

TEST_P(StockAdjustmentTest, AServiceKeepsNoStock) {
    const qint64 id = addProduct({QStringLiteral("S-1"), QStringLiteral("Afilado"), 0,
                                  QStringLiteral("Servicios"), QStringLiteral("service")});
    showPage();
    choose(QStringLiteral("S-1"));
    // The dialog takes the number and it is the page that turns it down with a toast, so the
    // stored stock and the moves are checked and not the refusals.
    adjustTo(QStringLiteral("5"), QStringLiteral("conteo"));
    EXPECT_EQ(newestToast(), QStringLiteral("Un servicio no lleva existencia."));
    EXPECT_DOUBLE_EQ(storedStock(id), 0);
    EXPECT_EQ(manualMoves(id), 0);
}

TEST_P(StockAdjustmentTest, AProductWithVariantsIsNotAdjustedThroughItsOwnColumn) {
    const qint64 id = addProduct({QStringLiteral("PIN"), QStringLiteral("Pintura"), 0});
    ProductVariant red;
    red.name = QStringLiteral("Rojo");
    red.stock = 6;
    // The variant holds the 6 units while the product's own column stays at 0. That column is what
    // storedStock() reads, so the 0 expected below is the untouched value and not a missing stock.
    ProductRepository().setVariants(id, {red});
    showPage();
    choose(QStringLiteral("PIN"));
    adjustTo(QStringLiteral("10"), QStringLiteral("conteo"));
    EXPECT_EQ(newestToast(),
              QStringLiteral("Su existencia es la de sus variantes: este ajuste no la cambia."));
    EXPECT_DOUBLE_EQ(storedStock(id), 0);
    EXPECT_EQ(manualMoves(id), 0);
}

TEST_P(StockAdjustmentTest, WithoutThePermissionOnlyWarns) {
    signInCashier({});
    shownWithStock(10);
    bool opened = false;
    // This handler is expected to stay unused. If the dialog did open, rejecting it would let the
    // click return and the flag would fail the test.
    whenDialogOpens([&](AppModalOverlay* overlay) {
        opened = true;
        overlay->reject();
    });
    QTest::mouseClick(page_->productCard()->adjustButton(), Qt::LeftButton);
    EXPECT_FALSE(opened);
    EXPECT_EQ(newestToast(),
              QStringLiteral("No tenés permiso para ajustar existencias. Un ajuste a mano tapa "
                             "faltantes, por eso va con autorización."));
}

TEST_P(StockAdjustmentTest, ACashierWithThePermissionAdjusts) {
    // The permission is given when the user is created, before the page is built. The move must
    // then carry the cashier's name and not the administrator's.
    signInCashier({QStringLiteral("adjust_stock")});
    const qint64 id = shownWithStock(10);
    adjustTo(QStringLiteral("9"), QStringLiteral("1 regalado"));
    EXPECT_DOUBLE_EQ(storedStock(id), 9);
    waitSettled();
    EXPECT_EQ(page_->movesCard()->list()->rows().value(0).userName, QStringLiteral("Luis"));
}

TEST_F(StockHistoryPageTest, ShowingTheModuleAgainReadsTheProductAndItsMovesAnew) {
    const qint64 id = addProduct({QStringLiteral("M-1"), QStringLiteral("Martillo"), 10});
    showPage();
    choose(QStringLiteral("M-1"));
    tapSegment(page_->movesCard()->kinds(), QStringLiteral("Compras"));
    // Changes the product and its moves directly in the database, so the page still holds the old
    // stock until it is told to read again.
    company_.db().execute(QStringLiteral("UPDATE products SET stock = 34 WHERE id = ?"), {id});
    addMoves(id, 2, QStringLiteral("purchase"), 12, kNow);
    // Leaves the module and comes back, which is what makes the page read again. The wait is for
    // the new stock of 34, since the reading need not be finished when set() returns.
    kActiveModule().set(QStringLiteral("Inicio"));
    kActiveModule().set(StockHistoryPage::kModuleLabel);
    EXPECT_TRUE(waitUntil([&] { return page_->chosen()->stock == 34; }));
    waitSettled();
    // Both purchases are listed because the filter chosen earlier still applies to the new
    // reading.
    EXPECT_EQ(page_->movesCard()->list()->rows().size(), 2);
    EXPECT_EQ(page_->filter().kind, QStringLiteral("purchase")) << "the filters stay";
    EXPECT_TRUE(
        textsOf(page_->productCard()->figures().at(0)).contains(QStringLiteral("34 Unidad")));
    // Puts the active module back to another label, so that later tests do not start with this one
    // active.
    kActiveModule().set(QStringLiteral("Inicio"));
}

TEST_F(StockHistoryPageTest, TheBusyBarStandsForTheFirstLoadOnly) {
    addProduct({QStringLiteral("M-1"), QStringLiteral("Martillo"), 10});
    // Built by hand because showPage() would wait until the load is over. The page has not been
    // shown yet, so isVisible() would be false for every child; isHidden() tells which ones were
    // hidden on purpose.
    page_ = new StockHistoryPage;
    // Before any event is delivered the catalogue cannot have arrived.
    EXPECT_FALSE(page_->busyBar()->isHidden());
    EXPECT_TRUE(page_->nothingChosen()->isHidden());
    EXPECT_TRUE(page_->productCard()->isHidden());
    showHost(page_, 1366, 768);
    waitSettled();
    EXPECT_FALSE(page_->busyBar()->isVisible());
    choose(QStringLiteral("M-1"));
    // Checked right after starting the reload and before any waiting, while it can still be under
    // way: the bar stays away and the product card remains.
    page_->loadProducts();
    EXPECT_FALSE(page_->busyBar()->isVisible()) << "a reload keeps the cards in place";
    EXPECT_TRUE(page_->productCard()->isVisible());
    // Lets the reload finish before the fixture closes the page and resets the session.
    waitSettled();
}
