/*
 * Checks what the cash desk page tells about past registers: the history, the differences per
 * cashier and the daily close with its printed text. Most cases write rows straight into the
 * database, sign in, and then call showOn(), which sets the clock before the page loads, because
 * the day of the close is taken from it. Expected texts are compared whole, so wording, sign and
 * spacing count. The plain TEST cases call the cell and text functions without a page.
 */
#include "caja_fixture.h"

#include "core/date_time_text.h"
#include "core/money.h"
#include "data/settings/pos_settings.h"
#include "db/app_exec.h"
#include "support/fixed_clock.h"
#include "support/ui_helpers.h"
#include "ui/caja/caja_daily_close_card.h"
#include "ui/caja/caja_daily_close_text.h"
#include "ui/caja/caja_diffs_card.h"
#include "ui/caja/caja_history_card.h"
#include "ui/caja/caja_page.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/shared/layout/app_stat_card.h"
#include "ui/shared/text/app_label.h"

#include <QCalendarWidget>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

const QDate kDay(2026, 3, 11);  // a Wednesday

QString iso(const QDateTime& moment) {
    return DateTimeText::isoLocal(moment);
}

// A closed register of `cajero` opened on the moment.
void addClosed(AppDb& db, const QString& cajero, double difference,
               const QDateTime& opened = QDateTime(kDay, QTime(8, 0)), double counted = 100) {
    // The expected cash is worked back from the other two, so that counted − expected gives the
    // difference: a count of 100 with −20 stores 120 expected.
    db.insert("cash_registers", {{"user_name", cajero},
                                 {"opened_at", iso(opened)},
                                 {"closed_at", iso(opened.addSecs(8 * 3600))},
                                 {"opening_cash", 100.0},
                                 {"status", "closed"},
                                 {"expected_cash", counted - difference},
                                 {"counted_cash", counted},
                                 {"difference", difference}});
}

// Writes the sale row alone, past the sales engine, so no payment row or register comes with it. A
// moment in voidedAt makes it a voided sale. The reference is built from the total, as V-300 for
// 300, so give different totals to sales that must be told apart.
void addSale(AppDb& db, double total, const QDateTime& date, const QString& voidedAt = {}) {
    db.insert("sales", {{"reference", QString("V-" + QString::number(total))},
                        {"date", iso(date)},
                        {"total", total},
                        {"paid", total},
                        {"status", "paid"},
                        {"voided_at", voidedAt}});
}

// Reads the display text from the model, so the row need not be scrolled into view.
QString cellText(AppDataListView* list, int row, int column) {
    return list->model()->data(list->model()->index(row, column), Qt::DisplayRole).toString();
}

QStringList headers(AppDataListView* list) {
    QStringList found;
    for (int c = 0; c < list->model()->columnCount(); ++c)
        found << list->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    return found;
}

// Finds a line of the daily close by its object name, which carries the label. A missing line
// gives a text that no amount equals, so the comparison fails with a readable message instead of a
// crash on null.
QString amountOf(QWidget* card, const QString& label) {
    QWidget* line = card->findChild<QWidget*>("dcLine:" + label);
    if (!line)
        return "<no line>";
    return line->findChild<AppLabel*>("amount")->text();
}

}  // namespace

class CajaLookBack : public CajaTest {
protected:
    // The clock has to be set first, since the page takes its day and the word "Hoy" from it while
    // loading.
    CajaPage* showOn(const QDateTime& now, int width = 1366) {
        clock_.set(now);
        showCaja(width);
        settleLayouts();
        return page;
    }

    FixedClock clock_{QDateTime(kDay, QTime(8, 0))};
};

