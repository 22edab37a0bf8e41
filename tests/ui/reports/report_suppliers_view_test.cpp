/*
 * Checks the suppliers report: what was bought from each supplier, what is still owed and who the
 * main one is. The view tests fill the fixture's `data`, call build() to make a view from it, and
 * read the table cells and cards. The page test seeds a purchase and opens the tab, and as a
 * TEST_P it runs once per parameter of its fixture.
 */
#include "reports_page_fixture.h"

#include "report_view_checks.h"
#include "support/ui_helpers.h"
#include "ui/reports/report_data.h"
#include "ui/reports/report_suppliers_view.h"
#include "ui/reports/reports_page.h"
#include "ui/shared/layout/app_empty_state.h"

#include <memory>

namespace {

// Puts the purchase count last with a default of 1, although the row stores it before the amounts.
SupplierPurchasesRow bought(const QString& supplier, double total, double paid, int count = 1) {
    return {supplier, count, total, paid};
}

class ReportSuppliersViewTest : public ::testing::Test {
protected:
    ReportSuppliersViewTest() { applyKitTheme(false); }

    // Has to be called after each change to `data`, as the view is made from it here. The previous
    // view is destroyed, so its table must not be kept across calls.
    ReportSuppliersView* build() {
        view = std::make_unique<ReportSuppliersView>(data);
        return view.get();
    }

    // Declared before the view, so it is destroyed after it and outlives any use the view makes of
    // it.
    ReportData data;
    std::unique_ptr<ReportSuppliersView> view;
};

}  // namespace

TEST_F(ReportSuppliersViewTest, ABalanceUpToANickelOfACentReadsSettled) {
    // Owing 0.009 reads as settled and 0.01 as a debt; an overpaid row shows a dash and not −5.
    // Only the cells drop such amounts: the card adds the exact values to 155.019 and prints
    // 155.02.
    const struct {
        double total;
        double paid;
        const char* shown;
        AppColorRole role;
    } cases[] = {
        {100, 99.991, "—", AppColorRole::muted},     {100, 99.99, "L 0.01", AppColorRole::warning},
        {100, 40, "L 60.00", AppColorRole::warning}, {100, 0, "L 100.00", AppColorRole::warning},
        {100, 105, "—", AppColorRole::muted},
    };
    for (const auto& c : cases)
        data.bySupplier << bought(QStringLiteral("Proveedor"), c.total, c.paid);
    build();
    // Compares table row i with case i, so it also relies on the table keeping the order of
    // `data`.
    for (qsizetype i = 0; i < data.bySupplier.size(); ++i) {
        EXPECT_EQ(cellText(view->table(), i, 4), QString::fromUtf8(cases[i].shown)) << i;
        EXPECT_EQ(cellRole(view->table(), i, 4), cases[i].role) << i;
    }
    // Owed over all rows, the overpaid one lowering it: 0.009 + 0.01 + 60 + 100 − 5.
    EXPECT_EQ(statCardFigures(view.get())[1],
              QStringLiteral("Les debés, Saldo de estas compras: L 155.02"));
}

TEST_F(ReportSuppliersViewTest, CaptionCountsSuppliersInTheSingularForOne) {
    const struct {
        QList<SupplierPurchasesRow> rows;
        const char* caption;
    } cases[] = {
        {{bought(QStringLiteral("Única"), 0.5, 0.5)}, "1 proveedor"},
        {{bought(QStringLiteral("Una"), 300, 300), bought(QStringLiteral("Otra"), 150, 150)},
         "2 proveedores"},
    };
    // The two-supplier case has to stay last, because the bar checks after the loop read the view
    // it leaves behind.
    for (const auto& c : cases) {
        data.bySupplier = c.rows;
        build();
        EXPECT_TRUE(statCardFigures(view.get())[0].startsWith(
            QStringLiteral("Compras del período, ") + QString::fromUtf8(c.caption) + u':'))
            << statCardFigures(view.get())[0].toStdString();
    }
    // The second against the first, the bars writing no percentage.
    ASSERT_NE(view->table(), nullptr);
    // 150 against the largest total, 300, fills half the bar.
    EXPECT_DOUBLE_EQ(*view->table()->cellAt(1, 1).share, 0.5);
    EXPECT_FALSE(view->table()->cellAt(1, 1).percent);
    // A lone total under 1 measures against 1.
    data.bySupplier = {bought(QStringLiteral("Única"), 0.5, 0.5)};
    build();
    // Measured against itself the bar would be full; with a floor of 1 it is 0.5 / 1.
    EXPECT_DOUBLE_EQ(*view->table()->cellAt(0, 1).share, 0.5);
}

TEST_F(ReportSuppliersViewTest, OverpaidOrEmptyReadsTodoPagadoInTeal) {
    build();
    EXPECT_EQ(view->table(), nullptr);
    ASSERT_NE(view->findChild<AppEmptyState*>(), nullptr);
    EXPECT_EQ(statCardFigures(view.get()),
              (QStringList{QStringLiteral("Compras del período, 0 proveedores: L 0.00"),
                           QStringLiteral("Les debés, Todo pagado: L 0.00"),
                           QStringLiteral("Tu proveedor principal, Sin compras: —")}));
    data.bySupplier = {bought(QStringLiteral("Una"), 300, 350),
                       bought(QStringLiteral("Otra"), 100, 80)};
    // The balances are −50 and 20, so the card shows −30.00 and counts as all paid although one
    // supplier is still owed.
    build();
    EXPECT_EQ(statCardFigures(view.get())[1], QStringLiteral("Les debés, Todo pagado: -L 30.00"));
    EXPECT_EQ(statCardFigures(view.get())[2],
              QStringLiteral("Tu proveedor principal, L 300.00: Una"));
    // Paid to the cent, whatever the binary sum keeps.
    data.bySupplier = {bought(QStringLiteral("Una"), 0.1 + 0.2, 0.3)};
    // In doubles 0.1 + 0.2 − 0.3 is slightly above zero, and that remainder must not read as a
    // debt.
    build();
    EXPECT_EQ(statCardFigures(view.get())[1], QStringLiteral("Les debés, Todo pagado: L 0.00"));
}

TEST_P(ReportsPageOnBoth, SuppliersTabGroupsThePeriodsPurchases) {
    seedDay();
    seedPurchase();
    showPage();
    clickTab(QStringLiteral("proveedores"));
    auto* view = qobject_cast<ReportSuppliersView*>(page->view());
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->table()->rowCount(), 1);
    EXPECT_EQ(cellText(view->table(), 0, 0), QStringLiteral("Distribuidora"));
    // The seeded purchase is 120 taxed, 18 of ISV and 50 exempt, as the ISV report tests show:
    // 188.00 in all. The dash in the next column means nothing is owed.
    EXPECT_EQ(cellText(view->table(), 0, 3), QStringLiteral("L 188.00"));
    EXPECT_EQ(cellText(view->table(), 0, 4), QStringLiteral("—"));
    EXPECT_EQ(figureOf(QStringLiteral("Compras del período")),
              QStringLiteral("Compras del período, 1 proveedor: L 188.00"));
}
