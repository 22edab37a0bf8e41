/*
 * Checks the sales and purchases books at two levels. The view tests hand made-up rows and totals
 * to a ReportBookView and read back its cards, cells, note and button, with a counter in place of
 * the export. The export tests go through the page and a real database: they seed it, open a
 * book's tab, click its export button, wait for the toast and read the saved CSV through BookSave.
 * Rows and totals reach the view separately, so several tests make them differ to show which one a
 * figure comes from.
 */
#include "reports_page_fixture.h"

#include "core/csv_text.h"
#include "core/money.h"
#include "data/company/database_task.h"
#include "data/models/product.h"
#include "data/report_export.h"
#include "data/reports/report_repository.h"
#include "data/sales/sale_repository.h"
#include "data/settings/business_repository.h"
#include "db/app_exec.h"
#include "support/ui_helpers.h"
#include "support/wait_until.h"
#include "ui/reports/report_book_export.h"
#include "ui/reports/report_book_view.h"
#include "ui/reports/report_painted_table.h"
#include "ui/reports/reports_page.h"
#include "ui/shared/feedback/app_toast.h"
#include "ui/shared/inputs/file_chooser.h"
#include "ui/shared/layout/app_empty_state.h"
#include "ui/shared/text/app_label.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

namespace {

// A document whose total already includes 15% tax: 115 gives a tax of 15 and a base of 100. Dates
// run from 1 to 9 March, as the number modulo 9 is added to the first, so number 10 falls on 2
// March. A credit document starts with nothing paid, any other status with all of it.
BookRow document(int number, double total, const QString& status = QStringLiteral("paid")) {
    BookRow row;
    row.date = QDateTime(QDate(2026, 3, 1).addDays(number % 9), QTime(9, 0));
    row.reference = QStringLiteral("V-%1").arg(number, 5, 10, QLatin1Char('0'));
    row.party = QStringLiteral("Consumidor final");
    row.status = status;
    row.total = total;
    // The tax is rounded to cents first and the base is what remains, so the two add up to the
    // total again.
    row.tax = Money::roundCents(total * 15 / 115);
    row.taxed = total - row.tax;
    row.paid = status == QStringLiteral("credit") ? 0 : total;
    return row;
}

// Joins a subtitle to its cell's text with a slash, so one string per column covers both, as in
// "Ferretería López/RTN 08011999123456".
QStringList textsOf(const QList<AppCell>& cells) {
    QStringList texts;
    for (const AppCell& cell : cells)
        texts << (cell.subtitle.isEmpty() ? cell.text : cell.text + u'/' + cell.subtitle);
    return texts;
}

// A view without the note gives an empty string, so the same comparison covers both the long and
// the short books.
QString noteOf(QWidget* view) {
    auto* note = view->findChild<AppLabel*>(QStringLiteral("bookMore"));
    return note ? note->fullText() : QString();
}

// The save dialog answered with a file in a folder of the test's own.
class BookSave {
public:
    // The answer has no extension while saved() reads libro.csv, so the tests also rely on the
    // export adding ".csv" to the chosen name.
    BookSave() {
        FileChooser::answerForTesting([this](const QString& title) {
            askedTitle = title;
            return folder.filePath(QStringLiteral("libro"));
        });
    }
    // The answer captures this object, so it must be withdrawn before the object goes away.
    ~BookSave() { FileChooser::answerForTesting({}); }