// The history and the differences card judge small amounts differently. In the history −0.004 is
// still a red shortage, while the differences card lets amounts below about a cent pass as exact.
TEST(CajaExactness, HistoryAndDifferencesDrawTheToleranceWhereItBelongs) {
    const QChar minus(0x2212);
    struct Case {
        double difference;
        QString text;
        AppColorRole ink;
    };
    // The sign and the colour come from the raw difference and the digits from the rounded one,
    // which is how −0.004 becomes a red −L 0.00.
    for (const Case& c : {Case{0, "Cuadró", AppColorRole::success},
                          Case{-0.004, QString(minus) + "L 0.00", AppColorRole::danger},
                          Case{5, "+L 5.00", AppColorRole::warning},
                          Case{-20, QString(minus) + "L 20.00", AppColorRole::danger}}) {
        const AppCell cell = CajaHistoryCard::differenceCell(c.difference);
        EXPECT_EQ(cell.text, c.text) << c.difference;
        EXPECT_EQ(cell.ink.role, c.ink) << c.difference;
    }
    // These two values lie on either side of the tolerance for the net: −0.0085 still squares,
    // −0.009 is shown and rounds to a cent. The shortage and surplus columns are a little wider
    // and still show a dash at 0.009.
    EXPECT_EQ(CajaDiffsCard::netCell(-0.0085).text, "Cuadra");
    EXPECT_EQ(CajaDiffsCard::netCell(-0.009).text, QString(minus) + "L 0.01");
    EXPECT_EQ(CajaDiffsCard::netCell(15).text, "+L 15.00");
    EXPECT_EQ(CajaDiffsCard::amountCell(0.009, 1, AppColorRole::danger).text, "\u2014");
    // The second argument is the number of closes behind the amount and sets the subtitle, plural
    // here and "en 1 cierre" for one.
    const AppCell twice = CajaDiffsCard::amountCell(20, 2, AppColorRole::danger);
    EXPECT_EQ(twice.text, "L 20.00");
    EXPECT_EQ(twice.subtitle, "en 2 cierres");
}

TEST_F(CajaLookBack, HistoryAndDifferencesOfThreeCloses) {
    // Ana gets registers 1 to 3 and Beto register 4; the row order and the cut clicked at the end
    // depend on this order of inserts.
    for (double d : {-20.0, 5.0, -0.005})
        addClosed(company.db(), "Ana", d);
    addClosed(company.db(), "Beto", -0.004);
    signInAdmin();
    showOn(QDateTime(kDay, QTime(18, 0)));
    ASSERT_TRUE(page->historyCard()->list());
    AppDataListView* history = page->historyCard()->list();
    // Looks at the first six headers because the list ends with one more column for the print
    // button.
    EXPECT_EQ(headers(history).mid(0, 6),
              QStringList({"Fecha", "Apertura", "Cierre", "Efectivo esperado", "Efectivo contado",
                           "Diferencia"}));
    EXPECT_EQ(cellText(history, 0, 0), "11/03/2026 · Beto") << "highest id first";
    EXPECT_EQ(cellText(history, 0, 5), QString(QChar(0x2212)) + "L 0.00");

    ASSERT_TRUE(page->diffsCard());
    AppDataListView* diffs = page->diffsCard()->list();
    EXPECT_EQ(cellText(diffs, 0, 0), "Ana");
    // Of −20, +5 and −0.005 the last counts as exact, so one of three closes is exact and the
    // other two are one shortage and one surplus.
    EXPECT_EQ(cellText(diffs, 0, 1), "3  ·  1 exactos");
    const CashierDiff ana = page->diffsCard()->list()->rows().first();
    EXPECT_EQ(
        CajaDiffsCard::amountCell(ana.shortage, ana.shortCloses, AppColorRole::danger).subtitle,
        "en 1 cierre");
    EXPECT_EQ(
        CajaDiffsCard::amountCell(ana.surplus, ana.surplusCloses, AppColorRole::warning).subtitle,
        "en 1 cierre");
    EXPECT_EQ(cellText(diffs, 1, 1), "1  ·  1 exactos") << "−0.004 counts as exact";
    EXPECT_TRUE(page->diffsCard()->anyShort());

    // A tap on a history row issues that register's Z cut.
    QTableView* table = history->table();
    // visualRect() answers in viewport coordinates, so the click has to go to the viewport and not
    // to the table. Row 1 is register 3, as register 4 stands first.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualRect(table->model()->index(1, 0)).center());
    // The fixture writes down the path of the cut instead of opening it, and the file name carries
    // the register's id.
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(QFileInfo(opened.first()).fileName().startsWith("Corte_Z_3"))
        << opened.first().toStdString();
}

