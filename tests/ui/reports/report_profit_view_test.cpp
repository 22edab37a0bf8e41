/*
 * Checks the profit-by-product report: its colours, its limit of a hundred rows, its cards and its
 * empty state, from rows built by hand. The table draws the product rows while the profit card
 * reads the period's summary, so a test that looks at that card must fill both. The page tests
 * then seed real sales, first to check the ranking and then to prove that three tabs show the same
 * profit to the cent.
 */
#include "reports_page_fixture.h"

#include "core/money.h"
#include "data/models/product.h"
#include "data/sales/sale_repository.h"
#include "db/app_exec.h"
#include "report_view_checks.h"
#include "support/ui_helpers.h"
#include "ui/reports/report_data.h"
#include "ui/reports/report_profit_view.h"
#include "ui/reports/reports_page.h"
#include "ui/shared/layout/app_empty_state.h"

#include <memory>

namespace {

// Each row sells a base of 100 for 115 with tax, and the cost follows from the profit. The margin
// is passed separately and needn't agree with it, which lets a test show which of the two decides
// a colour.
ProductProfitRow sold(double profit, double margin, const QString& code = QStringLiteral("A")) {
    ProductProfitRow row;
    row.code = code;
    row.name = QStringLiteral("Producto ") + code;
    row.qty = 2;
    row.base = 100;
    row.revenue = 115;
    row.cost = 100 - profit;
    row.profit = profit;
    row.margin = margin;
    return row;
}

// build() reads data as it stands and replaces the previous view, so fill the rows and the summary
// first and fetch table() again afterwards.
class ReportProfitViewTest : public ::testing::Test {
protected:
    ReportProfitViewTest() { applyKitTheme(false); }

    ReportProfitView* build() {
        view = std::make_unique<ReportProfitView>(data);
        return view.get();
    }

    ReportData data;
    std::unique_ptr<ReportProfitView> view;
};

}  // namespace

TEST_F(ReportProfitViewTest, MarginPillIsTealFromFifteenAndRedOnALoss) {
    // The limit of 15 is tested on the exact margin, not on the text: 14.9 reads "15%" and stays
    // amber. A loss goes by the profit, so -5 is red and tints its row even with a margin of 30. A
    // profit of exactly 0 is no loss.
    const struct {
        double profit;
        double margin;
        const char* pill;
        AppColorRole pillRole;
        AppColorRole profitRole;
        bool tinted;
    } cases[] = {
        {0, 0, "0%", AppColorRole::warning, AppColorRole::teal, false},
        {15, 15, "15%", AppColorRole::teal, AppColorRole::teal, false},
        {14.9, 14.9, "15%", AppColorRole::warning, AppColorRole::teal, false},
        {-5, 30, "30%", AppColorRole::danger, AppColorRole::danger, true},
        {-12.4, -12.4, "-12%", AppColorRole::danger, AppColorRole::danger, true},
    };
    for (const auto& c : cases)
        data.profitByProduct << sold(c.profit, c.margin);
    build();
    // Rows and cases share an index because the view doesn't sort: the profits here go 0, 15,
    // 14.9.
    for (qsizetype i = 0; i < data.profitByProduct.size(); ++i) {
        const auto& c = cases[i];
        const ReportPaintedTable::Cell& pill = view->table()->cellAt(i, 6);
        EXPECT_TRUE(pill.cell.pill);
        EXPECT_EQ(pill.cell.text, QString::fromLatin1(c.pill)) << c.margin;
        EXPECT_EQ(pill.cell.ink.role, c.pillRole) << c.margin;
        EXPECT_EQ(cellRole(view->table(), i, 5), c.profitRole) << c.profit;
        EXPECT_EQ(view->table()->rowAt(i).tint.has_value(), c.tinted) << c.profit;
    }
    // Two of the five rows have a negative profit; the breakeven row isn't counted.
    EXPECT_EQ(statCardFigures(view.get()).last(),
              QStringLiteral("Vendidos con pérdida, Revisá su precio o su costo: 2"));
}

TEST_F(ReportProfitViewTest, DrawsTheFirstHundredWhileTheCardsSumThemAll) {
    const QString shownNote = QStringLiteral("Mostrando los 100 que más dejan.");
    // 100 rows leaving 5.00 make 500.00. With 101 rows the last one loses 5.00, so the sum is 100
    // × 5 − 5 = 495.00, though that row isn't drawn.
    const struct {
        int products;
        bool note;
        const char* profit;
    } cases[] = {{100, false, "L 500.00"}, {101, true, "L 495.00"}};
    for (const auto& c : cases) {
        // Data is shared between the cases, so rows and summary both start over; leftovers would
        // add to the totals.
        data.profitByProduct.clear();
        for (int i = 0; i < c.products - 1; ++i)
            data.profitByProduct << sold(5, 5, QString::number(i));
        // The last one, beyond what a long list draws, loses.
        data.profitByProduct << sold(c.products == 101 ? -5 : 5, -5);
        // The period's figures, which the profit card reads, are those of every row.
        data.summary = {};
        for (const ProductProfitRow& row : data.profitByProduct) {
            // A row that leaves 5 adds 115 of sales, 15 of tax and 95 of cost, and 115 − 15 − 95 =
            // 5. The losing row costs 105 and takes 5 away.
            data.summary.gross += row.revenue;
            data.summary.tax += row.revenue - row.base;
            data.summary.cost += row.cost;
        }
        build();
        EXPECT_EQ(view->table()->rowCount(), 100) << c.products;
        EXPECT_EQ(cardNotes(view.get()).contains(shownNote), c.note) << c.products;
        const QStringList shown = statCardFigures(view.get());
        ASSERT_EQ(shown.size(), 3);
        EXPECT_EQ(shown[0], QStringLiteral("Utilidad del período, Venta sin ISV \u2212 costo: ") +
                                QString::fromLatin1(c.profit))
            << shown[0].toStdString();
        EXPECT_EQ(shown[1], QStringLiteral("El que más deja, Producto 0: L 5.00"));
        // The losing row is counted though it is past the drawn hundred. With 100 products the
        // last row has a margin of -5 but a profit of 5 and isn't counted, so the profit decides
        // here too.
        EXPECT_EQ(shown[2].endsWith(c.note ? ": 1" : ": 0"), true) << shown[2].toStdString();
    }
}

