/*
 * Drives the quotes page as a user would, with clicks, keys and dialogs, and compares what it
 * shows with what the database holds. A typical test stores products, shows the page, picks lines,
 * saves, waits for the page's list of quotes to fill and then reads the stored row. Dialog
 * handlers are registered before the click that opens the dialog, because they run while that
 * click is still being handled. Users, the clock and rows that the page should load are set before
 * showPage(), and tests that go through several cases delete the host between pages. Tests written
 * with TEST_P run on both executors.
 */
#include "quotes_page_fixture.h"

#include "auth/auth_service.h"
#include "auth/permission_refusal.h"
#include "data/models/app_user.h"
#include "data/models/quote_item.h"
#include "data/sales/quote_repository.h"
#include "db/app_exec.h"
#include "support/test_users.h"
#include "support/ui_helpers.h"
#include "support/wait_until.h"
#include "ui/quotes/quote_editor.h"
#include "ui/quotes/quote_lines_card.h"
#include "ui/quotes/quote_recent_card.h"
#include "ui/quotes/quotes_page.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/app_dialog.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/shared/dialogs/multi_item_picker.h"
#include "ui/shared/inputs/app_combo_box.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/lists/app_data_list.h"
#include "ui/shared/text/app_pill.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

// Reads the quote straight from its table, so a check does not rest on the page's own copy. An
// unknown reference gives an empty Row, since first() may not be called on an empty list.
Row storedQuote(AppDb& db, const QString& reference) {
    const Rows rows = db.rawQuery(
        QStringLiteral("SELECT customer_id, customer_name, valid_until, total, status, sale_id "
                       "FROM quotes WHERE reference = ?"),
        {reference});
    return rows.isEmpty() ? Row() : rows.first();
}

// Gives an empty string while the page has no quotes, so callers wait for the list to fill after a
// save before they ask.
QString firstReference(const QuotesPage* page) {
    return page->quotes().isEmpty() ? QString() : page->quotes().first().reference;
}

}  // namespace

TEST_F(QuotesPageTest, ThePickerLeavesOutWhatTheQuoteHoldsUntilItIsRemoved) {
    addProduct(QStringLiteral("A1"), QStringLiteral("Arroz"), 20);
    addProduct(QStringLiteral("B2"), QStringLiteral("Frijol"), 40);
    showPage();
    pickLines({{QStringLiteral("A1"), QStringLiteral("1"), QStringLiteral("20")}});
    ASSERT_EQ(page->editor()->items().size(), 1);
    EXPECT_EQ(codesInPicker(1), QStringList{QStringLiteral("B2")});
    // Removes the one line; the editor is empty after it, and that is what puts A1 back in the
    // picker.
    clickListAction(page->editor()->linesCard()->list(), 0, 0, 1);
    EXPECT_TRUE(page->editor()->items().isEmpty());
    EXPECT_EQ(codesInPicker(2), (QStringList{QStringLiteral("A1"), QStringLiteral("B2")}));
}

TEST_F(QuotesPageTest, PickedLinesShowTheirQuantityCountAndTotal) {
    addProduct(QStringLiteral("A1"), QStringLiteral("Arroz"), 20);
    addProduct(QStringLiteral("B2"), QStringLiteral("Frijol"), 40, 0, true);
    // Both widths have to show the same texts, so the wide and the narrow layout go through the
    // same checks.
    for (const int width : {1366, 420}) {
        showPage(width, 768);
        EXPECT_EQ(page->editor()->saveButton()->text(),
                  QStringLiteral("Agregá productos para guardar"));
        EXPECT_FALSE(page->editor()->saveButton()->isEnabled());
        // Picked in two rounds so that the count is seen in the singular first and in the plural
        // after the second product.
        pickLines({{QStringLiteral("A1"), QStringLiteral("2.5"), QStringLiteral("20")}});
        EXPECT_EQ(page->editor()->linesCard()->countText(), QStringLiteral("1 producto"));
        pickLines({{QStringLiteral("B2"), QStringLiteral("3"), QStringLiteral("40")}});
        const AppDataList<QuoteLinesCard::Line>* list = page->editor()->linesCard()->list();
        // A fraction is shown with two decimals and a whole quantity with none: 2.5 reads 2.50,
        // while 3 stays 3.
        EXPECT_EQ(list->cellAt(0, 2).text, QStringLiteral("2.50")) << width;
        EXPECT_EQ(list->cellAt(1, 2).text, QStringLiteral("3")) << width;
        EXPECT_EQ(list->cellAt(1, 1).subtitle, QStringLiteral("B2  ·  Exento")) << width;
        EXPECT_EQ(list->cellAt(0, 4).text, QStringLiteral("L 50.00")) << width;
        EXPECT_EQ(page->editor()->linesCard()->countText(), QStringLiteral("2 productos"));
        // 2.5 at L 20 is L 50 and 3 at L 40 is L 120, so the button shows L 170.00. The exempt
        // product enters at its plain price.
        EXPECT_EQ(page->editor()->saveButton()->text(),
                  QStringLiteral("Guardar cotización  ·  L 170.00"));
        EXPECT_TRUE(page->editor()->items().at(1).exempt);
        // The next width needs an empty editor again, or the check of the disabled save button
        // would meet the lines of this round.
        delete host;
        host = nullptr;
    }
}