TEST_F(CajaLookBack, ALoneSmallShortageKeepsTheHeadingTeal) {
    // Under the cent of tolerance, so the shortage column shows a dash and the card does not count
    // Ana as short.
    addClosed(company.db(), "Ana", -0.009);
    signInAdmin();
    showOn(QDateTime(kDay, QTime(18, 0)));
    ASSERT_TRUE(page->diffsCard());
    EXPECT_FALSE(page->diffsCard()->anyShort());
    EXPECT_EQ(cellText(page->diffsCard()->list(), 0, 2), "\u2014");
    EXPECT_TRUE(textsOnPage().contains("Nadie acumula faltantes. Así se trabaja."));
}

TEST_F(CajaLookBack, ABlindCashierSeesFourHistoryColumnsAndNoDifferences) {
    // A clear shortage is on file, so the missing differences card below comes from the blind
    // close and not from a lack of data.
    addClosed(company.db(), "Ana", -20);
    PosSettings::blindClose = true;
    signInCashier({});
    showOn(QDateTime(kDay, QTime(18, 0)));
    EXPECT_EQ(page->diffsCard(), nullptr);
    EXPECT_EQ(page->dailyCloseCard(), nullptr);
    ASSERT_TRUE(page->historyCard()->list());
    EXPECT_EQ(headers(page->historyCard()->list()).mid(0, 4),
              QStringList({"Fecha", "Apertura", "Cierre", "Efectivo contado"}));
    EXPECT_EQ(page->historyCard()->list()->model()->columnCount(), 5) << "four and the print slot";
}

TEST_F(CajaLookBack, NoClosedRegisterShowsTheEmptyHistoryOnly) {
    signInAdmin();
    showOn(QDateTime(kDay, QTime(18, 0)));
    // Without rows the history card is there but builds no list, so list() must be tested for null
    // before use.
    EXPECT_EQ(page->historyCard()->list(), nullptr);
    EXPECT_EQ(page->diffsCard(), nullptr);
    const QStringList texts = textsOnPage();
    EXPECT_TRUE(texts.contains("Aún no hay cajas cerradas"));
    EXPECT_TRUE(texts.contains("Ese día no hubo movimiento"));
}

TEST_F(CajaLookBack, DailyCloseCases) {
    signInAdmin();
    // +5 and −5 add up to an exact close.
    addClosed(company.db(), "Ana", 5, QDateTime(kDay, QTime(7, 0)));
    addClosed(company.db(), "Beto", -5, QDateTime(kDay, QTime(9, 0)));
    addSale(company.db(), 300, QDateTime(kDay, QTime(10, 0)));
    // The voided sale must stay out of both the count and the sum: with it the tile would say 2
    // ventas.
    addSale(company.db(), 999, QDateTime(kDay, QTime(11, 0)), iso(QDateTime(kDay, QTime(12, 0))));
    // Refers to sale 1, the sale of 300 inserted first. 300 − 50 gives the L 250.00 looked for at
    // the end.
    company.db().insert("returns", {{"reference", "D-1"},
                                    {"date", iso(QDateTime(kDay, QTime(13, 0)))},
                                    {"sale_id", qint64(1)},
                                    {"total", 50.0}});
    showOn(QDateTime(kDay, QTime(18, 0)));
    CajaDailyCloseCard* card = page->dailyCloseCard();
    ASSERT_TRUE(card);
    // The label is part of the check, as the line is looked up under the wording for a day that
    // adds up to zero.
    EXPECT_EQ(amountOf(card, "Cuadró exacto"), "L 0.00");
    // A narrow tile breaks its caption over two lines.
    EXPECT_EQ(
        card->findChild<AppStatCard*>("tile:Vendido")->captionLabel()->text().replace('\n', ' '),
        "1 venta · L 50.00 devuelto")
        << "the voided sale is not sold";
    EXPECT_EQ(amountOf(card, "Pagos a proveedores en efectivo"), "L 0.00");
    const QStringList texts = textsOnPage();
    EXPECT_TRUE(texts.contains("Hoy, miércoles 11 de marzo  ·  2 cajas"));
    EXPECT_TRUE(texts.contains("L 250.00")) << "sold net of the return";
}

