/*
 * Checks how the catalogue report turns a ReportData into cards and table cells. Most tests fill
 * the data by hand, build a view from it under a fixed clock, and compare cell texts, colours and
 * card figures. Rows and summary counts are filled separately, so a test can claim more products
 * than it supplies rows. The last test takes the longer road, from seeded sales in a database
 * through the page to the same table.
 */
#include "reports_page_fixture.h"

#include "report_view_checks.h"
#include "support/fixed_clock.h"
#include "support/ui_helpers.h"
#include "ui/reports/report_catalog_view.h"
#include "ui/reports/report_data.h"
#include "ui/reports/reports_page.h"

#include <memory>

namespace {

// Serves as both the fixed clock's time and the default last sale, so a product made without a
// date has just been sold.
const QDateTime kNow(QDate(2026, 3, 10), QTime(18, 0));

// Passing nullopt makes a product that never sold; leaving the argument out gives one sold at
// kNow. The type and stock are plain defaults that tests overwrite where they matter.
CatalogRow product(const QString& code, std::optional<QDateTime> lastSale = kNow) {
    CatalogRow row;
    row.code = code;
    row.name = QStringLiteral("Producto ") + code;
    row.category = QStringLiteral("General");
    row.type = QStringLiteral("product");
    row.stock = 10;
    row.lastSale = lastSale;
    return row;
}

class ReportCatalogViewTest : public ::testing::Test {
protected:
    ReportCatalogViewTest() { applyKitTheme(false); }

    // Takes the data as it stands, so a test fills it first. A second call destroys the earlier
    // view, and pointers to that view or its table end with it.
    ReportCatalogView* build() {
        view = std::make_unique<ReportCatalogView>(data);
        return view.get();
    }
    // The comma belongs to the match, so a label that is merely the start of a longer one does not
    // hit. No matching card gives an empty string.
    QString figure(const QString& label) const {
        for (const QString& shown : statCardFigures(view.get()))
            if (shown.startsWith(label + u','))
                return shown;
        return {};
    }

    // Members are destroyed in reverse order, so the view goes first, while the data and the clock
    // are still there.
    FixedClock clock{kNow};
    ReportData data;
    std::unique_ptr<ReportCatalogView> view;
};

}  // namespace

TEST_F(ReportCatalogViewTest, DrawsTheFirstTwoHundredWhileTheCardsCountThemAll) {
    const QString shownNote = QStringLiteral("Mostrando los primeros 200 productos.");
    const struct {
        int products;
        bool note;
    } cases[] = {{200, false}, {201, true}};
    // Both cases supply exactly 200 rows and differ just in the summary's count. The note must
    // therefore follow that count: 200 products need none, 201 do.
    for (const auto& c : cases) {
        // The data outlives each pass of the loop, so without this the second case would hold 400
        // rows.
        data.catalog.clear();
        for (int i = 0; i < ReportCatalogView::kShownRows; ++i)
            data.catalog << product(QString::number(i));
        // The last one, beyond what a long list draws, never sold.
        data.catalogSummary = {.products = c.products, .neverSold = 1, .unsold = 0};
        build();
        EXPECT_EQ(view->table()->rowCount(), 200) << c.products;
        EXPECT_EQ(cardNotes(view.get()).contains(shownNote), c.note) << c.products;
        EXPECT_EQ(figure(QStringLiteral("Productos en catálogo")),
                  QStringLiteral("Productos en catálogo, Incluye servicios y combos: ") +
                      QString::number(c.products));
        EXPECT_EQ(figure(QStringLiteral("Nunca se han vendido")),
                  QStringLiteral("Nunca se han vendido, Plata dormida en el estante: 1"));
    }
}

TEST_F(ReportCatalogViewTest, CountsAsUnsoldFromNinetyOneWholeDays) {
    // Ninety days is still within the limit, and the 91st makes a product unsold. From 10 March
    // 2026 at 18:00 the boundary falls on 9 December 2025 at 18:00.
    EXPECT_EQ(ReportCatalogView::staleFrom(kNow), kNow.addSecs(-91 * 86400));
    // One product on each side of the boundary and one far beyond it. B, at exactly 91 days, is
    // counted with C, which gives the 2 in the summary.
    data.catalog = {product("A", kNow.addSecs(-90 * 86400)),
                    product("B", kNow.addSecs(-91 * 86400)),
                    product("C", kNow.addSecs(-400 * 86400))};
    data.catalogSummary = {.products = 3, .neverSold = 0, .unsold = 2};
    build();
    EXPECT_EQ(figure(QStringLiteral("Sin venderse en 90 días")),
              QStringLiteral("Sin venderse en 90 días, Candidatos a oferta: 2"));
    EXPECT_EQ(figure(QStringLiteral("Nunca se han vendido")),
              QStringLiteral("Nunca se han vendido, Todo rota: 0"));
    // Row 1 is B and column 6 the last sale, so the cell shows the boundary date itself.
    EXPECT_EQ(cellText(view->table(), 1, 6), QStringLiteral("09/12/25"));
}

