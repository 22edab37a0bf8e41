/*
 * Checks the ingredients report on its own and inside the reports page. The fixture's show()
 * builds a view from usage rows, lays it out in a host and returns it, and the tests read back its
 * visible texts, list rows and stat cards. The wording depends on the saved kind of business, so a
 * test that cares about it saves the kind before building anything. One test goes through the page
 * instead, with a recipe sale seeded first.
 */
#include "report_view_fixture.h"
#include "reports_page_fixture.h"

#include "data/settings/business_kind.h"
#include "support/ui_helpers.h"
#include "ui/reports/report_ingredients_view.h"
#include "ui/reports/reports_page.h"
#include "ui/shared/layout/app_stat_card.h"

#include <memory>

namespace {

// Builds one row whose name is derived from its code, so expected lines can be written by hand.
// The strings are read as Latin-1, so keep the arguments to plain ASCII.
IngredientUsage usage(const char* code, const char* unit, double qty, double cost) {
    return {QString::fromLatin1(code), QStringLiteral("Producto ") + QString::fromLatin1(code),
            QString::fromLatin1(unit), qty, cost};
}

}  // namespace

class ReportIngredientsViewTest : public ReportsPageTest {
protected:
    // The fixture owns the view. Each call destroys the one before, so a pointer from an earlier
    // show(), or to a child of that view, must not be used afterwards. Layouts are settled before
    // returning because the tests read what is visible.
    QWidget* show(const QList<IngredientUsage>& rows) {
        view_ = std::make_unique<ReportIngredientsView>(rows);
        showHost(view_.get(), 1366, 900);
        settleLayouts();
        return view_.get();
    }

    std::unique_ptr<ReportIngredientsView> view_;
};