TEST_F(CajaLookBack, SalesWithoutARegisterWarnAndTheTextSaysSo) {
    signInAdmin();
    addSale(company.db(), 120, QDateTime(kDay, QTime(10, 0)));
    // A cash payment with no register to belong to; it still has to appear in the daily close, as
    // money going out.
    company.db().insert("purchase_payments", {{"purchase_id", qint64(1)},
                                              {"date", iso(QDateTime(kDay, QTime(11, 0)))},
                                              {"method", "Efectivo"},
                                              {"amount", 40.0}});
    showOn(QDateTime(kDay, QTime(18, 0)));
    CajaDailyCloseCard* card = page->dailyCloseCard();
    ASSERT_TRUE(card);
    EXPECT_TRUE(card->findChild<QWidget*>("notAllClosed"));
    EXPECT_EQ(amountOf(card, "Pagos a proveedores en efectivo"), "\u2212 L 40.00");

    QString shown;
    // The handler closes the sheet through its own button, which lets the click on "Imprimir"
    // below return with the text already in shown.
    whenDialogOpens([&](AppModalOverlay* dialog) {
        shown = dialog->findChild<QLabel*>("sheetText")->property("plainText").toString();
        buttonWithText(dialog, "Cerrar")->click();
    });
    buttonWithText(card, "Imprimir")->click();
    EXPECT_TRUE(shown.split('\n').contains("(hay cajas sin cerrar)"));
}

TEST_F(CajaLookBack, PickingTheDayBeforeYesterdaySurvivesAReload) {
    signInAdmin();
    // Two days before Wednesday 11 March is Monday the 9th, the day the heading must name after
    // the reload.
    addClosed(company.db(), "Ana", 0, QDateTime(kDay.addDays(-2), QTime(8, 0)));
    showOn(QDateTime(kDay, QTime(18, 0)));
    whenDialogOpens([](AppModalOverlay* dialog) {
        dialog->findChild<QCalendarWidget*>()->setSelectedDate(kDay.addDays(-2));
        buttonWithText(dialog, "Elegir")->click();
    });
    buttonWithText(page->dailyCloseCard(), "Elegir día")->click();
    settleLayouts();
    // Loads the page anew; a day kept in the card alone would fall back to today here.
    revisit();
    EXPECT_EQ(page->state().closeDay().date(), kDay.addDays(-2));
    EXPECT_TRUE(textsOnPage().contains("lunes 9 de marzo  ·  1 caja"));
}

TEST_F(CajaLookBack, TheChosenDayStaysPastMidnight) {
    signInAdmin();
    addSale(company.db(), 10, QDateTime(kDay, QTime(23, 0)));
    showOn(QDateTime(kDay, QTime(23, 59)));
    // Two minutes later it is Thursday the 12th, yet the page must stay on the 11th that was being
    // closed.
    clock_.set(QDateTime(kDay.addDays(1), QTime(0, 1)));
    revisit();
    EXPECT_EQ(page->state().closeDay().date(), kDay);
    // contains() compares whole texts, so a heading that still began with "Hoy, " would not match.
    EXPECT_TRUE(textsOnPage().contains("miércoles 11 de marzo  ·  0 cajas"))
        << "yesterday's close, no longer today";
}

