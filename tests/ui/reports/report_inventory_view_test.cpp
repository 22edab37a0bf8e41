/*
 * Checks the inventory tab: how many rows it draws, the stock pill, the value bars, the cards and
 * the empty state. Most tests fill the fixture's data, call build() and inspect the cells of the
 * painted table, with no page or database involved. The last one seeds a day of movements and
 * reads the same view through the reports page. The view is a product of the data at build time,
 * so each change to the data is followed by a new build().
 */
#include "reports_page_fixture.h"

#include "report_view_checks.h"
#include "support/ui_helpers.h"
#include "ui/reports/report_data.h"
#include "ui/reports/report_inventory_view.h"
#include "ui/reports/report_share_bar.h"
#include "ui/reports/reports_page.h"
#include "ui/shared/layout/app_empty_state.h"

#include <memory>

namespace {

// Stock and cost are what these tests vary, as their product is the row's value. The default code
// may repeat within a table; tests that need to tell rows apart pass their own.
InventoryRow stocked(double stock, double cost, const QString& code = QStringLiteral("P-1")) {
    return {code, QStringLiteral("Producto ") + code, QStringLiteral("General"), stock, cost, 20};
}

// The theme is applied in the constructor, before a view exists. build() replaces the view, so
// tables and cell references taken from the previous one are dead after it.
class ReportInventoryViewTest : public ::testing::Test {
protected:
    ReportInventoryViewTest() { applyKitTheme(false); }

    ReportInventoryView* build() {
        view = std::make_unique<ReportInventoryView>(data);
        return view.get();
    }

    ReportData data;
    std::unique_ptr<ReportInventoryView> view;
};

}  // namespace

TEST_F(ReportInventoryViewTest, DrawsTheFirstHundredAndSaysSoBeyond) {
    const struct {
        int products;
        int drawn;
        QStringList notes;
    } cases[] = {
        {100, 100, {QStringLiteral("Ordenado por valor en costo.")}},
        {101,
         100,
         {QStringLiteral("Ordenado por valor en costo."),
          QStringLiteral("Mostrando los 100 de mayor valor.")}},
    };
    for (const auto& c : cases) {
        // The data outlives the loop pass, so the rows of the previous case have to go first.
        data.inventory.clear();
        // Values fall from 2000 by 2 a row, which gives the view its rows already ordered by
        // value.
        for (int i = 0; i < c.products; ++i)
            data.inventory << stocked(1000 - i, 2, QString::number(i));
        build();
        ASSERT_NE(view->table(), nullptr);
        EXPECT_EQ(view->table()->rowCount(), c.drawn) << c.products;
        EXPECT_EQ(cardNotes(view.get()), c.notes) << c.products;
        // The first column counts from 1, so the last drawn row reads 100 in both cases, also when
        // a 101st product exists.
        EXPECT_EQ(cellText(view->table(), c.drawn - 1, 0), QString::number(c.drawn));
    }
}

TEST_F(ReportInventoryViewTest, StockPillTurnsRedAtFiveAndReadsSinStockAtZero) {
    // Five is still red and 5.5 is not. Zero and negative stock share one text, so -2 is never
    // shown as a quantity.
    const struct {
        double stock;
        const char* text;
        AppColorRole role;
    } cases[] = {
        {5, "5", AppColorRole::danger},
        {5.5, "5.50", AppColorRole::teal},
        {0, "Sin stock", AppColorRole::danger},
        {-2, "Sin stock", AppColorRole::danger},
    };
    for (const auto& c : cases)
        data.inventory << stocked(c.stock, 1);
    build();
    for (qsizetype i = 0; i < data.inventory.size(); ++i) {
        // Row i is matched with case i, which holds because the view keeps the order it is given:
        // 5.5 is worth more than 5 here and still comes second.
        const ReportPaintedTable::Cell& pill = view->table()->cellAt(i, 3);
        EXPECT_TRUE(pill.cell.pill);
        EXPECT_EQ(pill.cell.text, QString::fromUtf8(cases[i].text)) << cases[i].stock;
        EXPECT_EQ(pill.cell.ink.role, cases[i].role) << cases[i].stock;
    }
}