TEST_F(ReportIngredientsViewTest, TheWordsFollowTheKindOfBusiness) {
    const struct {
        const char* kind;
        QString title;
        QString heading;
        QString distinct;
        QString emptyLine;
    } cases[] = {
        {"restaurante", "Consumo de ingredientes", "Ingrediente", "Ingredientes distintos",
         "Acá se va a ver cuánto se gastó de cada ingrediente por lo que se vendió."},
        {"ferreteria", "Consumo de componentes", "Componente", "Componentes distintos",
         "Acá se va a ver cuánto se gastó de cada componente por lo que se vendió."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // Saved before show(), since the view built there has to pick up this kind's words.
        BusinessKind::save(BusinessKind::byKey(QString::fromLatin1(c.kind)));
        QWidget* view = show({usage("HARINA", "lb", 3, 36)});
        const QString texts = visibleTexts(view);
        EXPECT_TRUE(texts.contains(c.title + "\nSale del kardex")) << texts.toStdString();
        const auto* list = view->findChild<AppDataListView*>("ingredientList");
        ASSERT_NE(list, nullptr);
        QStringList headings;
        for (int column = 0; column < list->model()->columnCount(); ++column)
            headings
                << list->model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        // The first heading changes with the kind; the other three stay the same.
        EXPECT_EQ(headings, QStringList({c.heading, "Salió", "Al costo", "Del total"}));
        EXPECT_TRUE(texts.contains(c.distinct));
        // This second show() destroys the view that list points into, so it comes after the
        // headings have been read. The comparison is exact: without rows nothing but the title and
        // the two lines of the empty state may be visible, so no cards and no headings.
        EXPECT_EQ(visibleTexts(show({})),
                  c.title + "\nNo salió nada por receta en el período\n" + c.emptyLine);
    }
}

TEST_F(ReportIngredientsViewTest, RowsAndCardsReadTheUsage) {
    // Each line reads name, code, quantity with unit, cost and share of the total cost. Quantities
    // show decimals when they have them: 2.5 becomes 2.50 while 3 stays 3. The unit is trimmed, so
    // "lb " leaves no blank behind. The heaviest component is the first row in each case, also
    // where costs tie. With no total cost the shares read 0%. Thirds show 33% three times, and
    // nothing is adjusted to make them add up to 100.
    const struct {
        const char* name;
        QList<IngredientUsage> rows;
        QStringList lines;
        QStringList figures;
    } cases[] = {
        {"shares of the total cost, rounded one by one",
         {usage("HARINA", "lb ", 2.5, 50), usage("QUESO", "Unidad", 3, 25),
          usage("SAL", "oz", 1, 25)},
         {"Producto HARINA | HARINA | 2.50 lb | L 50.00 | 50%",
          "Producto QUESO | QUESO | 3 Unidad | L 25.00 | 25%",
          "Producto SAL | SAL | 1 oz | L 25.00 | 25%"},
         {"Se gastó de bodega, Al costo de lo que salió a producir: L 100.00",
          "El que más pesa, L 50.00 · 2.50 lb: Producto HARINA",
          "Componentes distintos, Que salieron por una receta: 3"}},
        {"a component without unit leaves no trailing blank",
         {usage("QUESILLO", "", 4, 24)},
         {"Producto QUESILLO | QUESILLO | 4 | L 24.00 | 100%"},
         {"Se gastó de bodega, Al costo de lo que salió a producir: L 24.00",
          "El que más pesa, L 24.00 · 4: Producto QUESILLO",
          "Componentes distintos, Que salieron por una receta: 1"}},
        {"components without cost share 0%",
         {usage("TORNILLO", "", 10, 0), usage("TUERCA", "", 10, 0)},
         {"Producto TORNILLO | TORNILLO | 10 | L 0.00 | 0%",
          "Producto TUERCA | TUERCA | 10 | L 0.00 | 0%"},
         {"Se gastó de bodega, Al costo de lo que salió a producir: L 0.00",
          "El que más pesa, L 0.00 · 10: Producto TORNILLO",
          "Componentes distintos, Que salieron por una receta: 2"}},
        {"thirds round each to 33%",
         {usage("A", "", 1, 1), usage("B", "", 1, 1), usage("C", "", 1, 1)},
         {"Producto A | A | 1 | L 1.00 | 33%", "Producto B | B | 1 | L 1.00 | 33%",
          "Producto C | C | 1 | L 1.00 | 33%"},
         {"Se gastó de bodega, Al costo de lo que salió a producir: L 3.00",
          "El que más pesa, L 1.00 · 1: Producto A",
          "Componentes distintos, Que salieron por una receta: 3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // No kind is saved in this test, yet the cards are expected to say "Componentes", so it
        // rests on the kind the fixture starts with.
        QWidget* view = show(c.rows);
        EXPECT_EQ(listTexts<IngredientUsage>(view, "ingredientList"), c.lines);
        EXPECT_EQ(statCardFigures(view), c.figures);
    }
}

TEST_F(ReportIngredientsViewTest, ThePageShowsWhatTheDishesUsed) {
    // The kind and the sale must both be stored before showPage() so that the page opens with
    // them.
    BusinessKind::save(BusinessKind::byKey(QStringLiteral("restaurante")));
    seedRecipeSale();
    showPage();
    clickTab(QStringLiteral("insumos"));
    ASSERT_NE(qobject_cast<ReportIngredientsView*>(page->view()), nullptr);
    // The two costs add up to 36.00, so 24 / 36 reads 67% and 12 / 36 reads 33%.
    EXPECT_EQ(listTexts<IngredientUsage>(page->view(), "ingredientList"),
              QStringList({"Producto QUESILLO | QUESILLO | 4 | L 24.00 | 67%",
                           "Producto HARINA | HARINA | 1 lb | L 12.00 | 33%"}));
    EXPECT_TRUE(visibleTexts(page->view()).contains("\nConsumo de ingredientes\n"));
}

// Past a page of the kit's list every component is still there.
TEST_F(ReportIngredientsViewTest, EveryComponentIsListedPastAPage) {
    QList<IngredientUsage> rows;
    // Ten rows past the page size, so a list that stopped at its first page would fail both checks
    // below. The rows are identical because only their number matters.
    for (int i = 0; i < AppDataListView::kPageSize + 10; ++i)
        rows << usage("SAL", "oz", 1, 1);
    const auto* list = show(rows)->findChild<AppDataListView*>("ingredientList");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->shownCount(), AppDataListView::kPageSize + 10);
    EXPECT_FALSE(list->hasMore());
}
