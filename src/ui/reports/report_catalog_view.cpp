/*
 * Turns the loaded catalogue into three figure cards and a table of its first products. The cards
 * read the summary, which counts the whole catalogue, while the table reads the loaded rows and
 * passes each through rowOf, which builds its cells. The stock cell takes its colour from runsLow.
 * With no rows the constructor stops at the empty state, after the cards are already in the
 * column.
 */
#include "ui/reports/report_catalog_view.h"

#include "core/money.h"
#include "core/text_format.h"
#include "data/models/product.h"
#include "ui/reports/report_card.h"
#include "ui/reports/report_columns.h"
#include "ui/reports/report_data.h"
#include "ui/reports/report_painted_table.h"
#include "ui/shared/layout/app_card_grid.h"
#include "ui/shared/layout/app_stat_card.h"

#include <QBoxLayout>
#include <QLocale>

#include <algorithm>

namespace {

const QString kIcon = QStringLiteral("list");
constexpr qint64 kSecondsPerDay = 24 * 60 * 60;

// The second line starts as the code and gains the brand only when there is one, so a product
// without a brand shows no dangling separator.
AppCell productCell(const CatalogRow& row) {
    AppCell cell{.text = row.name, .bold = true, .subtitle = row.code};
    if (row.exempt)
        cell.tags << AppCellTag{QStringLiteral("Exento")};
    // A type that is neither product nor service is tagged "Combo", so a new type would get that
    // tag too unless it is given its own case.
    if (row.type != Product::kTypeProduct)
        cell.tags << AppCellTag{row.type == Product::kTypeService ? QStringLiteral("Servicio")
                                                                  : QStringLiteral("Combo"),
                                AppColorRole::accent};
    if (!row.brand.isEmpty())
        cell.subtitle += QStringLiteral("  ·  ") + row.brand;
    return cell;
}

AppCell lastSaleCell(const CatalogRow& row) {
    // Leaves before the date is read, since `lastSale` may hold nothing and is dereferenced below.
    if (!row.lastSale)
        return {.text = QStringLiteral("Nunca"), .ink = AppColorRole::warning, .bold = true};
    static const QLocale spanish(QLocale::Spanish);
    return {.text = spanish.toString(*row.lastSale, QStringLiteral("dd/MM/yy")),
            .ink = AppColorRole::muted};
}

// The cells stand in the order of the headings in the constructor; moving, adding or dropping a
// column means changing both lists together.
ReportPaintedTable::Row rowOf(const CatalogRow& row) {
    const bool stocked = row.type == Product::kTypeProduct;
    return {{
        {productCell(row)},
        {AppCell{.text = row.category, .ink = AppColorRole::muted}},
        {AppCell{.text = row.location.isEmpty() ? ReportColumns::kDash : row.location,
                 .ink = AppColorRole::muted}},
        {AppCell{.text = Money::format(row.cost), .ink = AppColorRole::muted}},
        {AppCell{.text = Money::format(row.price), .bold = true}},
        {AppCell{.text = stocked ? formatQuantity(row.stock) : ReportColumns::kDash,
                 .ink = ReportCatalogView::runsLow(row) ? AppColorRole::danger : AppColorRole::text,
                 .bold = true}},
        {lastSaleCell(row)},
    }};
}

AppInk warnWhenAny(int count) {
    return count == 0 ? AppColorRole::teal : AppColorRole::warning;
}

}  // namespace

bool ReportCatalogView::runsLow(const CatalogRow& row) {
    // Reaching the minimum already counts: stock 5 with a minimum of 5 runs low, stock 6 does not.
    // A minimum of 0 means no alert, even with no stock left.
    return row.type == Product::kTypeProduct && row.minStock > 0 && row.stock <= row.minStock;
}

QDateTime ReportCatalogView::staleFrom(const QDateTime& now) {
    // Steps back 91 times 24 hours, not 90: a sale 90 days and 23 hours old has only 90 whole days
    // behind it, and 91 full days are the first that exceed the limit.
    return now.addSecs(-(kStaleDays + 1) * kSecondsPerDay);
}

ReportCatalogView::ReportCatalogView(const ReportData& data, QWidget* parent)
    : ReportTableView(parent) {
    const QList<CatalogRow>& rows = data.catalog;
    const int never = data.catalogSummary.neverSold;
    const int unsold = data.catalogSummary.unsold;
    column()->addWidget(ReportCard::threeCards({
        new AppStatCard(QStringLiteral("inventory_2"), QStringLiteral("Productos en catálogo"),
                        QString::number(data.catalogSummary.products),
                        QStringLiteral("Incluye servicios y combos"), AppColorRole::accent),
        new AppStatCard(QStringLiteral("remove_shopping_cart"),
                        QStringLiteral("Nunca se han vendido"), QString::number(never),
                        never == 0 ? QStringLiteral("Todo rota")
                                   : QStringLiteral("Plata dormida en el estante"),
                        warnWhenAny(never)),
        new AppStatCard(QStringLiteral("hourglass_empty"),
                        QStringLiteral("Sin venderse en 90 días"), QString::number(unsold),
                        QStringLiteral("Candidatos a oferta"), warnWhenAny(unsold)),
    }));
    auto* card = new ReportCard(kIcon, QStringLiteral("Catálogo de productos"));
    card->addNote(QStringLiteral(
        "Todo el catálogo con precios, existencias y cuándo se vendió por última vez."));
    // A false result means there are no rows to draw, so the columns and the note about the limit
    // are skipped.
    if (!endWithRows(card, !rows.isEmpty(),
                     {kIcon, QStringLiteral("Sin productos"),
                      QStringLiteral("Cargá tu catálogo para verlo acá.")}))
        return;
    const ReportColumns columns({{QStringLiteral("Producto"), 5},
                                 {QStringLiteral("Categoría"), 3},
                                 {QStringLiteral("Ubicación"), 0, 108},
                                 {QStringLiteral("Costo"), 0, 88, true},
                                 {QStringLiteral("Precio"), 0, 88, true},
                                 {QStringLiteral("Stock"), 0, 80, true},
                                 {QStringLiteral("Última venta"), 0, 100}});
    showFirst(card, columns, rows, kShownRows,
              [](const CatalogRow& row, int) { return rowOf(row); });
    // Compares the summary's count, because the loaded rows are cut to what the tab draws and
    // cannot tell whether more exist. Exactly 200 products show no note, 201 do. The number is
    // written out in the text, so it must change together with kShownRows.
    if (data.catalogSummary.products > kShownRows)
        card->addNote(QStringLiteral("Mostrando los primeros 200 productos."));
}
