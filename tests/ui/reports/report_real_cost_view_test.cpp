/*
 * Checks the real cost report, which spreads freight and lost units over the units left to sell
 * and compares the result with the price without ISV. Some tests call the static cells() and
 * figures() with hand-made rows and need no widget. Others show a whole view and read its painted
 * table, alert and cards. The last one seeds a day and a purchase and reads the table through the
 * reports page.
 */
#include "reports_page_fixture.h"

#include "support/ui_helpers.h"
#include "ui/reports/report_painted_table.h"
#include "ui/reports/report_real_cost_view.h"
#include "ui/reports/reports_page.h"
#include "ui/shared/layout/app_empty_state.h"
#include "ui/shared/layout/app_notice_box.h"
#include "ui/shared/text/app_label.h"

namespace {

// Bought 10 for 600 on the invoice, 700 landed with the freight; 2 lost.
// At ISV 15 a price of 115 is 100 without it: 40 % on the invoice cost,
// 12.5 % once the 8 left carry the 700.
RealCostRow landedRow(const QString& name = QStringLiteral("Aceite")) {
    RealCostRow row;
    row.code = name.left(3).toUpper();
    row.name = name;
    row.price = 115;
    row.boughtUnits = 10;
    row.invoiceTotal = 600;
    row.landedTotal = 700;
    row.lostUnits = 2;
    return row;
}

// Sold at 100 exempt, bought 10 for 600, landed at `landed`, none lost.
RealCostRow exemptRow(const QString& name, double landed, double lost = 0) {
    // With a price of 100, no ISV to take out and 10 units bought, the real margin in percent is
    // 100 − landed / 10 while nothing is lost. A landed total of 970 therefore gives 3 %, which
    // lets the tests pick a margin by choosing `landed`.
    RealCostRow row;
    row.code = name;
    row.name = name;
    row.price = 100;
    row.exempt = true;
    row.boughtUnits = 10;
    row.invoiceTotal = 600;
    row.landedTotal = landed;
    row.lostUnits = lost;
    return row;
}

// A percentage, not a fraction: a taxed price is divided by 1.15 to get the amount without ISV.
constexpr double kRate = 15;

}  // namespace

class ReportRealCostViewTest : public ::testing::Test {
protected:
    ReportRealCostViewTest() { applyKitTheme(false); }
    // Closes what the test has shown, so no window stays open into the next test.
    ~ReportRealCostViewTest() override { closeAllWindows(); }

    ReportRealCostView* show(const QList<RealCostRow>& rows) {
        auto* view = new ReportRealCostView(rows, kRate);
        showHost(view, 1366, 1000);
        settleLayouts();
        return view;
    }
};

TEST_F(ReportRealCostViewTest, ARowShowsWhatTheProductCostsAndReallyLeaves) {
    const QList<AppCell> cells = ReportRealCostView::cells(landedRow(), kRate);
    ASSERT_EQ(cells.size(), 6);
    EXPECT_EQ(cells[0].text, "Aceite");
    EXPECT_EQ(cells[0].subtitle, "10 comprados  ·  2 se perdieron");
    EXPECT_EQ(cells[0].subtitleInk.role, AppColorRole::warning);
    // The three costs are per unit: 600 / 10 = 60.00 on the invoice, 700 / 10 = 70.00 landed, and
    // 700 / (10 − 2) = 87.50 once the lost units are taken out of the divisor.
    EXPECT_EQ(cells[1].text, "L 60.00");
    EXPECT_TRUE(cells[1].struck) << "the freight made the invoice cost untrue";
    EXPECT_EQ(cells[2].text, "L 70.00");
    EXPECT_FALSE(cells[2].struck);
    EXPECT_EQ(cells[3].text, "L 87.50");
    EXPECT_TRUE(cells[3].bold);
    EXPECT_EQ(cells[4].text, "L 115.00");
    // The margin is measured on the price without ISV: 115 / 1.15 = 100, less 87.50 leaves 12.50,
    // which is 12.5 % of 100. Using the full 115 would give 27.50.
    EXPECT_EQ(cells[5].text, "L 12.50  (12.5%)");
    EXPECT_EQ(cells[5].subtitle, "creías 40.0%");
    EXPECT_EQ(cells[5].ink.role, AppColorRole::teal);
}