// Each line counts to the cent it shows, as the saved quote does: two half
// kilos at L 12.25 are L 6.13 each and L 12.26 together, never L 12.25.
TEST_F(QuotesPageTest, TheTotalOnScreenIsTheSumOfItsLinesAsShownAndSaved) {
    // Two products at one price give two separate lines, each rounded by itself. A single line of
    // one kilo would come to L 12.25 and show no difference.
    addProduct(QStringLiteral("A1"), QStringLiteral("Clavos"), 12.25);
    addProduct(QStringLiteral("B2"), QStringLiteral("Tornillos"), 12.25);
    showPage();
    pickLines({{QStringLiteral("A1"), QStringLiteral("0.5"), QStringLiteral("12.25")},
               {QStringLiteral("B2"), QStringLiteral("0.5"), QStringLiteral("12.25")}});
    const AppDataList<QuoteLinesCard::Line>* list = page->editor()->linesCard()->list();
    EXPECT_EQ(list->cellAt(0, 4).text, QStringLiteral("L 6.13"));
    EXPECT_EQ(list->cellAt(1, 4).text, QStringLiteral("L 6.13"));
    EXPECT_EQ(page->editor()->saveButton()->text(),
              QStringLiteral("Guardar cotización  ·  L 12.26"));
    // Saving goes through the button whose text was just checked, so the stored total belongs to
    // the same lines.
    QTest::mouseClick(page->editor()->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([this] { return !page->quotes().isEmpty(); }));
    EXPECT_DOUBLE_EQ(
        storedQuote(company.db(), firstReference(page)).value(QStringLiteral("total")).toDouble(),
        12.26);
}

TEST_F(QuotesPageTest, TheRecentQuotesGoBesideTheEditorOnlyAboveTenFortyPixels) {
    // The same 48 is added to both widths, so they differ by a single pixel: 1088 keeps one column
    // and 1089 gives two.
    showPage(1040 + 48, 768);
    EXPECT_FALSE(page->twoColumns());
    // Resizes the page already on screen instead of building another, which also checks that the
    // columns follow a change of width. The layouts have to settle before twoColumns() is asked.
    host->resize(1041 + 48, 768);
    settleLayouts();
    EXPECT_TRUE(page->twoColumns());
}

TEST_F(QuotesPageTest, TheTitleAndButtonUseTheBusinessKindsWords) {
    showPage();
    const QString texts = visibleTexts(page);
    EXPECT_TRUE(texts.contains(QStringLiteral("Cotizaciones"))) << texts.toStdString();
    EXPECT_NE(buttonWithText(page, QStringLiteral("Agregar productos")), nullptr);
    EXPECT_TRUE(texts.contains(QStringLiteral("Cotizaciones recientes"))) << texts.toStdString();
}

