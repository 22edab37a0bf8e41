/*
 * Shows stock value by location as three stat cards and a table. The constructor first walks the
 * rows to sum the value and the items without a place, since the cards need both before the table
 * is built. rowOf then turns each location into cells, measuring its bar against the first row, so
 * the rows should arrive with the largest value first. kUnplaced ties the two steps together as
 * the name that marks stock without a location.
 */
#include "ui/reports/report_location_view.h"

#include "core/money.h"
#include "core/text_format.h"
#include "ui/reports/report_card.h"
#include "ui/reports/report_data.h"
#include "ui/reports/report_painted_table.h"
#include "ui/shared/layout/app_card_grid.h"
#include "ui/shared/layout/app_stat_card.h"

#include <QBoxLayout>

#include <algorithm>

// Matched against row.location by exact text, and also the title of the third card. If it differed
// from the name in the data, unplaced stock would be counted and coloured as an ordinary location.
const QString ReportLocationView::kUnplaced = QStringLiteral("Sin ubicación");

namespace {

const QString kPlace = QStringLiteral("place");

// The unplaced group changes its icon, its ink and the colour of its bar. `top` must be above
// zero: a location worth 300 against a top of 1200 gets a bar of 0.25.
ReportPaintedTable::Row rowOf(const LocationStockRow& row, double top) {
    const bool unplaced = row.location == ReportLocationView::kUnplaced;
    const AppInk ink = unplaced ? AppInk(AppColorRole::warning) : AppInk(AppColorRole::text);
    return {{
        {AppCell{.text = row.location,
                 .ink = ink,
                 .bold = true,
                 .icon = unplaced ? QStringLiteral("help") : kPlace}},
        {AppCell{.text = {}, .ink = unplaced ? AppColorRole::warning : AppColorRole::accent},
         row.value / top, false},
        {AppCell{.text = QString::number(row.items), .ink = AppColorRole::muted}},
        {AppCell{.text = formatQuantity(row.stock), .ink = AppColorRole::muted}},
        {AppCell{.text = Money::format(row.value), .bold = true}},
    }};
}

}  // namespace

ReportLocationView::ReportLocationView(const ReportData& data, QWidget* parent)
    : ReportTableView(parent) {
    const QList<LocationStockRow>& rows = data.byLocation;
    double total = 0;
    int unplaced = 0;
    for (const LocationStockRow& row : rows) {
        total += row.value;
        // Adds the products in the group, not the group itself: one unplaced row with 12 items
        // makes 12.
        if (row.location == kUnplaced)
            unplaced += row.items;
    }
    column()->addWidget(ReportCard::threeCards({
        new AppStatCard(QStringLiteral("warehouse"), QStringLiteral("Ubicaciones"),
                        QString::number(rows.size()), QStringLiteral("Lugares distintos en bodega"),
                        AppColorRole::accent),
        new AppStatCard(QStringLiteral("savings"), QStringLiteral("Valor total"),
                        Money::format(total), QStringLiteral("Al costo"), AppTheme::colors().navy),
        new AppStatCard(QStringLiteral("help"), kUnplaced, QString::number(unplaced),
                        unplaced == 0 ? QStringLiteral("Todo ubicado")
                                      : QStringLiteral("Productos que nadie sabe dónde están"),
                        unplaced == 0 ? AppColorRole::teal : AppColorRole::warning),
    }));
    auto* card = new ReportCard(kPlace, QStringLiteral("Existencias por ubicación"));
    card->addNote(
        QStringLiteral("Para salir a contar por zonas, o para saber dónde está la plata."));
    // The return has to come before rows.first(), which needs at least one row.
    if (!endWithRows(card, !rows.isEmpty(),
                     {kPlace, QStringLiteral("Sin productos"),
                      QStringLiteral("Cargá el catálogo primero.")}))
        return;
    // The floor of 1 avoids dividing by zero when the stock has no value. If the first location is
    // worth 0.4, its bar shows 0.4 instead of a full one.
    const double top = std::max(1.0, rows.first().value);
    QList<ReportPaintedTable::Row> shown;
    for (const LocationStockRow& row : rows)
        shown << rowOf(row, top);
    // The five columns follow the order of the cells in rowOf; a change to one needs the same
    // change in the other.
    const ReportColumns columns({{QStringLiteral("Ubicación"), 4},
                                 {QStringLiteral("Participación"), 4},
                                 {QStringLiteral("Productos"), 0, 100, true},
                                 {QStringLiteral("Unidades"), 0, 100, true},
                                 {QStringLiteral("Valor"), 3, 0, true}});
    showTable(card, columns, shown);
}
