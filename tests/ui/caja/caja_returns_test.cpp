/*
 * Follows a cash refund through the cash desk: the page's tiles, its list of movements, the daily
 * close card and the printed X cut. The shared fixture opens the register by hand, lets ReturnsDay
 * make the sales and the return, and shows the page again. Both tests then check that the refund
 * lowers the expected cash yet stays apart from the expenses. Widgets are found by object name, so
 * renaming one in the page breaks these lookups.
 */
#include "caja_fixture.h"

#include "data/cash/register_repository.h"
#include "support/fixed_clock.h"
#include "support/layout_check.h"
#include "support/pdf_reader.h"
#include "support/returns_day.h"
#include "support/ui_helpers.h"
#include "ui/caja/caja_daily_close_card.h"
#include "ui/caja/caja_open_card.h"
#include "ui/caja/caja_page.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/layout/app_page_header.h"
#include "ui/shared/layout/app_stat_card.h"
#include "ui/shared/text/app_fit_text.h"
#include "ui/shared/text/app_label.h"

#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QTest>

namespace {

// Looks the line up by its object name, "dcLine:" plus the label. A missing line gives a marker
// text, so the comparison fails with a readable message instead of a null pointer.
QString amountOf(QWidget* card, const QString& label) {
    auto* line = card->findChild<QWidget*>("dcLine:" + label);
    return line ? line->findChild<AppLabel*>("amount")->text() : QStringLiteral("<no line>");
}

QString statValue(QWidget* card, const QString& name) {
    auto* tile = card->findChild<AppStatCard*>("tile:" + name);
    if (!tile)
        return QStringLiteral("<no tile>");
    // Returns on the first pass; the marker below is reached when the tile holds no AppFitText.
    for (const AppFitText* fit : tile->findChildren<AppFitText*>())
        return fit->text();
    return QStringLiteral("<no value>");
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Tuesday: a float of 500 typed on the page, then the returns day.
class CajaReturns : public CajaTest {
protected:
    // An ASSERT here leaves this helper but not the test that called it, which is why the first
    // test checks the summary card again.
    void openAndSell() {
        signInAdmin();
        showCaja();
        ASSERT_TRUE(page->openCard());
        typeInto(page->openCard()->floatField(), QStringLiteral("500"));
        QTest::mouseClick(page->openCard()->openButton(), Qt::LeftButton);
        settleLayouts();
        ASSERT_TRUE(page->summaryCard()) << "the register opened";
        day = ReturnsDay::sell();
        clock.advance(600);
        refund = day.returnTheTv();
        // The sales and the return are made without the page, so it is visited again to pick them
        // up.
        revisit();
    }
    FixedClock clock{QDateTime(QDate(2026, 3, 10), QTime(9, 0))};
    ReturnsDay day;
    SaleReturn refund;
};

}  // namespace

TEST_F(CajaReturns, TheRefundIsNamedARefundAndTheDayIsSoldNetOfIt) {
    openAndSell();
    ASSERT_TRUE(page->summaryCard());
    EXPECT_EQ(tileValue(QStringLiteral("Ventas en efectivo")), QStringLiteral("L 2,380.00"));
    EXPECT_EQ(tileValue(QStringLiteral("Devoluciones")), QStringLiteral("L 1,250.00"));
    EXPECT_EQ(tileSubLabel(QStringLiteral("Devoluciones")), QStringLiteral("(1)"));
    EXPECT_EQ(tileValue(QStringLiteral("Gastos")), QStringLiteral("L 0.00"));
    EXPECT_EQ(tileSubLabel(QStringLiteral("Gastos")), QStringLiteral("(0)"));
    // The float plus cash sales less refunds and expenses: 500 + 2,380 - 1,250 - 0 = 1,630.
    EXPECT_EQ(tileValue(QStringLiteral("EFECTIVO ESPERADO")), QStringLiteral("L 1,630.00"))
        << "the refund did leave the drawer";

    // More than one card may carry this name, so the one visible within the page is taken.
    QWidget* movements = nullptr;
    for (QWidget* card : page->findChildren<QWidget*>(QStringLiteral("movementsCard")))
        if (card->isVisibleTo(page))
            movements = card;
    ASSERT_TRUE(movements);
    // Expenses and refunds differ by object name, "movement" against "refund", so a refund listed
    // as an expense would fail here.
    EXPECT_TRUE(movements->findChildren<QWidget*>(QStringLiteral("movement")).isEmpty())
        << "no expense row";
    const QList<QWidget*> refunds = movements->findChildren<QWidget*>(QStringLiteral("refund"));
    ASSERT_EQ(refunds.size(), 1);
    EXPECT_EQ(refunds.first()->findChild<AppLabel*>(QStringLiteral("movementTitle"))->text(),
              QStringLiteral("Devolución ") + day.big.reference);
    EXPECT_TRUE(visibleTexts(refunds.first()).contains(refund.reference));

    // From here on this local hides the fixture's member of the same name, which the reference
    // check above still needed.
    CajaDailyCloseCard* day = page->dailyCloseCard();
    ASSERT_TRUE(day);
    // Net of the return: 2,380 - 1,250 = 1,130. The caption still counts 2 sales, because a return
    // does not undo the sale it belongs to.
    EXPECT_EQ(statValue(day, QStringLiteral("Vendido")), QStringLiteral("L 1,130.00"))
        << "as the dashboard's and the reports' net";
    EXPECT_EQ(day->findChild<AppStatCard*>(QStringLiteral("tile:Vendido"))
                  ->captionLabel()
                  ->text()
                  .replace('\n', ' '),
              QStringLiteral("2 ventas · L 1,250.00 devuelto"));
    // The card writes the minus sign U+2212, while the printed cut below uses a plain hyphen.
    EXPECT_EQ(amountOf(day, QStringLiteral("Devoluciones en efectivo")),
              QStringLiteral("\u2212 L 1,250.00"));
    EXPECT_EQ(amountOf(day, QStringLiteral("Gastos pagados de la caja")), QStringLiteral("L 0.00"));
    EXPECT_EQ(amountOf(day, QStringLiteral("Efectivo que debía quedar")),
              QStringLiteral("L 1,630.00"));

    window->resize(1366, 2000);
    settleLayouts();
    expectFitsAndSave(page, galleryDir() + QStringLiteral("/caja-returns-wide-light.png"));
}

TEST_F(CajaReturns, TheXCutListsTheRefundApartFromTheExpenses) {
    openAndSell();
    buttonWithText(page->header(), QStringLiteral("Imprimir corte"))->click();
    ASSERT_EQ(opened.size(), 1);
    // The path comes from what the page asked to open. Simplifying turns line breaks and runs of
    // spaces into one space, so a label and its amount can be matched as one piece.
    const QString text = PdfReader::text(readFile(opened.first())).simplified();
    for (const char* piece : {"Ventas en efectivo L 2,380.00", "Devoluciones - L 1,250.00",
                              "EFECTIVO ESPERADO L 1,630.00"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(piece))) << piece << "\n" << text.toStdString();
    // With no expenses the printed cut leaves the line out, whereas the page shows its tile with L
    // 0.00.
    EXPECT_FALSE(text.contains(QStringLiteral("Gastos"))) << text.toStdString();
}