TEST_P(QuotesPageOnBoth, WithNoCustomerStoredTheQuoteGoesToConsumidorFinalWithoutId) {
    addProduct(QStringLiteral("A1"), QStringLiteral("Arroz"), 20);
    // Also removes the default customer, and does so before the page loads its list. The box is
    // then empty and the quote has no customer to point to.
    company.db().execute(QStringLiteral("DELETE FROM customers"));
    showPage();
    EXPECT_EQ(page->editor()->customerBox()->count(), 0);
    pickLines({{QStringLiteral("A1"), QStringLiteral("2"), QStringLiteral("20")}});
    QTest::mouseClick(page->editor()->saveButton(), Qt::LeftButton);
    // The save has reached the page once its list holds a quote. ASSERT stops the test here, as
    // the checks below need that quote's reference.
    ASSERT_TRUE(waitUntil([this] { return !page->quotes().isEmpty(); }));
    const QString reference = firstReference(page);
    // The reference carries the day, 260305 for 5 March 2026, and a number that starts at 0001 for
    // the first quote.
    EXPECT_EQ(reference, QStringLiteral("COT-260305-0001"));
    EXPECT_TRUE(toastSays(QStringLiteral("Cotización ") + reference + QStringLiteral(" guardada")));
    const Row stored = storedQuote(company.db(), reference);
    // The name is stored as text even though the id is null, so the quote can still say whom it is
    // for.
    EXPECT_TRUE(stored.value(QStringLiteral("customer_id")).isNull());
    EXPECT_EQ(stored.value(QStringLiteral("customer_name")).toString(),
              QStringLiteral("Consumidor Final"));
    EXPECT_DOUBLE_EQ(stored.value(QStringLiteral("total")).toDouble(), 40);
}

TEST_P(QuotesPageOnBoth, AfterASaveTheCustomerStaysAndTheValidityIsGone) {
    addProduct(QStringLiteral("A1"), QStringLiteral("Arroz"), 20);
    const qint64 ana = addCustomer(QStringLiteral("Ana López"));
    showPage();
    // The default customer comes first and is chosen.
    EXPECT_EQ(page->editor()->customerBox()->currentText(), QStringLiteral("Consumidor Final"));
    // Looks the customer up by id, not by position. findData() gives -1 when the id is absent, and
    // the check below stops the test before that is used as an index.
    const int anaIndex = page->editor()->customerBox()->findData(QVariant(ana));
    ASSERT_GE(anaIndex, 0);
    page->editor()->customerBox()->setCurrentIndex(anaIndex);
    // In Qt, setCurrentIndex() does not emit activated(), which is kept for a choice made by the
    // user. Emitting it by hand makes the editor see the change as such a choice.
    Q_EMIT page->editor()->customerBox()->activated(anaIndex);
    whenDialogOpens([](AppModalOverlay* overlay) {
        auto* calendar = overlay->findChild<QCalendarWidget*>();
        // The calendar opens fifteen days ahead: 5 March plus 15 is 20 March. Another day is set
        // next, so that the saved date cannot be the proposed one.
        EXPECT_EQ(calendar->selectedDate(), QDate(2026, 3, 20));
        calendar->setSelectedDate(QDate(2026, 3, 10));
        static_cast<AppDialog*>(overlay)->actionButton()->click();
    });
    QTest::mouseClick(page->editor()->validityButton(), Qt::LeftButton);
    // The button shows the day as day/month/year, while the table keeps it as 2026-03-10.
    EXPECT_EQ(page->editor()->validityButton()->text(), QStringLiteral("10/03/2026"));
    pickLines({{QStringLiteral("A1"), QStringLiteral("1"), QStringLiteral("20")}});
    QTest::mouseClick(page->editor()->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([this] { return !page->quotes().isEmpty(); }));
    const Row stored = storedQuote(company.db(), firstReference(page));
    EXPECT_EQ(stored.value(QStringLiteral("customer_id")).toLongLong(), ana);
    EXPECT_EQ(stored.value(QStringLiteral("customer_name")).toString(),
              QStringLiteral("Ana López"));
    EXPECT_EQ(stored.value(QStringLiteral("valid_until")).toString(), QStringLiteral("2026-03-10"));
    // What is left after a save: the customer stays for the next quote, while the validity and the
    // lines are cleared.
    EXPECT_EQ(page->editor()->customerBox()->currentText(), QStringLiteral("Ana López"));
    EXPECT_EQ(page->editor()->validityButton()->text(), QStringLiteral("Sin vencimiento"));
    EXPECT_TRUE(page->editor()->items().isEmpty());
}

