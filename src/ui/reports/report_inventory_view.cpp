/*
 * Builds the inventory tab from figures that already sit in ReportData: three stat cards, then a
 * ranked table of products valued at cost. The constructor adds its widgets from top to bottom and
 * stops after the table's card when there are no products. Otherwise it takes the first row's
 * value as the scale, and rowOf measures each product's bar against it. The rows therefore have to
 * arrive sorted by cost value.
 */
#include "ui/reports/report_inventory_view.h"

#include "core/money.h"
#include "core/text_format.h"
#include "ui/reports/report_card.h"
#include "ui/reports/report_data.h"
#include "ui/reports/report_painted_table.h"
#include "ui/shared/layout/app_card_grid.h"
#include "ui/shared/layout/app_stat_card.h"

#include <QBoxLayout>

#include <algorithm>

namespace {

const QString kIcon = QStringLiteral("inventory");
// The limit is inclusive: a stock of 5 is inked as danger, 5.5 as teal.
constexpr double kLowStock = 5;

// Zero and negative stock both read "Sin stock", so a negative quantity is not printed as a
// number.
ReportPaintedTable::Cell stockPill(double stock) {
    return {AppCell{.text = stock <= 0 ? QStringLiteral("Sin stock") : formatQuantity(stock),
                    .ink = stock <= kLowStock ? AppColorRole::danger : AppColorRole::teal,
                    .pill = true}};
}

// `top` divides the value and must be above zero. With a top of 2000, a product worth 500 gets a
// bar of 0.25.
ReportPaintedTable::Row rowOf(const InventoryRow& row, int position, double top) {
    const double value = row.costValue();
    return {{
        {AppCell{.text = QString::number(position), .ink = AppColorRole::muted}},
        {AppCell{.text = row.name,
                 .bold = true,
                 .subtitle = row.code + QStringLiteral(" · ") + row.category}},
        {AppCell{.text = {}, .ink = AppTheme::colors().navy}, value / top},
        stockPill(row.stock),
        {AppCell{.text = Money::format(row.cost), .ink = AppColorRole::muted}},
        {AppCell{.text = Money::format(value), .bold = true}},
    }};
}

}  // namespace

ReportInventoryView::ReportInventoryView(const ReportData& data, QWidget* parent)
    : ReportTableView(parent) {
    const InventoryTotals& totals = data.inventoryTotals;
    // The third card's figure is derived here: 1500 at sale price less 1000 at cost gives 500.
    column()->addWidget(ReportCard::threeCards({
        new AppStatCard(QStringLiteral("warehouse"), QStringLiteral("Costo del inventario"),
                        Money::format(totals.costValue),
                        QString::number(totals.items) + QStringLiteral(" productos"),
                        AppTheme::colors().navy),
        new AppStatCard(QStringLiteral("storefront"), QStringLiteral("Valor a precio de venta"),
                        Money::format(totals.saleValue), QStringLiteral("Si se vende todo"),
                        AppColorRole::accent),
        new AppStatCard(QStringLiteral("savings"), QStringLiteral("Utilidad potencial"),
                        Money::format(totals.saleValue - totals.costValue),
                        QStringLiteral("Venta \u2212 costo"), AppColorRole::teal),
    }));
    auto* card = new ReportCard(kIcon, QStringLiteral("Existencias valorizadas"));
    card->addNote(QStringLiteral("Ordenado por valor en costo."));
    const QList<InventoryRow>& rows = data.inventory;
    // rows.first() below needs a non-empty list, so this return has to stay ahead of it.
    if (!endWithRows(card, !rows.isEmpty(),
                     {kIcon, QStringLiteral("Sin productos"),
                      QStringLiteral("Cargá tu catálogo para ver el inventario.")}))
        return;
    // The list comes largest first; below 1 the bars show the value itself.
    const double top = std::max(1.0, rows.first().stock * rows.first().cost);
    const ReportColumns columns({{QStringLiteral("#"), 0, 34},
                                 {QStringLiteral("Producto"), 5},
                                 {QStringLiteral("Participación"), 4},
                                 {QStringLiteral("Stock"), 0, 92},
                                 {QStringLiteral("Costo"), 3, 0, true},
                                 {QStringLiteral("Valor costo"), 3, 0, true}});
    showFirst(card, columns, rows, kShownRows,
              [top](const InventoryRow& row, int position) { return rowOf(row, position, top); });
    // Exactly 100 rows bring no note. The text spells the number out, so it has to change along
    // with kShownRows.
    if (rows.size() > kShownRows)
        card->addNote(QStringLiteral("Mostrando los 100 de mayor valor."));
}
