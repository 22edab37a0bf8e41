/*
 * Checks the report that groups stock by its place in the store. The fixture builds the view
 * straight from location rows, and the tests read its cards and the icon, colour and share of its
 * cells. Goods without a place get their own row and card, so both the warning look and the
 * ordinary one are covered. The last test reaches the view through the page with seeded products.
 */
#include "reports_page_fixture.h"

#include "report_view_checks.h"
#include "support/ui_helpers.h"
#include "ui/reports/report_data.h"
#include "ui/reports/report_location_view.h"
#include "ui/reports/reports_page.h"
#include "ui/shared/layout/app_empty_state.h"

#include <memory>

namespace {

// Same pattern as the inventory fixture: fill data, then call build(). A later build() destroys
// the view and the table that came from it.
class ReportLocationViewTest : public ::testing::Test {
protected:
    ReportLocationViewTest() { applyKitTheme(false); }

    ReportLocationView* build() {
        view = std::make_unique<ReportLocationView>(data);
        return view.get();
    }

    ReportData data;
    std::unique_ptr<ReportLocationView> view;
};

}  // namespace

TEST_F(ReportLocationViewTest, UnplacedGoodsStandOutInAmber) {
    // A row holds the name, the number of products, the units and the value at cost. The last card
    // shows the 3 products, not the 12 units.
    data.byLocation = {{QStringLiteral("Sin ubicación"), 3, 12, 40}};
    build();
    EXPECT_EQ(
        statCardFigures(view.get()),
        (QStringList{QStringLiteral("Ubicaciones, Lugares distintos en bodega: 1"),
                     QStringLiteral("Valor total, Al costo: L 40.00"),
                     QStringLiteral("Sin ubicación, Productos que nadie sabe dónde están: 3")}));
    const ReportPaintedTable::Cell& name = view->table()->cellAt(0, 0);
    EXPECT_EQ(name.cell.icon, QStringLiteral("help"));
    EXPECT_EQ(name.cell.ink.role, AppColorRole::warning);
    const ReportPaintedTable::Cell& bar = view->table()->cellAt(0, 1);
    // The only row is its own yardstick, 40 / 40. Being the first row doesn't turn it blue: the
    // missing place decides the colour.
    EXPECT_DOUBLE_EQ(*bar.share, 1);
    EXPECT_FALSE(bar.percent);
    EXPECT_EQ(bar.cell.ink.role, AppColorRole::warning);
}

TEST_F(ReportLocationViewTest, PlacedRowsMeasureAgainstTheFirstInBlue) {
    data.byLocation = {{QStringLiteral("Pasillo 1"), 4, 30.5, 800},
                       {QStringLiteral("Sin ubicación"), 1, 2, 200}};
    build();
    const ReportPaintedTable* table = view->table();
    ASSERT_EQ(table->rowCount(), 2);
    EXPECT_EQ(table->cellAt(0, 0).cell.icon, QStringLiteral("place"));
    EXPECT_EQ(cellRole(table, 0, 1), AppColorRole::accent);
    // 200 / 800, against the first row. A share of the 1,000 total would be 0.2.
    EXPECT_DOUBLE_EQ(*table->cellAt(1, 1).share, 0.25);
    EXPECT_EQ(cellText(table, 0, 2), QStringLiteral("4"));
    EXPECT_EQ(cellText(table, 0, 3), QStringLiteral("30.50"));
    EXPECT_EQ(cellText(table, 0, 4), QStringLiteral("L 800.00"));
    EXPECT_EQ(statCardFigures(view.get())[1], QStringLiteral("Valor total, Al costo: L 1,000.00"));
}

// With no rows there is no table at all, so callers must check table() for null. The last card
// also changes its caption when nothing is unplaced.
TEST_F(ReportLocationViewTest, WithoutProductsAllIsPlaced) {
    build();
    EXPECT_EQ(view->table(), nullptr);
    ASSERT_NE(view->findChild<AppEmptyState*>(), nullptr);
    EXPECT_EQ(statCardFigures(view.get()),
              (QStringList{QStringLiteral("Ubicaciones, Lugares distintos en bodega: 0"),
                           QStringLiteral("Valor total, Al costo: L 0.00"),
                           QStringLiteral("Sin ubicación, Todo ubicado: 0")}));
}

TEST_P(ReportsPageOnBoth, LocationTabGroupsTheShelves) {
    seedDay();
    // The places are assigned before the page opens, so that it loads them with the products.
    placeProducts();
    showPage();
    clickTab(QStringLiteral("ubicacion"));
    auto* view = qobject_cast<ReportLocationView*>(page->view());
    ASSERT_NE(view, nullptr);
    const ReportPaintedTable* table = view->table();
    ASSERT_EQ(table->rowCount(), 3);
    QStringList names;
    for (int i = 0; i < 3; ++i)
        names << cellText(table, i, 0);
    // The order is not alphabetical, and the unplaced group takes its turn among the others
    // instead of being pushed to the end.
    EXPECT_EQ(names, (QStringList{"Pasillo 1", "Sin ubicación", "Bodega"}));
}