TEST_P(QuotesPageOnBoth, ALineTheSaleWriterWouldRefuseSavesNothing) {
    addProduct(QStringLiteral("A1"), QStringLiteral("Arroz"), 20);
    // A price of -5 is not the list's 20, and quoting another price takes the right to change
    // prices. With an administrator signed in, the refusal comes from the save.
    signInAdmin();
    struct Case {
        double qty;
        double price;
        QString sentence;
    };
    const QList<Case> cases{
        {0, 20, QStringLiteral("La cantidad de Arroz tiene que ser mayor que cero.")},
        {1, -5, QStringLiteral("El precio de Arroz no puede ser negativo.")},
    };
    showPage();
    for (const Case& each : cases) {
        const qint64 productId =
            company.productValue(QStringLiteral("A1"), QStringLiteral("id")).toLongLong();
        // Puts the line straight into the editor instead of going through the picker, so the
        // quantity of 0 and the negative price reach the save as they are.
        page->editor()->appendPicked(
            {{productId, QStringLiteral("A1"), QStringLiteral("Arroz"), each.qty, each.price}}, {});
        QTest::mouseClick(page->editor()->saveButton(), Qt::LeftButton);
        EXPECT_TRUE(toastSays(QStringLiteral("No se pudo guardar: ") + each.sentence));
        // Nothing may be written for a refused line, not even a quote without items.
        EXPECT_EQ(count(QStringLiteral("quotes")), 0);
        EXPECT_EQ(page->editor()->items().size(), 1) << "a failed save keeps the lines";
        // Removes the refused line by hand, as the failed save kept it. Otherwise the second case
        // would start with two lines, and the bad quantity of the first would still be there.
        clickListAction(page->editor()->linesCard()->list(), 0, 0, 1);
    }
}

// Checks the price right at the moment a line is added. The list price needs no right; any other
// one needs the edit_price permission or the administrator role, and without them the line is left
// out and a toast says why.
TEST_F(QuotesPageTest, OnlyWhoMayChangePricesQuotesAnotherPrice) {
    struct Case {
        const char* who;
        QString role;
        QStringList permissions;
        QString price;
        bool added;
    };
    const QList<Case> cases{
        {"cashier, other price", AppUser::kCajero, {}, QStringLiteral("15"), false},
        {"cashier, list price", AppUser::kCajero, {}, QStringLiteral("20"), true},
        {"cashier with the right",
         AppUser::kCajero,
         {QStringLiteral("edit_price")},
         QStringLiteral("15"),
         true},
        {"administrator", AppUser::kAdmin, {}, QStringLiteral("15"), true},
    };
    addProduct(QStringLiteral("A1"), QStringLiteral("Arroz"), 20);
    int n = 0;
    for (const Case& each : cases) {
        ++n;
        // A different six-digit PIN for each user, so that the login below finds the user of this
        // case and not an earlier one.
        const QString pin = QString::number(482913 + n * 101010);
        addTestUser(QStringLiteral("Usuaria") + QString::number(n), each.role, pin,
                    each.permissions);
        // Stops the test if the login fails, since the page would otherwise be tried without the
        // user the case is about.
        ASSERT_TRUE(AuthService::instance().loginConPin(pin).has_value()) << each.who;
        showPage();
        pickLines({{QStringLiteral("A1"), QStringLiteral("1"), each.price}});
        if (each.added) {
            // ASSERT guards the first() below, which needs a line to exist. The price kept is the
            // one typed, 15 for the users with the right, and not the list's 20.
            ASSERT_EQ(page->editor()->items().size(), 1) << each.who;
            EXPECT_DOUBLE_EQ(page->editor()->items().first().price, each.price.toDouble())
                << each.who;
        } else {
            EXPECT_TRUE(page->editor()->items().isEmpty()) << each.who;
            EXPECT_TRUE(toastSays(PermissionRefusal::of(QStringLiteral("edit_price")))) << each.who;
        }
        delete host;
        host = nullptr;
        // Ends the session so that the rights of this user do not carry over to the next case.
        AuthService::instance().logout();
    }
}

TEST_F(QuotesPageTest, LateInDecemberTheValidityOpensFifteenDaysAheadAndReachesAYear) {
    // Fifteen days after 20 December 2026 is 4 January 2027, so the proposed day crosses both the
    // month and the year.
    clock.set(QDateTime(QDate(2026, 12, 20), QTime(9, 0)));
    showPage();
    // Filled inside the handler and compared after it. Had the dialog never opened, both dates
    // would still be null and the checks below would fail.
    QDate shown;
    QDate last;
    whenDialogOpens([&](AppModalOverlay* overlay) {
        auto* calendar = overlay->findChild<QCalendarWidget*>();
        shown = calendar->selectedDate();
        last = calendar->maximumDate();
        // Closing is not choosing: the proposed day must not become the validity, so the button
        // still reads "Sin vencimiento" at the end.
        static_cast<AppDialog*>(overlay)->closeButton()->click();
    });
    QTest::mouseClick(page->editor()->validityButton(), Qt::LeftButton);
    EXPECT_EQ(shown, QDate(2027, 1, 4));
    EXPECT_EQ(last, QDate(2027, 12, 20));
    EXPECT_EQ(page->editor()->validityButton()->text(), QStringLiteral("Sin vencimiento"));
}