TEST_F(ReportInventoryViewTest, BarsMeasureAgainstTheFirstOrAgainstOne) {
    // The divisor is the first row's value, but not less than 1. In the first case the values are
    // 100 and -30, so the shares are 1 and -0.3. In the second they are 0.5 and 0.25; dividing by
    // the first would give 1 and 0.5 instead.
    const struct {
        QList<InventoryRow> rows;
        QList<double> shares;
    } cases[] = {
        // A negative stock leaves its bar empty and writes its share below 0.
        {{stocked(10, 10), stocked(-3, 10)}, {1, -0.3}},
        // Every value under 1: the bars show the value itself.
        {{stocked(1, 0.5), stocked(1, 0.25)}, {0.5, 0.25}},
    };
    for (const auto& c : cases) {
        data.inventory = c.rows;
        build();
        for (qsizetype i = 0; i < c.shares.size(); ++i) {
            const ReportPaintedTable::Cell& bar = view->table()->cellAt(i, 2);
            // Stops the test here if the cell has no share, since the next line dereferences it.
            ASSERT_TRUE(bar.share.has_value());
            EXPECT_DOUBLE_EQ(*bar.share, c.shares[i]);
            EXPECT_TRUE(bar.percent);
        }
    }
    // Built again because the loop ended on the other case.
    data.inventory = {stocked(10, 10), stocked(-3, 10)};
    build();
    EXPECT_EQ(ReportShareBar::percentText(*view->table()->cellAt(1, 2).share),
              QStringLiteral("-30%"));
    EXPECT_EQ(cellText(view->table(), 1, 5), QStringLiteral("-L 30.00"));
}

TEST_F(ReportInventoryViewTest, CardsReadTheTotalsAlsoWithoutProducts) {
    build();
    EXPECT_EQ(view->table(), nullptr);
    ASSERT_NE(view->findChild<AppEmptyState*>(), nullptr);
    EXPECT_EQ(statCardFigures(view.get()),
              (QStringList{QStringLiteral("Costo del inventario, 0 productos: L 0.00"),
                           QStringLiteral("Valor a precio de venta, Si se vende todo: L 0.00"),
                           QStringLiteral("Utilidad potencial, Venta \u2212 costo: L 0.00")}));
    // The rows are still empty, so the cards can only be reading these totals, not adding up
    // products: 2400 − 1500 = 900.
    data.inventoryTotals = {1500, 2400, 320};
    build();
    EXPECT_EQ(statCardFigures(view.get()),
              (QStringList{QStringLiteral("Costo del inventario, 320 productos: L 1,500.00"),
                           QStringLiteral("Valor a precio de venta, Si se vende todo: L 2,400.00"),
                           QStringLiteral("Utilidad potencial, Venta \u2212 costo: L 900.00")}));
}

TEST_P(ReportsPageOnBoth, InventoryTabValuesTheStockAtCost) {
    seedDay();
    showPage();
    clickTab(QStringLiteral("inventario"));
    auto* view = qobject_cast<ReportInventoryView*>(page->view());
    ASSERT_NE(view, nullptr);
    // A 100 − 2 sold at 50, B 100 − 2 + 1 returned at 10, C 100 − 24 at 5, X 100
    // at 20 (its sale voided).
    EXPECT_EQ(figureOf(QStringLiteral("Costo del inventario")),
              QStringLiteral("Costo del inventario, 4 productos: L 8,270.00"))
        << figureOf(QStringLiteral("Costo del inventario")).toStdString();
    // The values are 4,900 for A, 990 for B, 380 for C and 2,000 for X, which add up to the 8,270
    // above and put A first.
    ASSERT_EQ(view->table()->rowCount(), 4);
    EXPECT_EQ(cellText(view->table(), 0, 1), QStringLiteral("Producto A"));
    EXPECT_EQ(view->table()->cellAt(0, 1).cell.subtitle, QStringLiteral("A · General"));
    EXPECT_EQ(cellText(view->table(), 0, 5), QStringLiteral("L 4,900.00"));
}
