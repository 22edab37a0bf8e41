/*
 * Checks the promotions report from its input rows to its visible text. Tests that only need the
 * view pass a list of PromotionResult to show(), which builds and lays out a view, then read its
 * cards and list back as strings. One test goes through the reports page instead: it seeds sales,
 * marks some lines as promoted and opens the tab. The fixture owns one view at a time, so widget
 * pointers from one show() call must not be used after the next.
 */
#include "report_view_fixture.h"
#include "reports_page_fixture.h"

#include "db/app_exec.h"
#include "support/ui_helpers.h"
#include "ui/reports/report_promotions_view.h"
#include "ui/reports/reports_page.h"
#include "ui/shared/layout/app_stat_card.h"

#include <memory>

namespace {

PromotionResult promotion(const char* name, double units, double amount, double discount,
                          qint64 sales) {
    return {QString::fromUtf8(name), units, amount, discount, sales};
}

}  // namespace

class ReportPromotionsViewTest : public ReportsPageTest {
protected:
    // Assigning to view_ destroys the view of the previous call, which lets a loop call this once
    // per case. Layouts are settled before returning, so callers can read texts and figures at
    // once.
    QWidget* show(const QList<PromotionResult>& rows) {
        view_ = std::make_unique<ReportPromotionsView>(rows);
        showHost(view_.get(), 1366, 900);
        settleLayouts();
        return view_.get();
    }

    // Owns the view even while it is shown, so it goes away with the fixture or when show()
    // replaces it.
    std::unique_ptr<ReportPromotionsView> view_;
};

TEST_F(ReportPromotionsViewTest, CardsAddUpEveryPromotion) {
    // The second case adds plain sums: 300 + 40 = 340.00 sold and 45.5 + 20 = 65.50 discounted.
    // Rows carry a count and no invoice identity, so 1 + 1 gives 2 invoices even when both
    // promotions were on the same one.
    const struct {
        const char* name;
        QList<PromotionResult> rows;
        QStringList figures;
    } cases[] = {
        {"one promotion on one invoice",
         {promotion("2x1 Sodas", 2, 40, 20, 1)},
         {"Vendido en promoción, 1 promoción(es) con ventas: L 40.00",
          "Descuento otorgado, Lo que se dejó de cobrar: L 20.00",
          "Facturas con promoción, Clientes que se llevaron el descuento: 1"}},
        {"two promotions on the same invoice count it twice",
         {promotion("Combo escolar", 3, 300, 45.5, 1), promotion("2x1 Sodas", 2, 40, 20, 1)},
         {"Vendido en promoción, 2 promoción(es) con ventas: L 340.00",
          "Descuento otorgado, Lo que se dejó de cobrar: L 65.50",
          "Facturas con promoción, Clientes que se llevaron el descuento: 2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(statCardFigures(show(c.rows)), c.figures);
    }
}

TEST_F(ReportPromotionsViewTest, EachPromotionIsARowInListOrder) {
    // Whole units print bare (3) and fractional ones with two decimals (1.5 as 1.50). The cells
    // run units, invoices, amount, discount, which is not the argument order of promotion().
    QWidget* view = show(
        {promotion("Combo escolar", 3, 300, 45.5, 1), promotion("Media docena", 1.5, 90, 10, 2)});
    EXPECT_EQ(listTexts<PromotionResult>(view, "promotionList"),
              QStringList({"Combo escolar | 3 | 1 | L 300.00 | L 45.50",
                           "Media docena | 1.50 | 2 | L 90.00 | L 10.00"}));
    EXPECT_TRUE(visibleTexts(view).contains("Qué dejó cada promoción"));
    const auto* list = view->findChild<AppDataListView*>("promotionList");
    ASSERT_NE(list, nullptr);
    QStringList headings;
    for (int column = 0; column < list->model()->columnCount(); ++column)
        headings << list->model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_EQ(headings, QStringList({"Promoción", "Unidades", "Facturas", "Vendido", "Descuento"}));
}

TEST_F(ReportPromotionsViewTest, NothingSoldInPromotionShowsOnlyTheCard) {
    QWidget* view = show({});
    EXPECT_TRUE(view->findChildren<AppStatCard*>().isEmpty());
    EXPECT_EQ(visibleTexts(view),
              "Promociones\nNo se vendió nada en promoción\n"
              "En este período ninguna venta salió con descuento de promoción.");
}

// Any key the page has no other view for shows the promotions.
TEST_F(ReportPromotionsViewTest, ThePageShowsThePeriodsPromotions) {
    seedDay();
    // Runs after seedDay(), because an update only touches rows that already exist, and before the
    // page is shown.
    company.db().update(QStringLiteral("sale_items"),
                        {{QStringLiteral("promo"), QStringLiteral("2x1")}},
                        QStringLiteral("code = 'A'"));
    showPage();
    clickTab(QStringLiteral("promociones"));
    ASSERT_NE(qobject_cast<ReportPromotionsView*>(page->view()), nullptr);
    // Two invoices but one promotion: the card counts invoices, while the caption checked below
    // counts distinct rows of the report.
    EXPECT_TRUE(figureOf("Facturas con promoción").endsWith(": 2"))
        << figures().join(u'\n').toStdString();
    EXPECT_TRUE(figureOf("Vendido en promoción").contains("1 promoción(es) con ventas"));
}

// Past a page of the kit's list every promotion is still there.
TEST_F(ReportPromotionsViewTest, EveryPromotionIsListedPastAPage) {
    QList<PromotionResult> rows;
    // Ten rows past kPageSize make a list that stops at its first page fall short of the count
    // expected below.
    for (int i = 0; i < AppDataListView::kPageSize + 10; ++i)
        rows << promotion("Promo", 1, 10, 1, 1);
    const auto* list = show(rows)->findChild<AppDataListView*>("promotionList");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->shownCount(), AppDataListView::kPageSize + 10);
    EXPECT_FALSE(list->hasMore());
}