TEST_F(QuotesPageTest, AQuoteIsPendingThroughItsLastDayAndExpiredAfterIt) {
    addProduct(QStringLiteral("A1"), QStringLiteral("Arroz"), 20);
    const Quote dated = addQuote(QStringLiteral("A1"), 1, 20, std::nullopt,
                                 QStringLiteral("Consumidor Final"), QStringLiteral("2026-03-10"));
    // Added without a date, so it stands beside the dated quote as the one that time alone never
    // expires.
    const Quote open = addQuote(QStringLiteral("A1"), 1, 20);
    struct Case {
        QDateTime at;
        QString dated;
    };
    // The first two instants lie two minutes apart on either side of midnight. The third, more
    // than a year later, shows that the quote without a date is still pending.
    const QList<Case> cases{
        {QDateTime(QDate(2026, 3, 10), QTime(23, 59)), QStringLiteral("Pendiente")},
        {QDateTime(QDate(2026, 3, 11), QTime(0, 1)), QStringLiteral("Vencida")},
        {QDateTime(QDate(2027, 6, 1), QTime(12, 0)), QStringLiteral("Vencida")},
    };
    for (const Case& each : cases) {
        // The clock moves before a new page is shown, so the status is worked out for this instant
        // and not left from the previous one.
        clock.set(each.at);
        showPage();
        EXPECT_EQ(page->recentCard()->statusOf(dated.reference), each.dated)
            << each.at.toString().toStdString();
        EXPECT_EQ(page->recentCard()->statusOf(open.reference), QStringLiteral("Pendiente"))
            << "a quote without validity never expires";
        delete host;
        host = nullptr;
    }
}

TEST_F(QuotesPageTest, ThirtyQuotesShowTwentyFiveTilesAndThePillCountsEveryOpenOne) {
    addProduct(QStringLiteral("A1"), QStringLiteral("Arroz"), 20, 100);
    QList<Quote> quotes;
    for (int i = 0; i < 30; ++i)
        quotes << addQuote(QStringLiteral("A1"), 1, 20);
    // Sells the newest quote, which is the first tile. This leaves 29 open ones, more than the 25
    // tiles, so the count cannot come from the tiles alone.
    QuoteRepository().convertToSale(quotes.last(), std::nullopt, QString());
    showPage();
    EXPECT_EQ(page->recentCard()->references().size(), 25);
    // The newest quote comes first, so the tiles left out are those of the five oldest.
    EXPECT_EQ(page->recentCard()->references().first(), quotes.last().reference);
    EXPECT_EQ(page->recentCard()->statusOf(quotes.last().reference), QStringLiteral("Vendida"));
    EXPECT_EQ(page->recentCard()->openText(), QStringLiteral("29 sin cerrar"));
}

TEST_F(QuotesPageTest, WithoutQuotesTheCardSaysSo) {
    showPage();
    const QString texts = visibleTexts(page->recentCard());
    EXPECT_TRUE(texts.contains(QStringLiteral("Sin cotizaciones todavía"))) << texts.toStdString();
    // With nothing open the count is an empty text, not a zero.
    EXPECT_TRUE(page->recentCard()->openText().isEmpty());
}