TEST_F(ReportRealCostViewTest, TheMarginItSeemedToLeaveShowsOnlyBeyondOnePoint) {
    // The invoice cost of 60 suggests 40 %. Landed at 610 the real margin is 39 %, exactly one
    // point less, and no note appears; at 611 it is 38.9 % and the note does. The struck invoice
    // cost has no such tolerance and already shows at 610.
    const struct {
        double landed;
        const char* below;
    } cases[] = {{600, ""}, {610, ""}, {611, "creías 40.0%"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.landed);
        const QList<AppCell> cells =
            ReportRealCostView::cells(exemptRow(QStringLiteral("Sal"), c.landed), kRate);
        EXPECT_EQ(cells[5].subtitle, QString::fromUtf8(c.below));
        EXPECT_EQ(cells[1].struck, c.landed > 600);
    }
}

TEST_F(ReportRealCostViewTest, OnlyUnitsReallyLostMakeALossLine) {
    // A loss of 0.00005 units reads as none, so a tiny remainder left by floating-point sums does
    // not raise a warning. Half a unit does count and prints with two decimals.
    const struct {
        double lost;
        const char* line;
        AppColorRole ink;
    } cases[] = {{0, "10 comprados", AppColorRole::muted},
                 {0.00005, "10 comprados", AppColorRole::muted},
                 {0.5, "10 comprados  ·  0.50 se perdieron", AppColorRole::warning}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lost);
        const AppCell product =
            ReportRealCostView::cells(exemptRow(QStringLiteral("Sal"), 600, c.lost), kRate)[0];
        EXPECT_EQ(product.subtitle, QString::fromUtf8(c.line));
        EXPECT_EQ(product.subtitleInk.role, c.ink);
    }
}

TEST_F(ReportRealCostViewTest, WhatLosesMoneyComesFirstThenTheThinThenTheRest) {
    // The input is deliberately out of order. The real margins are 30, −10, 20, 3 and −30 %, and
    // the view has to sort them from worst to best.
    const QList<RealCostRow> rows = {
        exemptRow(QStringLiteral("Sano 30"), 700),  // 30 %
        exemptRow(QStringLiteral("Pierde"), 1100),  // costs 110, sold at 100
        exemptRow(QStringLiteral("Sano 20"), 800),  // 20 %
        exemptRow(QStringLiteral("Delgado"), 970),  // 3 %
        exemptRow(QStringLiteral("Pierde más"), 1300),
    };
    ReportRealCostView* view = show(rows);
    ReportPaintedTable* table = view->rows();
    ASSERT_NE(table, nullptr);
    QStringList names;
    QList<AppColorRole> inks;
    // Reads names and margin inks by the same index, so the two expectations below also pair each
    // colour with its product: −30 and −10 % in danger, 3 % in warning, 20 and 30 % in teal.
    for (int i = 0; i < table->rowCount(); ++i) {
        names << table->cellsAt(i)[0].text;
        inks << table->cellsAt(i)[5].ink.role;
    }
    EXPECT_EQ(names.join(u',').toStdString(), "Pierde más,Pierde,Delgado,Sano 20,Sano 30");
    EXPECT_EQ(inks,
              (QList<AppColorRole>{AppColorRole::danger, AppColorRole::danger,
                                   AppColorRole::warning, AppColorRole::teal, AppColorRole::teal}));
    // Row 1 is the second losing product and is tinted; row 2 is the thin margin, which gets the
    // warning ink but no tint.
    EXPECT_TRUE(table->rowAt(1).tint.has_value());
    EXPECT_FALSE(table->rowAt(2).tint.has_value());
    auto* alert = view->findChild<AppNoticeBox*>(QStringLiteral("losingAlert"));
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(alert->textLabel()->fullText().startsWith(
        "2 producto(s) se están vendiendo por debajo de lo que cuestan."));
    // Freight is landed less invoice, summed over the rows: 100 + 500 + 200 + 370 + 700 =
    // 1,870.00. The number of losing products matches the 2 in the alert.
    EXPECT_EQ(statCardFigures(view).join(u'\n').toStdString(),
              "Vendiendo con pérdida, Subiles el precio o dejá de traerlos: 2\n"
              "Flete del período, Repartido en el costo de cada producto: L 1,870.00\n"
              "Se perdió de la mercadería, Lo pagan las unidades que quedaron: L 0.00");
}

