/*
 * Checks the partial (X) and closing (Z) cuts of a register, first as plain rows and then as the
 * PDFs a user gets. The two CajaCuts tests need no window: they fill the structs by hand and
 * compare labels and values. The others drive the page, whose cuts are saved under the fixture's
 * documents folder and handed to its launcher, which notes each path in opened; the tests read the
 * newest file back as text. Blind close and voided sales are followed through the page, the PDFs
 * and the stored register, so that all of them agree.
 */
#include "caja_fixture.h"

#include "auth/auth_service.h"
#include "core/date_time_text.h"
#include "data/cash/register_repository.h"
#include "data/sales/sale_repository.h"
#include "data/settings/pos_settings.h"
#include "invoice/invoice_service.h"
#include "support/fixed_clock.h"
#include "support/pdf_reader.h"
#include "support/ui_helpers.h"
#include "ui/caja/caja_close_card.h"
#include "ui/caja/caja_cuts.h"
#include "ui/caja/caja_daily_close_card.h"
#include "ui/caja/caja_history_card.h"
#include "ui/caja/caja_open_card.h"
#include "ui/caja/caja_page.h"
#include "ui/caja/caja_summary_card.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/layout/app_page_header.h"
#include "ui/shared/lists/app_data_list.h"
#include "ui/shared/text/app_fit_text.h"
#include "ui/shared/text/app_label.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMainWindow>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QDateTime kOpened(QDate(2026, 3, 9), QTime(8, 0));

// A consistent closed register that tests alter one field at a time: 987.50 counted against 1000
// expected gives the difference of -12.50. It has no schedule, reasons or note, so the rows for
// those appear only where a test sets them.
CashRegister closedRegister() {
    CashRegister r;
    r.id = 12;
    r.userName = QStringLiteral("Ana López");
    r.openedAt = kOpened;
    r.closedAt = QDateTime(QDate(2026, 3, 9), QTime(18, 10));
    r.openingCash = 500;
    r.countedCash = 987.5;
    r.expectedCash = 1000;
    r.difference = -12.5;
    r.status = CashRegister::kClosed;
    return r;
}

QStringList labels(const QList<ReportRow>& rows) {
    QStringList texts;
    for (const ReportRow& row : rows)
        texts << row.label;
    return texts;
}

// Returns an empty array when the file can't be opened. A check that some text is absent would
// pass on that, so the callers also look for text that must be there.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// Dividers are rows too, labelled "---", so their place is checked along with the rest. The last
// one stays even when no card or transfer rows follow it.
TEST(CajaCuts, XRowsLeaveOutWhatIsZeroButKeepTheLastDivider) {
    CashRegister open;
    open.id = 3;
    open.userName = QStringLiteral("Ana");
    open.openedAt = kOpened;
    RegisterSummary plain;
    plain.opening = 500;
    plain.cashSales = 250;
    plain.expected = 750;
    plain.salesCount = 2;
    const QDateTime now(QDate(2026, 3, 9), QTime(12, 0));
    const CajaCut x = CajaCuts::xCut(open, plain, false, now);
    EXPECT_EQ(labels(x.rows),
              QStringList({"Cajero", "Ventas", "---", "Efectivo inicial (fondo)",
                           "Ventas en efectivo", "---", "EFECTIVO ESPERADO", "---"}));
    EXPECT_EQ(x.rows.at(1).value, QStringLiteral("2"));
    EXPECT_EQ(x.rows.at(6).value, QStringLiteral("L 750.00"));
    EXPECT_TRUE(x.rows.at(6).strong);
    EXPECT_EQ(x.subtitle, QStringLiteral("Abierta 09/03/2026 08:00"));
    EXPECT_EQ(x.note, QStringLiteral("Corte parcial \u2014 la caja sigue abierta."));
    EXPECT_EQ(x.fileName, QStringLiteral("Corte_X_3_") + QString::number(now.toMSecsSinceEpoch()));

    // Each amount set here brings in one row that was left out above. The total stays at the 750
    // copied from plain and need not balance, since the checks read only the labels and the two
    // payments out, which print with a leading minus.
    RegisterSummary full = plain;
    full.incomeCash = 40;
    full.supplierCashOut = 100;
    full.expensesCash = 30;
    full.cardReceived = 250;
    full.transferReceived = 60;
    const QList<ReportRow> rows = CajaCuts::xCut(open, full, false, now).rows;
    EXPECT_EQ(labels(rows), QStringList({"Cajero", "Ventas", "---", "Efectivo inicial (fondo)",
                                         "Ventas en efectivo", "Otros ingresos",
                                         "Pagos a proveedor", "Gastos", "---", "EFECTIVO ESPERADO",
                                         "---", "Tarjeta (recibido)", "Transferencia (recibido)"}));
    EXPECT_EQ(rows.at(6).value, QStringLiteral("- L 100.00"));
    EXPECT_EQ(rows.at(7).value, QStringLiteral("- L 30.00"));

    // The third argument asks for the blind version: everything after the first divider, from the
    // opening cash to the card and transfer amounts, gives way to a single row without figures.
    const QList<ReportRow> blind = CajaCuts::xCut(open, full, true, now).rows;
    EXPECT_EQ(labels(blind), QStringList({"Cajero", "Ventas", "---", "CONTEO A CIEGAS"}));
    EXPECT_EQ(blind.last().value, QStringLiteral("sin montos"));
    EXPECT_TRUE(blind.last().strong);
}