TEST_P(QuotesPageOnBoth, ConvertingMakesACashSaleTakesTheStockAndLeavesThreeActions) {
    addProduct(QStringLiteral("A1"), QStringLiteral("Arroz"), 20, 10);
    signInAdmin();
    // Quoted at 18 where the list says 20, so that the total of the sale tells which of the two
    // prices it took.
    const Quote quote = addQuote(QStringLiteral("A1"), 4, 18);
    showPage();
    // Comparing whole lists checks the order of the actions as well as their presence.
    EXPECT_EQ(choicesOf(quote.reference),
              (QStringList{QStringLiteral("Imprimir la cotización"),
                           QStringLiteral("Enviar por WhatsApp"),
                           QStringLiteral("El cliente aceptó: convertir en venta"),
                           QStringLiteral("Eliminar la cotización")}));
    // The handler answers the confirmation that follows the choice; pressing its button is what
    // starts the conversion.
    choose(quote.reference, QStringLiteral("El cliente aceptó: convertir en venta"),
           [](AppModalOverlay* overlay) { pressButton(overlay, QStringLiteral("Convertir")); });
    ASSERT_TRUE(waitUntil([] {
        return newestToast().startsWith(QStringLiteral("Venta ")) &&
               newestToast().endsWith(QStringLiteral(" creada desde la cotización"));
    })) << newestToast().toStdString();
    // A separate wait, because the tile may change later than the toast appears.
    ASSERT_TRUE(waitUntil([&] {
        return page->recentCard()->statusOf(quote.reference) == QStringLiteral("Vendida");
    }));
    // Ten in stock less the four quoted leaves 6.
    EXPECT_DOUBLE_EQ(company.productValue(QStringLiteral("A1"), QStringLiteral("stock")).toDouble(),
                     6);
    const Row stored = storedQuote(company.db(), quote.reference);
    EXPECT_EQ(stored.value(QStringLiteral("status")).toString(), QStringLiteral("converted"));
    // Follows the sale_id stored on the quote, which checks the link between the two rows and not
    // just that some sale exists.
    const Rows sales =
        company.db().rawQuery(QStringLiteral("SELECT total, note FROM sales WHERE id = ?"),
                              {stored.value(QStringLiteral("sale_id"))});
    ASSERT_EQ(sales.size(), 1);
    // 4 at the quoted L 18 is L 72; the list price would have given L 80.
    EXPECT_DOUBLE_EQ(sales.first().value(QStringLiteral("total")).toDouble(), 72);
    EXPECT_EQ(page->recentCard()->openText(), QString());
    // Once sold, the quote can still be printed, sent or deleted, but the choice to convert it is
    // gone.
    EXPECT_EQ(choicesOf(quote.reference), (QStringList{QStringLiteral("Imprimir la cotización"),
                                                       QStringLiteral("Enviar por WhatsApp"),
                                                       QStringLiteral("Eliminar la cotización")}));
}

TEST_F(QuotesPageTest, AConversionRefusedLeavesTheQuoteOpen) {
    addProduct(QStringLiteral("A1"), QStringLiteral("Arroz"), 20, 10);
    const Quote quote = addQuote(QStringLiteral("A1"), 1, 20);
    showPage();
    // Converted meanwhile on another register: the page's copy still reads open.
    QuoteRepository().convertToSale(quote, std::nullopt, QString());
    choose(quote.reference, QStringLiteral("El cliente aceptó: convertir en venta"),
           [](AppModalOverlay* overlay) { pressButton(overlay, QStringLiteral("Convertir")); });
    EXPECT_TRUE(waitUntil([] {
        return newestToast().startsWith(QStringLiteral("No se pudo convertir: "));
    })) << newestToast().toStdString();
    // The one sale is that of the first conversion, so the refused attempt added none.
    EXPECT_EQ(count(QStringLiteral("sales")), 1);
}

TEST_P(QuotesPageOnBoth, DeletingAsksFirstAndLeavesTheSaleOfAConvertedQuote) {
    addProduct(QStringLiteral("A1"), QStringLiteral("Arroz"), 20, 10);
    const Quote kept = addQuote(QStringLiteral("A1"), 1, 20);
    const Quote sold = addQuote(QStringLiteral("A1"), 2, 20);
    // Takes two of the ten in stock. The check at the end expects 8, so deleting the quote must
    // not give them back.
    QuoteRepository().convertToSale(sold, std::nullopt, QString());
    showPage();
    // The first round closes the confirmation without accepting, and both quotes must still be
    // listed.
    choose(sold.reference, QStringLiteral("Eliminar la cotización"), [](AppModalOverlay* overlay) {
        static_cast<AppDialog*>(overlay)->closeButton()->click();
    });
    EXPECT_EQ(page->recentCard()->references().size(), 2);
    choose(sold.reference, QStringLiteral("Eliminar la cotización"),
           [](AppModalOverlay* overlay) { pressButton(overlay, QStringLiteral("Eliminar")); });
    ASSERT_TRUE(toastSays(QStringLiteral("Cotización eliminada")));
    ASSERT_TRUE(waitUntil([&] { return page->recentCard()->references().size() == 1; }));
    EXPECT_EQ(page->recentCard()->references(), QStringList{kept.reference});
    // The lines go with their quote: of the two stored, only that of the kept quote remains.
    EXPECT_EQ(count(QStringLiteral("quote_items")), 1);
    EXPECT_EQ(count(QStringLiteral("sales")), 1);
    EXPECT_DOUBLE_EQ(company.productValue(QStringLiteral("A1"), QStringLiteral("stock")).toDouble(),
                     8);
}