TEST_F(CajaLookBack, InnerWidthsSwitchTheLayouts) {
    signInAdmin();
    addSale(company.db(), 10, QDateTime(kDay, QTime(10, 0)));
    showOn(QDateTime(kDay, QTime(18, 0)));
    CajaDailyCloseCard* card = page->dailyCloseCard();
    ASSERT_TRUE(card);
    // Taken out of the page so that no parent layout overrides the widths set below. The test owns
    // the card from here on and deletes it at the end.
    card->setParent(nullptr);
    card->show();
    struct Case {
        int inner;
        int tiles;
        bool side;
    };
    // The pairs sit on both sides of each limit: four tiles a row above 900, two from 420 and one
    // below that, with the detail beside the tiles above 760.
    for (const Case& c : {Case{900, 2, true}, Case{901, 4, true}, Case{760, 2, false},
                          Case{761, 2, true}, Case{420, 2, false}, Case{419, 1, false}}) {
        // The limits apply to the width inside the padding, so both sides are added: the card is
        // 900 plus twice kPadding wide for the first case.
        card->resize(c.inner + 2 * CajaDailyCloseCard::kPadding, 600);
        EXPECT_EQ(card->tilesPerRowNow(), c.tiles) << c.inner;
        EXPECT_EQ(card->detailSideBySideNow(), c.side) << c.inner;
    }
    delete card;
}

TEST(DailyCloseText, TheTwentyFourLinesOfADay) {
    // The sums agree with each other: 1,000 − 50 = 950 net, and 500 + 600 + 30 − 40 − 50 − 20 =
    // 1,020 expected, which a count of 1,015 misses by 5. Card, transfer, cheque and credit stay
    // out of the expected cash, as do the expenses of 60 in the last line.
    DailyClose day;
    day.day = QDateTime(kDay, QTime(0, 0));
    day.sales = {1000, 4, 50};
    day.refundsCash = 50;
    day.cashReceived = 600;
    day.cardReceived = 200;
    day.transferReceived = 100;
    day.chequeReceived = 25;
    day.creditPending = 75;
    day.openingTotal = 500;
    day.incomeCash = 30;
    day.supplierCashOut = 40;
    day.expensesCash = 20;
    day.expensesTotal = 60;
    day.countedTotal = 1015;
    day.differenceTotal = -5;
    // Keeps the remark about registers still open out of the text, which would shift the lines
    // after it.
    day.allClosed = true;
    const QStringList expected{"CIERRE GENERAL",
                               "11/03/2026",
                               "",
                               "Ventas: 4",
                               "Vendido: L 1,000.00",
                               "Devoluciones: L 50.00",
                               "Neto: L 950.00",
                               "",
                               "Efectivo: L 600.00",
                               "Tarjeta: L 200.00",
                               "Transferencia: L 100.00",
                               "Cheque: L 25.00",
                               "Credito: L 75.00",
                               "",
                               "Fondos de cambio: L 500.00",
                               "Otros ingresos: L 30.00",
                               "Pagos a proveedor: L 40.00",
                               "Devoluciones en efectivo: L 50.00",
                               "Gastos de caja: L 20.00",
                               "",
                               "EFECTIVO ESPERADO: L 1,020.00",
                               "Contado: L 1,015.00",
                               "Diferencia: " + Money::format(-5),
                               "",
                               "Gastos del libro: L 60.00"};
    const QStringList lines = dailyCloseText(day).split('\n');
    // Must stop the test on a mismatch, because at() in the loop below needs both lists to be
    // equally long.
    ASSERT_EQ(lines.size(), expected.size());
    for (int i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines.at(i), expected.at(i)) << "line " << i + 1;

    // Lines for cheques and returns are left out when their amounts are zero. Both return amounts
    // have to be cleared, since "Devoluciones" also begins the line for cash refunds.
    day.chequeReceived = 0;
    day.sales.returned = 0;
    day.refundsCash = 0;
    const QStringList without = dailyCloseText(day).split('\n');
    EXPECT_FALSE(without.join('|').contains("Cheque"));
    EXPECT_FALSE(without.join('|').contains("Devoluciones"));
}