TEST(CajaCuts, ZResultScheduleAndPostponements) {
    struct Case {
        const char* label;
        std::optional<double> difference;
        QString result;
        QString amount;
    };
    // The sign of the difference picks the label and the amount prints without it, so -12.5
    // becomes "Faltante" with L 12.50. A missing difference reads the same as zero.
    for (const Case& c :
         {Case{"none recorded", std::nullopt, "Cuadró", "L 0.00"},
          Case{"zero", 0.0, "Cuadró", "L 0.00"}, Case{"short", -12.5, "Faltante", "L 12.50"},
          Case{"over", 3.0, "Sobrante", "L 3.00"}}) {
        CashRegister r = closedRegister();
        r.difference = c.difference;
        const QList<ReportRow> rows = CajaCuts::zCut(r, false).rows;
        EXPECT_EQ(rows.last().label, c.result) << c.label;
        EXPECT_EQ(rows.last().value, c.amount) << c.label;
        EXPECT_TRUE(rows.last().strong);
    }

    CashRegister r = closedRegister();
    // Only the opening hour is set. The schedule row needs both hours, and the reason and the
    // postponement wait for it as well, although both already have values here.
    r.horaEsperadaApertura = QStringLiteral("08:00");
    r.motivoApertura = QStringLiteral("Se fue la luz");
    r.vecesPospuesto = 1;
    EXPECT_EQ(labels(CajaCuts::zCut(r, false).rows),
              QStringList({"Cajero", "Abierta", "Cerrada", "---", "Efectivo inicial (fondo)",
                           "Efectivo esperado", "Efectivo contado", "---", "Faltante"}))
        << "one hour alone prints no schedule rows";
    // With the second hour present the four schedule rows appear together between "Cerrada" and
    // the divider, which moves the postponement to index 6, where its singular and plural are
    // checked.
    r.horaEsperadaCierre = QStringLiteral("18:00");
    r.motivoCierre = QStringLiteral("Había clientes");
    CajaCut z = CajaCuts::zCut(r, false);
    EXPECT_EQ(
        labels(z.rows),
        QStringList({"Cajero", "Abierta", "Cerrada", "Horario", "Abrió fuera de hora",
                     "Cerró fuera de hora", "Pospuso el cierre", "---", "Efectivo inicial (fondo)",
                     "Efectivo esperado", "Efectivo contado", "---", "Faltante"}));
    EXPECT_EQ(z.rows.at(3).value, QStringLiteral("08:00 a 18:00"));
    EXPECT_EQ(z.rows.at(6).value, QStringLiteral("1 vez"));
    r.vecesPospuesto = 2;
    EXPECT_EQ(CajaCuts::zCut(r, false).rows.at(6).value, QStringLiteral("2 veces"));
    EXPECT_EQ(z.note, QString()) << "an empty note leaves the foot empty";
    EXPECT_EQ(z.fileName, QStringLiteral("Corte_Z_12"));
    EXPECT_EQ(z.date, *r.closedAt);
    r.note = QStringLiteral("Billete roto");
    EXPECT_EQ(CajaCuts::zCut(r, false).note, QStringLiteral("Nota: Billete roto"));

    // A blind Z cut still prints what was counted, but it ends there: the expected cash and the
    // result row are both gone, since either one would give the other away.
    const QList<ReportRow> blind = CajaCuts::zCut(r, true).rows;
    EXPECT_EQ(blind.last().label, QStringLiteral("Efectivo contado"));
    EXPECT_FALSE(labels(blind).contains(QStringLiteral("Efectivo esperado")));
}