TEST_F(QuotesPageTest, ANewCustomerIsCreatedAndChosenAndABlankNameCreatesNone) {
    showPage();
    // Counted first because the table is not empty to begin with: the default customer is already
    // there.
    const qint64 before = count(QStringLiteral("customers"));
    QString refusal;
    whenDialogOpens([&refusal](AppModalOverlay* overlay) {
        auto* name = overlay->findChild<QLineEdit*>(QStringLiteral("customerName"));
        QTest::keyClicks(name, QStringLiteral("   "));
        pressButton(overlay, QStringLiteral("Guardar cliente"));
        // Reads the error only if the dialog is still open. Had it closed on a blank name, the
        // text would stay empty and the check below would fail.
        refusal = overlay->isVisible() ? qobject_cast<AppInput*>(name->parentWidget())->errorText()
                                       : QString();
        // The refused save leaves the dialog open, so it is closed here to let the click that
        // opened it return.
        static_cast<AppDialog*>(overlay)->closeButton()->click();
    });
    QTest::mouseClick(rowActionWithTip(page, QStringLiteral("Registrar cliente nuevo")),
                      Qt::LeftButton);
    EXPECT_EQ(refusal, QStringLiteral("Escribí el nombre.")) << "the dialog stays open and says why";
    EXPECT_EQ(count(QStringLiteral("customers")), before);

    // Typed with spaces around the name to check that they are trimmed: the toast and the customer
    // box both show "Pedro Paz".
    whenDialogOpens([](AppModalOverlay* overlay) {
        QTest::keyClicks(overlay->findChild<QLineEdit*>(QStringLiteral("customerName")),
                         QStringLiteral("  Pedro Paz "));
        QTest::keyClicks(overlay->findChild<QLineEdit*>(QStringLiteral("customerPhone")),
                         QStringLiteral("9876-5432"));
        pressButton(overlay, QStringLiteral("Guardar cliente"));
    });
    QTest::mouseClick(rowActionWithTip(page, QStringLiteral("Registrar cliente nuevo")),
                      Qt::LeftButton);
    EXPECT_TRUE(toastSays(QStringLiteral("Cliente \"Pedro Paz\" creado")));
    EXPECT_EQ(count(QStringLiteral("customers")), before + 1);
    EXPECT_EQ(page->editor()->customerBox()->currentText(), QStringLiteral("Pedro Paz"));
    // Checked before the phone is read, as the editor may have no customer chosen.
    ASSERT_TRUE(page->editor()->customer());
    EXPECT_EQ(page->editor()->customer()->phone, QStringLiteral("9876-5432"));
}

TEST_F(QuotesPageTest, AFailedLoadSaysSoAndKeepsWhatWasShown) {
    addProduct(QStringLiteral("A1"), QStringLiteral("Arroz"), 20);
    const Quote quote = addQuote(QStringLiteral("A1"), 1, 20);
    showPage();
    // Dropping the tables after the page has loaded makes the next load fail while the card still
    // holds a quote.
    company.db().execute(QStringLiteral("DROP TABLE quote_items"));
    company.db().execute(QStringLiteral("DROP TABLE quotes"));
    page->load();
    // Waits for the failed load to end. Loading must be over and the busy bar hidden on this path
    // too, and the tile from the first load must remain.
    EXPECT_TRUE(waitUntil([this] { return !page->loading(); }));
    EXPECT_TRUE(waitUntil([] { return !newestToast().isEmpty(); }));
    EXPECT_FALSE(page->busyBar()->isVisible());
    EXPECT_EQ(page->recentCard()->references(), QStringList{quote.reference});
}

// Gives the TEST_P tests their two executors. It also covers the one further down, as googletest
// accepts an instantiation before or after the tests it applies to.
INSTANTIATE_ON_BOTH_EXECUTORS(QuotesPageOnBoth);