    // Gives an empty array when there is no file to open, which is how a test sees that nothing
    // was saved.
    QByteArray saved() const {
        QFile file(folder.filePath(QStringLiteral("libro.csv")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir folder;
    // Stays empty until the save dialog is asked for, so it also tells whether an export got that
    // far.
    QString askedTitle;
};

// Clicks `button` and waits for the toast it brings; its text.
QString toastAfterClicking(QWidget* button) {
    // Remembers the toasts already up, because one left by an earlier click could carry the same
    // text and be taken for the new one.
    const QList<ToastHost*> before = AppToast::live();
    // The click lands 14 pixels from the left edge at half the height, rather than at the centre,
    // where QTest clicks by default.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(14, button->height() / 2));
    const bool shown = waitUntil([&before] {
        const QList<ToastHost*> now = AppToast::live();
        return !now.isEmpty() && !before.contains(now.last());
    });
    // A timeout gives a text that matches no expected toast, so the caller's comparison fails with
    // a readable message.
    return shown ? newestToast() : QStringLiteral("(no toast)");
}

}  // namespace

// Shows the view alone in a host window, with no page or database behind it. The export callback
// does nothing but count, and the count runs on through a whole test, over every view that test
// shows.
class ReportBookViewTest : public ::testing::Test {
protected:
    ReportBookViewTest() { applyKitTheme(false); }
    ~ReportBookViewTest() override { closeAllWindows(); }

    ReportBookView* show(const BookTotals& totals, const QList<BookRow>& rows, bool sales = true) {
        auto* view = new ReportBookView(totals, rows, sales, [this] { ++exports; });
        showHost(view, 1366, 1200);
        settleLayouts();
        return view;
    }

    int exports = 0;
};

TEST_F(ReportBookViewTest, ALongBookDrawsItsFirst300RowsAndCountsEveryDocument) {
    // The load stops one row past the drawing limit, and that extra row is the sign that there is
    // more. A book of 350 holds 301 and draws 300 with the note; one of exactly 300 draws them all
    // without it.
    const struct {
        int documents;
        int held;  // the load holds one more than it draws
        int drawn;
        bool note;
    } cases[] = {
        {350, 301, 300, true}, {301, 301, 300, true}, {300, 300, 300, false}, {2, 2, 2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.documents);
        QList<BookRow> rows;
        for (int i = 0; i < c.held; ++i)
            rows << document(i, 115);
        BookTotals totals;
        // The totals are built from the document count and not from the rows held. For 350
        // documents the base is 35,000 and the tax 5,250, so a card that summed the 301 rows would
        // show 30,100 and fail.
        totals.documents = c.documents;
        totals.total = 115.0 * c.documents;
        totals.tax = 15.0 * c.documents;
        totals.taxed = 100.0 * c.documents;
        ReportBookView* view = show(totals, rows);
        ASSERT_NE(view->rows(), nullptr);
        EXPECT_EQ(view->rows()->rowCount(), c.drawn);
        EXPECT_EQ(noteOf(view),
                  c.note ? QStringLiteral("Mostrando los primeros 300 documentos del rango.")
                         : QString());
        const QStringList figures = statCardFigures(view);
        EXPECT_EQ(figures.value(0),
                  QStringLiteral("Documentos, Facturas emitidas: ") + QString::number(c.documents));
        EXPECT_EQ(figures.value(1),
                  QStringLiteral("Gravado, Base sin ISV: ") + Money::format(totals.taxed));
        EXPECT_EQ(figures.value(3),
                  QStringLiteral("ISV cobrado, Todo pagado: ") + Money::format(totals.tax));
        const QString bar = visibleTexts(view->findChild<QWidget*>(QStringLiteral("bookTotals")));
        EXPECT_EQ(bar, QStringLiteral("Totales del período\nGravado\n") +
                           Money::format(totals.taxed) + QStringLiteral("\nExento\nL 0.00\nISV\n") +
                           Money::format(totals.tax) + QStringLiteral("\nTotal\n") +
                           Money::format(totals.total));
        EXPECT_TRUE(view->exportButton()->isEnabled());
        // Closes this case's window before the next one is shown.
        closeAllWindows();
    }
}

TEST_F(ReportBookViewTest, EachDocumentShowsItsStatePartyAndBreakdown) {
    // The breakdown comes from the helper: 1,150 holds 150 of tax and a base of 1,000. Paying 500
    // of it does not alter the cells, since they show the document's amounts and its status.
    BookRow credit = document(1, 1150, QStringLiteral("credit"));
    credit.paid = 500;
    credit.party = QStringLiteral("Ferretería López");
    credit.rtn = QStringLiteral("08011999123456");
    BookRow voided = document(2, 0);
    voided.voided = true;
    voided.status = BookRow::kVoided;
    voided.tax = 0;
    voided.taxed = 0;
    voided.voidReason = QStringLiteral("cobrada dos veces");
    BookRow exempt = document(3, 45);
    // The helper splits any total into base and tax, so for an exempt document both are cleared
    // and the whole 45 moves to the exempt amount.
    exempt.tax = 0;
    exempt.taxed = 0;
    exempt.exempt = 45;
    const struct {
        BookRow row;
        QStringList texts;
        AppColorRole pill;
    } cases[] = {
        {credit,
         {"02/03/2026", "V-00001", "Ferretería López/RTN 08011999123456", "L 1,000.00", "—",
          "L 150.00", "L 1,150.00", "Crédito"},
         AppColorRole::warning},
        {voided,
         {"03/03/2026", "V-00002", "Consumidor final", "L 0.00", "—", "—", "L 0.00", "Anulada"},
         AppColorRole::danger},
        {exempt,
         {"04/03/2026", "V-00003", "Consumidor final", "L 0.00", "L 45.00", "—", "L 45.00",
          "Pagada"},
         AppColorRole::teal},
    };
    for (const auto& c : cases) {
        // The status text is the last cell and differs in each case, so it serves to name the case
        // in a failure.
        SCOPED_TRACE(c.texts.last().toStdString());
        const QList<AppCell> cells = ReportBookView::cells(c.row);
        // A zero is written in two ways: exempt and tax show a dash, while base and total show "L
        // 0.00".
        EXPECT_EQ(textsOf(cells), c.texts);
        EXPECT_TRUE(cells.last().pill);
        EXPECT_EQ(cells.last().ink.role, c.pill);
        // Column 4 is the exempt amount. Its dash is muted, and a real amount takes the normal
        // text colour.
        EXPECT_EQ(cells[4].ink.role, c.row.exempt > 0 ? AppColorRole::text : AppColorRole::muted);
    }
}

TEST_F(ReportBookViewTest, WhatIsStillOwedIsTheLastCardsCaption) {
    // The caption changes at one cent: 0.01 is still owed, while 0.009, the kind of remainder that
    // floating-point sums leave, counts as paid.
    const struct {
        double pending;
        const char* caption;
    } cases[] = {{650, "Pendiente: L 650.00"},
                 {0.01, "Pendiente: L 0.01"},
                 {0.009, "Todo pagado"},
                 {0, "Todo pagado"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        BookRow row = document(1, 1150, QStringLiteral("credit"));
        // Keeps the row in step with the totals: a pending 650 means 500 paid of the 1,150.
        row.paid = 1150 - c.pending;
        BookTotals totals;
        totals.documents = 1;
        totals.total = 1150;
        totals.tax = 150;
        totals.taxed = 1000;
        totals.pending = c.pending;
        ReportBookView* view = show(totals, {row});
        // Each card is read as "label, caption: figure", so a pending caption brings a second
        // colon, as in "ISV cobrado, Pendiente: L 650.00: L 150.00".
        EXPECT_EQ(statCardFigures(view).value(3), QStringLiteral("ISV cobrado, ") +
                                                      QString::fromUtf8(c.caption) +
                                                      QStringLiteral(": L 150.00"));
        closeAllWindows();
    }
}

TEST_F(ReportBookViewTest, AnEmptyBookShowsZerosAndCannotBeExported) {
    // Both books are tried because their wording differs, and so does the fourth card: tax for
    // sales, the total for purchases.
    for (const bool sales : {true, false}) {
        SCOPED_TRACE(sales);
        ReportBookView* view = show({}, {}, sales);
        EXPECT_EQ(
            statCardFigures(view),
            (QStringList{
                sales ? "Documentos, Facturas emitidas: 0" : "Documentos, Compras registradas: 0",
                "Gravado, Base sin ISV: L 0.00", "Exento, Sin impuesto: L 0.00",
                sales ? "ISV cobrado, Todo pagado: L 0.00" : "Total, Todo pagado: L 0.00"}));
        const QString texts = visibleTexts(view->findChild<AppEmptyState*>());
        EXPECT_EQ(texts, sales ? "Sin ventas en el rango\nElegí otro período."
                               : "Sin compras en el rango\nElegí otro período.");
        EXPECT_TRUE(visibleTexts(view).contains(sales ? "Libro de ventas" : "Libro de compras"));
        // With no rows neither the table nor the totals bar is built, so code that asks the view
        // for rows() must allow for null.
        EXPECT_EQ(view->rows(), nullptr);
        EXPECT_EQ(view->findChild<QWidget*>(QStringLiteral("bookTotals")), nullptr);
        EXPECT_FALSE(view->exportButton()->isEnabled());
        // A disabled button swallows the click, so the callback must not run and the counter stays
        // at zero.
        QTest::mouseClick(view->exportButton(), Qt::LeftButton);
        EXPECT_EQ(exports, 0);
        closeAllWindows();
    }
}

TEST_F(ReportBookViewTest, ThePurchasesBookNamesTheSupplierAndItsTotal) {
    // The tax is left unset and the base equals the total, so the ISV cell shows a dash and the
    // whole 188 appears as taxed.
    BookRow purchase;
    purchase.date = QDateTime(QDate(2026, 3, 10), QTime(16, 0));
    purchase.reference = QStringLiteral("C-1");
    purchase.party = QStringLiteral("Distribuidora");
    purchase.status = QStringLiteral("paid");
    purchase.total = 188;
    purchase.taxed = 188;
    purchase.paid = 188;
    BookTotals totals;
    totals.documents = 1;
    totals.total = 188;
    totals.taxed = 188;
    ReportBookView* view = show(totals, {purchase}, false);
    const QString texts = visibleTexts(view);
    EXPECT_TRUE(
        texts.contains("Libro de compras\nUna línea por compra, en orden de fecha.\n"
                       "Fecha\nDocumento\nProveedor\nGravado\nExento\nISV\nTotal\nEstado"))
        << texts.toStdString();
    // The fourth card of a purchases book carries the total, where a sales book has the tax
    // collected.
    EXPECT_EQ(statCardFigures(view).value(3), "Total, Todo pagado: L 188.00");
    EXPECT_EQ(textsOf(view->rows()->cellsAt(0)),
              (QStringList{"10/03/2026", "C-1", "Distribuidora", "L 188.00", "—", "—", "L 188.00",
                           "Pagada"}));
}

TEST_F(ReportBookViewTest, TheButtonWaitsWhileTheBookIsExported) {
    ReportBookView* view = show({1}, {document(1, 115)});
    QPushButton* button = view->exportButton();
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(exports, 1);
    // The callback here starts no export, so the test itself plays the owner's part: it reports
    // the start and the end through setExporting, and the button follows in both its state and its
    // text.
    view->setExporting(true);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(button->text(), "Exportando…");
    view->setExporting(false);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(button->text(), "Exportar para el contador");
}

// Runs the export against each executor the page fixture is parameterised with. BookSave is a
// member, so the save dialog is answered from before the test body starts until after it ends.
class ReportBookExportOnBoth : public ReportsPageOnBoth {
protected:
    QByteArray exported(const QString& tab) {
        clickTab(tab);
        auto* view = qobject_cast<ReportBookView*>(page->view());
        EXPECT_NE(view, nullptr);
        // An ASSERT cannot be used in a function that returns a value, so the null view is
        // reported above and then left here by hand.
        if (!view)
            return {};
        // The file is read after the toast has come up, since the click itself returns before the
        // export is done.
        EXPECT_EQ(toastAfterClicking(view->exportButton()).toStdString(), "Informe guardado.");
        return save.saved();
    }

    BookSave save;
};

// The file is the whole book as the accountant's export writes it, and its
// totals line is what the cards say.
TEST_P(ReportBookExportOnBoth, TheSavedBookIsTheWholeBookAndItsTotalsAreTheCards) {
    seedDay();
    seedPurchase();
    // Gives the business a known name and RTN, because both are passed to the expected export text
    // below.
    company.db().update(QStringLiteral("business"),
                        {{QStringLiteral("name"), QStringLiteral("Pulpería Ana")},
                         {QStringLiteral("rtn"), QStringLiteral("08019001234567")}},
                        QStringLiteral("id = 1"));
    showPage();
    // The range is taken from the page, so the expected book covers the same days as the one the
    // page exports.
    const QDateTime from = page->state().fromTs();
    const QDateTime to = page->state().toTs();
    const ReportRepository reports(&company.db());
    for (const bool sales : {true, false}) {
        SCOPED_TRACE(sales);
        // Reads the book straight from the repository, without the view, so rows lost or added on
        // the way to the file show up in the comparison.
        const QList<BookRow> book =
            sales ? reports.salesBook(from, to) : reports.purchasesBook(from, to);
        const QByteArray file =
            exported(sales ? QStringLiteral("libro_ventas") : QStringLiteral("libro_compras"));
        EXPECT_EQ(save.askedTitle, "Guardar para el contador");
        EXPECT_EQ(FileChooser::lastSuggestedName(),
                  sales ? "libro_de_ventas_2026-03-01_a_2026-03-10.csv"
                        : "libro_de_compras_2026-03-01_a_2026-03-10.csv");
        // Compares the bytes as a whole, so encoding, line ends, order and heading count as well
        // as the amounts.
        EXPECT_EQ(
            file,
            CsvText::fileBytes(ReportExport::book(
                book, from.date(), QStringLiteral("Pulpería Ana"), QStringLiteral("08019001234567"),
                sales ? QStringLiteral("Libro de ventas") : QStringLiteral("Libro de compras"),
                to.date())));
        EXPECT_EQ(book.size(), sales ? 4 : 1);
        // Trimming drops the final line break; without that, the last piece of the split would be
        // empty instead of the totals line.
        const QStringList totalsLine =
            QString::fromUtf8(file).trimmed().split(u'\n').last().split(u';');
        ASSERT_EQ(totalsLine.size(), 10) << file.toStdString();
        EXPECT_EQ(totalsLine[0], "TOTALES");
        // Turns a field of the totals line into the text a card shows. Fields count from zero: 4
        // is the base, 5 the exempt amount, 6 the tax and 8 the total, so "7000.00" in field 4
        // becomes "L 7,000.00".
        const auto money = [&totalsLine](int field) {
            return Money::format(totalsLine[field].toDouble());
        };
        // Ties the cards to the file by taking their amounts from its totals line. The pending L
        // 360.00 is written out, as it comes from the sales that seedDay makes.
        EXPECT_EQ(
            statCardFigures(page->view()),
            (QStringList{(sales ? QStringLiteral("Documentos, Facturas emitidas: ")
                                : QStringLiteral("Documentos, Compras registradas: ")) +
                             QString::number(book.size()),
                         QStringLiteral("Gravado, Base sin ISV: ") + money(4),
                         QStringLiteral("Exento, Sin impuesto: ") + money(5),
                         sales ? QStringLiteral("ISV cobrado, Pendiente: L 360.00: ") + money(6)
                               : QStringLiteral("Total, Todo pagado: ") + money(8)}));
    }
}

// A parameterised suite runs no tests until it is instantiated, so removing this would drop the
// comparison above.
INSTANTIATE_ON_BOTH_EXECUTORS(ReportBookExportOnBoth);

// Export tests that need no parameter. Each test gets a BookSave of its own, and with it an empty
// folder.
class ReportBookExportTest : public ReportsPageTest {
protected:
    BookSave save;
};

TEST_F(ReportBookExportTest, ABookOf350SalesDraws300AndSavesAll350) {
    // A price of 23 includes the tax: 20 of base and 3 of ISV. Over 350 sales that makes 7,000 and
    // 1,050, or 8,050 in all, which are the figures expected in the cards, the totals bar and the
    // file.
    const qint64 id = company.addProduct(QStringLiteral("A"), QStringLiteral("Agua"), 23, 1000);
    SaleItem item;
    item.productId = id;
    item.code = QStringLiteral("A");
    item.name = QStringLiteral("Agua");
    item.qty = 1;
    item.price = 23;
    const SaleRepository sales(&company.db());
    // Each call records a separate sale of one unit, so the book gets 350 documents and not one
    // long one.
    for (int i = 0; i < 350; ++i)
        sales.create(std::nullopt, {item});
    showPage();
    clickTab(QStringLiteral("libro_ventas"));
    auto* view = qobject_cast<ReportBookView*>(page->view());
    ASSERT_NE(view, nullptr);
    // The table stops at 300 rows while the cards below count 350, so the cards cannot be summing
    // what is drawn.
    EXPECT_EQ(view->rows()->rowCount(), 300);
    EXPECT_EQ(noteOf(view), "Mostrando los primeros 300 documentos del rango.");
    EXPECT_EQ(figureOf("Documentos"), "Documentos, Facturas emitidas: 350");
    EXPECT_EQ(figureOf("Gravado"), "Gravado, Base sin ISV: L 7,000.00");
    EXPECT_EQ(figureOf("ISV cobrado"), "ISV cobrado, Todo pagado: L 1,050.00");
    EXPECT_TRUE(visibleTexts(view->findChild<QWidget*>(QStringLiteral("bookTotals")))
                    .endsWith("Total\nL 8,050.00"));
    click(view->exportButton());
    ASSERT_TRUE(waitUntil([] { return newestToast() == "Informe guardado."; }));
    const QString file = QString::fromUtf8(save.saved());
    // Title, business, period, an empty line and the heading; then a line a
    // document; an empty line and the totals.
    EXPECT_EQ(file.count(QStringLiteral(";23.00;Pagada\n")), 350);
    // The file's totals must cover all 350 sales; the 300 drawn would give a total of 6900.00.
    EXPECT_TRUE(file.endsWith("TOTALES;;;;7000.00;0.00;1050.00;0.00;8050.00;0 anuladas\n"))
        << file.right(200).toStdString();
}

TEST_F(ReportBookExportTest, AFailureToReadTheBusinessOrTheBookSaysSoAndSavesNothing) {
    seedDay();
    showPage();
    // Breaks the export at two points: without "business" the heading has no source, without
    // "sales" the book itself cannot be read.
    for (const char* table : {"business", "sales"}) {
        SCOPED_TRACE(table);
        const QString name = QString::fromLatin1(table);
        // Renaming the table makes any query on it fail while its rows are kept, so the rename at
        // the end of the loop restores everything. arg() fills both places marked %1 with the same
        // name.
        company.db().execute(QStringLiteral("ALTER TABLE %1 RENAME TO %1_gone").arg(name));
        clickTab(QStringLiteral("libro_ventas"));
        const QString toast =
            toastAfterClicking(qobject_cast<ReportBookView*>(page->view())->exportButton());
        EXPECT_TRUE(toast.startsWith("No se pudo guardar: ")) << toast.toStdString();
        // Something must follow the prefix, so the user gets a reason and not just the bare
        // statement of failure.
        EXPECT_GT(toast.size(), QStringLiteral("No se pudo guardar: ").size());
        // The save dialog was never asked for: reading comes before choosing a file, so a failed
        // read bothers nobody for a name.
        EXPECT_TRUE(save.askedTitle.isEmpty());
        EXPECT_TRUE(save.saved().isEmpty());
        // The toast may come up before the export has wound down. Waiting until it is idle keeps
        // the table from returning under a running export, and the next pass from starting while
        // this one is busy.
        EXPECT_TRUE(waitUntil([this] { return !page->bookExports().busy(); }));
        company.db().execute(QStringLiteral("ALTER TABLE %1_gone RENAME TO %1").arg(name));
    }
}

// A year's book takes a while to read and write: the page keeps answering.
TEST_F(ReportBookExportTest, ThePageKeepsRunningWhileALargeBookIsExported) {
    seedDay();
    showPage();
    // Slows the export by 800 ms and then does the real work, so there is time to look at the page
    // in between and the saved text is still genuine.
    page->setBookRoutineForTesting(
        [](AppExec& db, bool sales, const QDateTime& from, const QDateTime& to) {
            QThread::msleep(800);
            return ReportBookExport::text(db, sales, from, to);
        });
    clickTab(QStringLiteral("libro_ventas"));
    QPushButton* button = qobject_cast<ReportBookView*>(page->view())->exportButton();
    int ticks = 0;
    QTimer tick;
    // The timer fires on the UI thread and so counts just while that thread is free. At 20 ms, 800
    // ms leaves room for about 40 ticks; asking for 10 allows for a slow machine, while a blocked
    // thread would give almost none.
    QObject::connect(&tick, &QTimer::timeout, [&ticks] { ++ticks; });
    tick.start(20);
    click(button);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(button->text(), "Exportando…");
    // Another period chosen while the file is written draws the tab anew: its
    // button still waits, and the file keeps the name of the days it holds.
    clickChip(ReportRange::mesPasado);
    // The new period brings a new view, so the button has to be fetched again; the earlier pointer
    // belongs to the view that was replaced.
    button = qobject_cast<ReportBookView*>(page->view())->exportButton();
    EXPECT_FALSE(button->isEnabled());
    ASSERT_TRUE(waitUntil([] { return newestToast() == "Informe guardado."; }));
    EXPECT_GE(ticks, 10) << "the UI thread kept running while the book was read";
    EXPECT_FALSE(page->bookExports().busy());
    // The text shows that the wait is over, while the button stays disabled for another reason:
    // the period now on screen has no documents.
    EXPECT_EQ(button->text(), "Exportar para el contador");
    EXPECT_FALSE(button->isEnabled()) << "February's book is empty";
    // The name holds the March days of the exported book, although the page has moved on to
    // February.
    EXPECT_EQ(FileChooser::lastSuggestedName(), "libro_de_ventas_2026-03-01_a_2026-03-10.csv");
    // The first three bytes are the UTF-8 byte order mark, which must come before the title.
    EXPECT_TRUE(
        save.saved().startsWith("\xEF\xBB\xBF"
                                "Libro de ventas\n"));
}