TEST_F(ReportCatalogViewTest, OnlyStockedProductsWithAMinimumRunLow) {
    // A product runs low when it has a minimum above zero and its stock is at or below it: 5 of 5
    // is low, 5.5 of 5 is not. With no minimum even -5 is not low. Services and combos show a dash
    // for their stock and are never low, whatever their numbers say.
    const struct {
        const char* type;
        double minStock;
        double stock;
        const char* shown;
        bool low;
    } cases[] = {
        {"product", 0, -5, "-5", false},    {"product", 5, 5, "5", true},
        {"product", 5, 5.5, "5.50", false}, {"product", 2.5, 1, "1", true},
        {"service", 5, 0, "—", false},      {"combo", 5, 0, "—", false},
    };
    for (const auto& c : cases) {
        CatalogRow row = product(QStringLiteral("A"));
        row.type = QString::fromLatin1(c.type);
        row.minStock = c.minStock;
        row.stock = c.stock;
        data.catalog << row;
    }
    build();
    // The rows were added in the order of the cases and the table keeps that order, so one index
    // serves the case, the row and the data.
    for (qsizetype i = 0; i < data.catalog.size(); ++i) {
        const auto& c = cases[i];
        EXPECT_EQ(ReportCatalogView::runsLow(data.catalog[i]), c.low) << i;
        EXPECT_EQ(cellText(view->table(), i, 5), QString::fromUtf8(c.shown)) << i;
        EXPECT_EQ(cellRole(view->table(), i, 5), c.low ? AppColorRole::danger : AppColorRole::text)
            << i;
    }
}

TEST_F(ReportCatalogViewTest, NameCellCarriesItsPillsCodeAndBrand) {
    // The three rows cover a product with no extras, a service with a brand and an exemption, and
    // a combo with a location.
    CatalogRow plain = product(QStringLiteral("A1"), std::nullopt);
    CatalogRow branded = product(QStringLiteral("B2"));
    branded.brand = QStringLiteral("Acme");
    branded.exempt = true;
    branded.type = QStringLiteral("service");
    CatalogRow combo = product(QStringLiteral("C3"));
    combo.type = QStringLiteral("combo");
    combo.location = QStringLiteral("Pasillo 2");
    data.catalog = {plain, branded, combo};
    build();
    const ReportPaintedTable* table = view->table();
    EXPECT_EQ(table->cellAt(0, 0).cell.subtitle, QStringLiteral("A1"));
    EXPECT_TRUE(table->cellAt(0, 0).cell.tags.isEmpty());
    EXPECT_EQ(table->cellAt(1, 0).cell.subtitle, QStringLiteral("B2  ·  Acme"));
    // Stops the test if a tag is missing, because the two lines after it index the list directly.
    // The order counts too: the exemption comes before the type.
    ASSERT_EQ(table->cellAt(1, 0).cell.tags.size(), 2);
    EXPECT_EQ(table->cellAt(1, 0).cell.tags[0].text, QStringLiteral("Exento"));
    EXPECT_EQ(table->cellAt(1, 0).cell.tags[1].text, QStringLiteral("Servicio"));
    // value(0) gives an empty tag when the list has none, so a missing pill fails the comparison
    // instead of reading past the end.
    EXPECT_EQ(table->cellAt(2, 0).cell.tags.value(0).text, QStringLiteral("Combo"));
    EXPECT_EQ(cellText(table, 0, 2), QStringLiteral("—"));
    EXPECT_EQ(cellText(table, 2, 2), QStringLiteral("Pasillo 2"));
    // Never sold: bold amber.
    EXPECT_EQ(cellText(table, 0, 6), QStringLiteral("Nunca"));
    EXPECT_EQ(cellRole(table, 0, 6), AppColorRole::warning);
    EXPECT_TRUE(table->cellAt(0, 6).cell.bold);
    EXPECT_EQ(cellText(table, 2, 6), QStringLiteral("10/03/26"));
}

TEST_F(ReportCatalogViewTest, AnEmptyCatalogueReadsAllWell) {
    build();
    // No rows means no table at all, so callers have to check for null before reading cells.
    EXPECT_EQ(view->table(), nullptr);
    EXPECT_EQ(statCardFigures(view.get()),
              (QStringList{QStringLiteral("Productos en catálogo, Incluye servicios y combos: 0"),
                           QStringLiteral("Nunca se han vendido, Todo rota: 0"),
                           QStringLiteral("Sin venderse en 90 días, Candidatos a oferta: 0")}));
}

TEST_P(ReportsPageOnBoth, CatalogueTabShowsWhenEachProductLastSold) {
    seedDay();
    showPage();
    clickTab(QStringLiteral("catalogo"));
    auto* view = qobject_cast<ReportCatalogView*>(page->view());
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->table()->rowCount(), 4);
    // Each of the four products was sold on the seeded day, so every row must show that date, and
    // the card below counts none as never sold.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(cellText(view->table(), i, 6), QStringLiteral("10/03/26")) << i;
    EXPECT_EQ(figureOf(QStringLiteral("Nunca se han vendido")),
              QStringLiteral("Nunca se han vendido, Todo rota: 0"));
}