TEST_F(CajaTest, CutsAreSavedAsPdfsAndOpened) {
    FixedClock clock(QDateTime(QDate(2026, 3, 9), QTime(18, 30)));
    signInAdmin();
    RegisterRepository().open(std::nullopt, QStringLiteral("Ana"), 500);
    sell(250, QStringLiteral("Efectivo"));
    showCaja();
    page->printCut();
    // The name of an X cut ends in the time in milliseconds. The clock is frozen, so without this
    // step both cuts would get the same name and the second would replace the first.
    clock.advance(1);
    buttonWithText(page->header(), QStringLiteral("Imprimir corte"))->click();
    ASSERT_EQ(opened.size(), 2);
    EXPECT_NE(opened.at(0), opened.at(1)) << "each X cut gets a file of its own";
    EXPECT_EQ(newestToast(), QStringLiteral("Corte generado y abierto"));
    const QByteArray x = readFile(opened.first());
    // simplified() turns each run of spaces and line breaks into one space, so a label and its
    // value can be matched as one string however far apart they are laid out.
    const QString text = PdfReader::text(x).simplified();
    for (const char* piece : {"CORTE DE CAJA (X)", "Cajero Ana", "Ventas 1",
                              "EFECTIVO ESPERADO L 750.00", "la caja sigue abierta."})
        EXPECT_TRUE(text.contains(QString::fromUtf8(piece))) << piece << "\n" << text.toStdString();

    // The page of the cut, rendered as a viewer would, is 612 x 396 points.
    QTemporaryDir pngs;
    // At 72 dots per inch one pixel is one point, so the size of the image is the size of the
    // page. This needs pdftoppm on the path; it adds a page number to the prefix "x", hence the
    // pattern below, and a single image means a single page.
    QProcess::execute(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"),
                       opened.first(), pngs.filePath(QStringLiteral("x"))});
    const QStringList rendered = QDir(pngs.path()).entryList({QStringLiteral("x*.png")});
    ASSERT_EQ(rendered.size(), 1);
    EXPECT_EQ(QImage(pngs.filePath(rendered.first())).size(), QSize(612, 396));

    CashRegister closed = closedRegister();
    // The name of a Z cut comes from the register's id alone, here Corte_Z_12, so printing again
    // overwrites it. Two X cuts and one Z cut make the three files counted below.
    page->printClosedCut(closed);
    page->printClosedCut(closed);
    ASSERT_EQ(opened.size(), 4);
    EXPECT_EQ(opened.at(2), opened.at(3)) << "a second Z cut replaces the first";
    EXPECT_EQ(QDir(documents.path() + QStringLiteral("/Tavrin/Facturas"))
                  .entryList({QStringLiteral("Corte_*.pdf")})
                  .size(),
              3);
    const QString z = PdfReader::text(readFile(opened.last())).simplified();
    EXPECT_TRUE(z.contains(QStringLiteral("Faltante L 12.50"))) << z.toStdString();
    EXPECT_TRUE(z.contains(QStringLiteral("Caja cerrada")));

    struct Case {
        std::optional<double> difference;
        int pospuesto;
        bool bothHours;
        QStringList shown;
        QStringList absent;
    };
    // The last case has two postponements but only the opening hour, so neither the schedule nor
    // the postponement may reach the page.
    for (const Case& c : {
             Case{0.0,
                  1,
                  true,
                  {"Cuadró L 0.00", "Horario 08:00 a 18:00", "Pospuso el cierre 1 vez"},
                  {"Sobrante", "Faltante"}},
             Case{3.0, 2, true, {"Sobrante L 3.00", "Pospuso el cierre 2 veces"}, {"Cuadró"}},
             Case{std::nullopt, 2, false, {"Cuadró L 0.00"}, {"Horario", "Pospuso"}},
         }) {
        closed.difference = c.difference;
        closed.vecesPospuesto = c.pospuesto;
        closed.horaEsperadaApertura = QStringLiteral("08:00");
        closed.horaEsperadaCierre = c.bothHours ? QStringLiteral("18:00") : QString();
        page->printClosedCut(closed);
        // All the cases write to the same file, so it has to be read before the next one is
        // printed.
        const QString text = PdfReader::text(readFile(opened.last())).simplified();
        for (const QString& piece : c.shown)
            EXPECT_TRUE(text.contains(piece)) << piece.toStdString() << "\n" << text.toStdString();
        for (const QString& piece : c.absent)
            EXPECT_FALSE(text.contains(piece)) << piece.toStdString();
    }
}