namespace {

// The cell of the calendar's grid that shows `day` of the month on screen.
QModelIndex cellOfDay(QTableView* grid, int day) {
    const QAbstractItemModel* model = grid->model();
    // Row 0 holds the names of the days; the first and last weeks may show
    // days of the months around, which a day from 8 to 21 never is.
    for (int row = 1; row < model->rowCount(); ++row)
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex cell = model->index(row, column);
            // toInt() gives 0 for a text that is not a number, so such a cell never matches a day.
            if (model->data(cell).toInt() == day)
                return cell;
        }
    // An invalid index when no cell shows the day; visualRect() turns it into an empty rectangle.
    return {};
}

}  // namespace

TEST_P(QuotesPageOnBoth, TheValidityIsChosenByMouseAndByKeyboardAndSaved) {
    addProduct(QStringLiteral("A1"), QStringLiteral("Arroz"), 20);
    showPage();
    // A click picks the day, a double click takes it.
    whenDialogOpens([](AppModalOverlay* overlay) {
        auto* grid = overlay->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
        ASSERT_NE(grid, nullptr);
        const QRect cell = grid->visualRect(cellOfDay(grid, 12));
        // Mouse events go to the viewport, where an item view receives them, and visualRect()
        // gives its positions in the viewport's coordinates.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        // Checked between the two clicks: the single one has moved the selection, but the dialog
        // is still open for the double one.
        EXPECT_EQ(overlay->findChild<QCalendarWidget*>()->selectedDate(), QDate(2026, 3, 12));
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    });
    QTest::mouseClick(page->editor()->validityButton(), Qt::LeftButton);
    EXPECT_EQ(page->editor()->validityButton()->text(), QStringLiteral("12/03/2026"));

    // The arrows move from the day shown (the 12th) and Enter takes it.
    whenDialogOpens([](AppModalOverlay* overlay) {
        auto* grid = overlay->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
        ASSERT_NE(grid, nullptr);
        EXPECT_TRUE(grid->hasFocus()) << "the keys reach the calendar without a click";
        // Down moves a week and Right a day: 12 plus 7 plus 1 is the 20th. Starting again from the
        // proposed 20th would end on the 28th.
        QTest::keyClick(grid, Qt::Key_Down);
        QTest::keyClick(grid, Qt::Key_Right);
        EXPECT_EQ(overlay->findChild<QCalendarWidget*>()->selectedDate(), QDate(2026, 3, 20));
        QTest::keyClick(grid, Qt::Key_Return);
    });
    QTest::mouseClick(page->editor()->validityButton(), Qt::LeftButton);
    EXPECT_EQ(page->editor()->validityButton()->text(), QStringLiteral("20/03/2026"));

    pickLines({{QStringLiteral("A1"), QStringLiteral("1"), QStringLiteral("20")}});
    QTest::mouseClick(page->editor()->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([this] { return !page->quotes().isEmpty(); }));
    // The keyboard's choice replaced the mouse's 12 March, and it is the one that is saved.
    EXPECT_EQ(storedQuote(company.db(), firstReference(page))
                  .value(QStringLiteral("valid_until"))
                  .toString(),
              QStringLiteral("2026-03-20"));
}

TEST_F(QuotesPageTest, OnTheTwentyEighthOfDecemberADayOfJanuaryIsChosenWithAClick) {
    clock.set(QDateTime(QDate(2026, 12, 28), QTime(9, 0)));
    showPage();
    whenDialogOpens([](AppModalOverlay* overlay) {
        auto* calendar = overlay->findChild<QCalendarWidget*>();
        // 28 December plus fifteen days is 12 January, so the calendar already shows January and
        // the 20th can be clicked without changing the month.
        EXPECT_EQ(calendar->selectedDate(), QDate(2027, 1, 12));
        auto* grid = overlay->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(cellOfDay(grid, 20)).center());
        EXPECT_EQ(calendar->selectedDate(), QDate(2027, 1, 20));
        // After a single click the action button takes the day, the other way besides a double
        // click or Enter.
        static_cast<AppDialog*>(overlay)->actionButton()->click();
    });
    QTest::mouseClick(page->editor()->validityButton(), Qt::LeftButton);
    EXPECT_EQ(page->editor()->validityButton()->text(), QStringLiteral("20/01/2027"));
}