TEST_F(ReportRealCostViewTest, FreightAndLossesAddUpOverEveryProduct) {
    // A row with nothing bought has no unit cost, as the division would be by zero. It must add
    // nothing to the totals although it has lost units.
    RealCostRow none = exemptRow(QStringLiteral("Nada"), 0, 0);
    none.boughtUnits = 0;
    none.invoiceTotal = 0;
    none.lostUnits = 3;  // lost units with none bought weigh nothing
    const RealCostFigures figures = ReportRealCostView::figures(
        {landedRow(), exemptRow(QStringLiteral("Sal"), 600, 1), none}, kRate);
    EXPECT_EQ(figures.losing, 0);
    EXPECT_DOUBLE_EQ(figures.freight, 100);
    // Lost units are valued at the landed cost per unit bought, 70 and 60, and not at the real
    // cost of 87.50, which already carries the loss. The total is 200.
    EXPECT_DOUBLE_EQ(figures.lostValue, 2 * 70 + 1 * 60);
}

TEST_F(ReportRealCostViewTest, WithoutFreightOrLossesTheCardsSaySo) {
    ReportRealCostView* view = show({exemptRow(QStringLiteral("Sal"), 600)});
    // The alert is left out entirely when no product loses money, rather than shown with a count
    // of 0.
    EXPECT_EQ(view->findChild<AppNoticeBox*>(QStringLiteral("losingAlert")), nullptr);
    EXPECT_EQ(statCardFigures(view).join(u'\n').toStdString(),
              "Vendiendo con pérdida, Ninguno por debajo del costo: 0\n"
              "Flete del período, No anotaste flete en las compras: L 0.00\n"
              "Se perdió de la mercadería, Lo pagan las unidades que quedaron: L 0.00");
    // With landed equal to invoice both columns read the same, so there is no outdated cost to
    // strike through.
    const QList<AppCell> cells = view->rows()->cellsAt(0);
    EXPECT_FALSE(cells[1].struck);
    EXPECT_EQ(cells[1].text, cells[2].text);
    EXPECT_TRUE(visibleTexts(view).contains(
        "Qué cuesta de verdad\nEl costo real reparte el flete y la merma entre las unidades que "
        "quedaron para vender. Lo que pierde plata va primero.\nProducto\nFactura\nPuesto\nReal\n"
        "Lo vendés a\nDeja de verdad"));
}

TEST_F(ReportRealCostViewTest, NoPurchasesShowOnlyTheEmptyState) {
    ReportRealCostView* view = show({});
    EXPECT_TRUE(statCardFigures(view).isEmpty());
    // rows() is null when there are no purchases, so a caller has to check it before using the
    // table.
    EXPECT_EQ(view->rows(), nullptr);
    EXPECT_EQ(visibleTexts(view),
              "Costo real\nNo hubo compras en el período\nEl costo real se calcula sobre lo que "
              "compraste: elegí un período con compras.");
}

class ReportRealCostPageTest : public ReportsPageTest {};

TEST_F(ReportRealCostPageTest, TheTabShowsThePeriodsPurchasesAtTheBusinessRate) {
    seedDay();
    // Both seeds run before the page is shown. Product A sells at 115, which is 100 without ISV;
    // less a cost of 115 that leaves −15, or −15 %. Product B is exempt: 25 − 50 = −25, or −100 %
    // of its price. B is the larger loss and so comes first.
    seedPurchase();
    showPage();
    clickTab(QStringLiteral("costo_real"));
    auto* view = qobject_cast<ReportRealCostView*>(page->view());
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->rows(), nullptr);
    QStringList lines;
    for (int i = 0; i < view->rows()->rowCount(); ++i) {
        QStringList texts;
        for (const AppCell& cell : view->rows()->cellsAt(i))
            texts << cell.text;
        lines << texts.join(QStringLiteral(" | "));
    }
    // A cost 115 with ISV 15 inside, sold at 115: it leaves nothing. B is exempt.
    EXPECT_EQ(lines.join(u'\n').toStdString(),
              "Producto B | L 50.00 | L 50.00 | L 50.00 | L 25.00 | -L 25.00  (-100.0%)\n"
              "Producto A | L 115.00 | L 115.00 | L 115.00 | L 115.00 | -L 15.00  (-15.0%)");
}