TEST_F(CajaTest, WhenNoViewerStartsTheToastSaysWhereTheCutIs) {
    signInAdmin();
    showCaja();
    // The launcher still notes the path before it reports failure, so the toast can be compared
    // with the exact file that was saved.
    launcherOpens = false;
    page->printClosedCut(closedRegister());
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(newestToast(), QStringLiteral("Corte guardado en ") + opened.first() +
                                 QStringLiteral(". No se pudo abrir solo."));

    // Folders can't be created under /proc, so saving itself fails here, unlike the step above,
    // where only opening the file did.
    InvoiceService::instance().useDocumentsRoot(QStringLiteral("/proc/no-such-place"));
    page->printClosedCut(closedRegister());
    EXPECT_TRUE(newestToast().startsWith(QStringLiteral("No se pudo generar el corte: ")))
        << newestToast().toStdString();
}

TEST_F(CajaTest, BlindCloseHidesTheExpectedCashEverywhere) {
    // The setting alone doesn't hide anything: it takes a user who is not an administrator too, as
    // the next test shows with the same setting.
    PosSettings::blindClose = true;
    signInCashier({QStringLiteral("close_register")});
    RegisterRepository().open(std::nullopt, QStringLiteral("Carla"), 1000);
    sell(234.5, QStringLiteral("Efectivo"));
    sell(99, QStringLiteral("Tarjeta"));
    // 1000 at opening plus 234.50 in cash; the card sale of 99 doesn't count towards the cash in
    // the drawer.
    const QString expected = QStringLiteral("1,234.50");
    showCaja();
    ASSERT_TRUE(page->state().isBlind());
    EXPECT_EQ(tileValue(QStringLiteral("CONTEO A CIEGAS")), QStringLiteral("\u2014  \u2014"));
    // In place of an amount the tile gives the number of sales, and the 2 takes in the card sale
    // as well.
    EXPECT_EQ(tileValue(QStringLiteral("Ventas en efectivo")), QStringLiteral("2"));
    EXPECT_EQ(page->closeCard()->panel(), nullptr);
    EXPECT_FALSE(page->summaryCard()->findChild<QWidget*>(QStringLiteral("receipt:Tarjeta")));
    // A count of 1,200 is 34.50 short. Nothing on the page may show that figure, because count and
    // difference together reveal the expected cash.
    typeInto(page->closeCard()->countField(), QStringLiteral("1,200"));
    for (const QString& text : textsOnPage())
        EXPECT_FALSE(text.contains(expected)) << text.toStdString();
    EXPECT_FALSE(textsOnPage().contains(QStringLiteral("L 34.50"))) << "no difference either";

    page->printCut();
    const QString x = PdfReader::text(readFile(opened.last()));
    EXPECT_FALSE(x.contains(expected)) << x.toStdString();
    // Proves that the PDF was read at all, since empty text would also pass the check before it.
    EXPECT_TRUE(x.contains(QStringLiteral("sin montos")));

    page->closeCard()->closeButton()->click();
    EXPECT_EQ(newestToast(), QStringLiteral("Caja cerrada. Se registró tu conteo de L 1,200.00."));
    const CashRegister closed = RegisterRepository().recentClosed().first();
    EXPECT_DOUBLE_EQ(*closed.difference, -34.5) << "the difference is stored all the same";
    page->printClosedCut(closed);
    const QString z = PdfReader::text(readFile(opened.last())).simplified();
    EXPECT_FALSE(z.contains(expected)) << z.toStdString();
    EXPECT_FALSE(z.contains(QStringLiteral("Faltante")));
    EXPECT_TRUE(z.contains(QStringLiteral("Efectivo contado L 1,200.00"))) << z.toStdString();
}

TEST_F(CajaTest, AnAdministratorSeesEveryAmountWithBlindCloseOn) {
    PosSettings::blindClose = true;
    signInAdmin();
    RegisterRepository().open(std::nullopt, QStringLiteral("Ana"), 1000);
    sell(234.5, QStringLiteral("Efectivo"));
    showCaja();
    EXPECT_FALSE(page->state().isBlind());
    EXPECT_EQ(tileValue(QStringLiteral("EFECTIVO ESPERADO")), QStringLiteral("L 1,234.50"));
    ASSERT_TRUE(page->closeCard()->panel());
    page->printCut();
    EXPECT_TRUE(PdfReader::text(readFile(opened.last())).contains(QStringLiteral("1,234.50")));
}