// Without a best product its card shows a dash, not an amount of zero, while the other two cards
// keep their zeros.
TEST_F(ReportProfitViewTest, APeriodWithoutSalesShowsTheEmptyState) {
    build();
    EXPECT_EQ(view->table(), nullptr);
    ASSERT_NE(view->findChild<AppEmptyState*>(), nullptr);
    EXPECT_EQ(
        statCardFigures(view.get()),
        (QStringList{QStringLiteral("Utilidad del período, Venta sin ISV \u2212 costo: L 0.00"),
                     QStringLiteral("El que más deja, Sin ventas en el rango: —"),
                     QStringLiteral("Vendidos con pérdida, Ninguno se vende bajo el costo: 0")}));
}

TEST_P(ReportsPageOnBoth, ProfitTabRanksTheDaysProductsByWhatTheyLeft) {
    seedDay();
    showPage();
    clickTab(QStringLiteral("utilidad"));
    auto* view = qobject_cast<ReportProfitView*>(page->view());
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->table(), nullptr);
    // A, B and C; the voided X is out.
    const QList<ProductProfitRow>& rows = page->state().data().profitByProduct;
    ASSERT_EQ(view->table()->rowCount(), 3);
    ASSERT_EQ(rows.size(), 3);
    // Compared with the rows the page itself loaded, so this proves that the table keeps their
    // order and formats their profit, not that the amounts are right.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(view->table()->cellAt(i, 1).cell.subtitle, rows[i].code);
        EXPECT_EQ(cellText(view->table(), i, 5), Money::format(rows[i].profit));
    }
    // The packs of C leave the most.
    EXPECT_EQ(view->table()->cellAt(0, 1).cell.subtitle, QStringLiteral("C"));
}

namespace {

// The amount of a figure card, after its label and caption.
QString amountOf(const QString& figure) {
    // Cuts after the last ": ", so a colon in the label or caption does no harm: "El que más deja,
    // Producto 0: L 5.00" gives "L 5.00". The text must contain that separator.
    return figure.mid(figure.lastIndexOf(QStringLiteral(": ")) + 2);
}

}  // namespace

TEST_P(ReportsPageOnBoth, EveryTabShowsThePeriodsProfitToTheSameCent) {
    // Three sales of one 10.00 taxed at 15: each stores 1.30 of ISV while its
    // line holds 1.3043…; the goods cost 3 × 3.335 = 10.005, shown as 10.01.
    const qint64 id = addProduct(company.db(), QStringLiteral("P"), 10, 3.335);
    for (const int hour : {9, 10, 11}) {
        // Set before create(), so that each sale is made at its own hour of the same day.
        clock.set(at(today(), hour));
        SaleItem item;
        item.productId = id;
        item.code = QStringLiteral("P");
        item.name = QStringLiteral("Producto P");
        item.qty = 1;
        item.price = 10;
        SaleRepository().create(std::nullopt, {item});
    }
    // Moved past the last sale before the page opens, so all three lie behind it.
    clock.set(at(today(), 18));
    showPage();
    QStringList profits;
    for (const auto& [tab, label] :
         {std::pair{QStringLiteral("resumen"), QStringLiteral("Utilidad bruta")},
          std::pair{QStringLiteral("ganancias"), QStringLiteral("Utilidad bruta")},
          std::pair{QStringLiteral("utilidad"), QStringLiteral("Utilidad del período")}}) {
        // The tab must be open before figureOf() is called, as the figure is read from what the
        // page then shows. The tab's key goes in front of the amount so that a failure tells which
        // one differs.
        clickTab(tab);
        profits << tab + u' ' + amountOf(figureOf(label));
    }
    // 30.00 sold − 3.90 of ISV − 10.01 of cost.
    EXPECT_EQ(profits,
              (QStringList{QStringLiteral("resumen L 16.09"), QStringLiteral("ganancias L 16.09"),
                           QStringLiteral("utilidad L 16.09")}));
    // The loop left another tab open. The statement prints the profit on a line of its own, apart
    // from the card, and must agree with it.
    clickTab(QStringLiteral("ganancias"));
    EXPECT_TRUE(statementLines(page->view()).contains(QStringLiteral("Utilidad bruta | L 16.09")))
        << statementLines(page->view()).join(u'\n').toStdString();
}