TEST_F(CajaTest, AVoidedCashSaleLeavesTheExpectedCashTheCutsAndTheDaysClose) {
    FixedClock clock(QDateTime(QDate(2026, 3, 9), QTime(9, 0)));
    signInAdmin();
    showCaja();
    typeInto(page->openCard()->floatField(), QStringLiteral("500"));
    page->openCard()->openButton()->click();
    settleLayouts();
    ASSERT_TRUE(page->summaryCard());
    // Two cash sales, of which the 85 is voided, leave 500 + 100 = 600 in the drawer. Had the void
    // been missed, the page would say 685 and count two sales.
    sell(100, QStringLiteral("Efectivo"));
    const Sale handedBack = sell(85, QStringLiteral("Efectivo"));
    SaleRepository().voidSale(QStringLiteral("Se le devolvió el dinero"), *handedBack.id,
                              std::nullopt, QStringLiteral("Admin"));
    clock.advance(60);
    revisit();
    EXPECT_EQ(tileValue(QStringLiteral("Ventas en efectivo")), QStringLiteral("L 100.00"));
    EXPECT_EQ(tileSubLabel(QStringLiteral("Ventas en efectivo")), QStringLiteral("(1)"));
    EXPECT_EQ(tileValue(QStringLiteral("EFECTIVO ESPERADO")), QStringLiteral("L 600.00"));
    // Looks the card up on each call, because a reload may replace it between the checks. Without
    // a card the list is empty and the checks fail instead of crashing.
    const auto dayFigures = [this] {
        CajaDailyCloseCard* card = page->dailyCloseCard();
        QStringList texts;
        if (card)
            for (const char* tile : {"tile:Vendido", "tile:Efectivo esperado"})
                for (const AppFitText* value :
                     card->findChild<QWidget*>(QLatin1String(tile))->findChildren<AppFitText*>())
                    texts << value->text();
        return texts;
    };
    EXPECT_TRUE(dayFigures().contains(QStringLiteral("L 100.00"))) << "sold";
    EXPECT_TRUE(dayFigures().contains(QStringLiteral("L 600.00"))) << "the day's expected cash";

    buttonWithText(page->header(), QStringLiteral("Imprimir corte"))->click();
    ASSERT_EQ(opened.size(), 1);
    const QString x = PdfReader::text(readFile(opened.last())).simplified();
    for (const char* piece :
         {"Ventas 1", "Ventas en efectivo L 100.00", "EFECTIVO ESPERADO L 600.00"})
        EXPECT_TRUE(x.contains(QString::fromUtf8(piece))) << piece << "\n" << x.toStdString();

    // typeInto starts by giving the field the focus, which Qt grants only within the active
    // window.
    QApplication::setActiveWindow(window);
    typeInto(page->closeCard()->countField(), QStringLiteral("600"));
    EXPECT_EQ(page->closeCard()->panelLabel()->text(), QStringLiteral("Cuadra exacto"));
    page->closeCard()->closeButton()->click();
    EXPECT_EQ(newestToast(), QStringLiteral("Caja cerrada sin diferencia"));
    settleLayouts();
    ASSERT_TRUE(page->historyCard()->list());
    QTableView* history = page->historyCard()->list()->table();
    // The table takes its mouse events on the viewport, so the click is aimed there, at the middle
    // of the first cell. Clicking the row prints the Z cut of the register just closed.
    QTest::mouseClick(history->viewport(), Qt::LeftButton, {},
                      history->visualRect(history->model()->index(0, 0)).center());
    ASSERT_EQ(opened.size(), 2);
    const QString z = PdfReader::text(readFile(opened.last())).simplified();
    for (const char* piece :
         {"Efectivo esperado L 600.00", "Efectivo contado L 600.00", "Cuadró L 0.00"})
        EXPECT_TRUE(z.contains(QString::fromUtf8(piece))) << piece << "\n" << z.toStdString();
    EXPECT_TRUE(dayFigures().contains(QStringLiteral("L 600.00")))
        << "the day's close still agrees once the register is closed";
}
