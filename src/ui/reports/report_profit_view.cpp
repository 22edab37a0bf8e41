/*
 * Shows what each product left in the period: three cards on top, then a table of products. The
 * cards draw on two sources, the period's summary for the total profit and the product rows for
 * the leader and the count of losses. The rows are used in the order they arrive, since nothing
 * here sorts them, so they must already come with the largest profit first. Each one is turned
 * into painted cells by rowOf, whose order has to match the column headings.
 */
#include "ui/reports/report_profit_view.h"

#include "core/money.h"
#include "core/text_format.h"
#include "ui/reports/report_card.h"
#include "ui/reports/report_columns.h"
#include "ui/reports/report_data.h"
#include "ui/reports/report_painted_table.h"
#include "ui/shared/layout/app_card_grid.h"
#include "ui/shared/layout/app_stat_card.h"

#include <QBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

const QString kIcon = QStringLiteral("price_check");
const QString kNoSales = QStringLiteral("Sin ventas en el rango");

// A loss is tested first, whatever the margin says. The limit applies to the margin before
// rounding: 15 is teal, while 14.6 is shown as 15% by rowOf but keeps the warning colour.
AppInk marginInk(const ProductProfitRow& row) {
    if (row.profit < 0)
        return AppColorRole::danger;
    return row.margin >= ReportProfitView::kHealthyMargin ? AppColorRole::teal
                                                          : AppColorRole::warning;
}

ReportPaintedTable::Row rowOf(const ProductProfitRow& row, int position) {
    const bool loss = row.profit < 0;
    ReportPaintedTable::Row shown{{
        {AppCell{.text = QString::number(position), .ink = AppColorRole::muted}},
        {AppCell{.text = row.name, .bold = true, .subtitle = row.code}},
        {AppCell{.text = formatQuantity(row.qty), .ink = AppColorRole::muted}},
        {AppCell{.text = Money::format(row.base)}},
        {AppCell{.text = Money::format(row.cost), .ink = AppColorRole::muted}},
        {AppCell{.text = Money::format(row.profit),
                 .ink = loss ? AppColorRole::danger : AppColorRole::teal,
                 .bold = true}},
        {AppCell{.text = QString::number(std::llround(row.margin)) + u'%',
                 .ink = marginInk(row),
                 .pill = true}},
    }};
    // The wash marks the whole row, so a product sold at a loss stands out even when its profit
    // column is not being read.
    if (loss)
        shown.tint = AppColorRole::danger;
    return shown;
}

}  // namespace

ReportProfitView::ReportProfitView(const ReportData& data, QWidget* parent)
    : ReportTableView(parent) {
    const QList<ProductProfitRow>& rows = data.profitByProduct;
    // The period's own profit, as the summary shows it: the rows are at most
    // the 300 best sellers, each with its lines' own ISV.
    const double profit = data.summary.grossProfit();
    // Counts over all the rows received, not just those the table shows, so the card can report
    // losses that are not listed below.
    int losses = 0;
    for (const ProductProfitRow& row : rows)
        losses += row.profit < 0 ? 1 : 0;
    // Taking the first element of an empty list is not allowed, so without sales the pointer stays
    // null and the card shows a dash. It points into `data` and is used only while the constructor
    // runs.
    const ProductProfitRow* leader = rows.isEmpty() ? nullptr : &rows.first();
    column()->addWidget(ReportCard::cardsAcross(
        {
            new AppStatCard(QStringLiteral("savings"), QStringLiteral("Utilidad del período"),
                            Money::format(profit), QStringLiteral("Venta sin ISV \u2212 costo"),
                            profit >= 0 ? AppColorRole::teal : AppColorRole::danger),
            new AppStatCard(QStringLiteral("emoji_events"), QStringLiteral("El que más deja"),
                            leader ? Money::format(leader->profit) : ReportColumns::kDash,
                            leader ? leader->name : kNoSales, AppColorRole::accent),
            new AppStatCard(QStringLiteral("trending_down"), QStringLiteral("Vendidos con pérdida"),
                            QString::number(losses),
                            losses > 0 ? QStringLiteral("Revisá su precio o su costo")
                                       : QStringLiteral("Ninguno se vende bajo el costo"),
                            losses > 0 ? AppColorRole::danger : AppColorRole::teal),
        },
        3, 1000, 1));
    auto* card = new ReportCard(kIcon, QStringLiteral("Utilidad por producto"));
    card->addNote(QStringLiteral("Ordenado por lo que deja, no por lo que se vende."));
    // Without rows there is nothing to head, so the constructor stops before the columns are made;
    // the icon and texts passed here are for that case.
    if (!endWithRows(card, !rows.isEmpty(),
                     {kIcon, kNoSales, QStringLiteral("Elegí otro período.")}))
        return;
    // Seven columns in the order of the seven cells of rowOf. Cells are matched to columns by
    // position, so adding, removing or moving one means changing both.
    const ReportColumns columns({{QStringLiteral("#"), 0, 34},
                                 {QStringLiteral("Producto"), 5},
                                 {QStringLiteral("Cant."), 0, 80, true},
                                 {QStringLiteral("Venta"), 3, 0, true},
                                 {QStringLiteral("Costo"), 3, 0, true},
                                 {QStringLiteral("Utilidad"), 3, 0, true},
                                 {QStringLiteral("Margen"), 0, 92, true}});
    // The note below appears from 101 rows on, not at exactly 100. It spells the number out in its
    // text, so it has to change together with kShownRows.
    showFirst(card, columns, rows, kShownRows, rowOf);
    if (rows.size() > kShownRows)
        card->addNote(QStringLiteral("Mostrando los 100 que más dejan."));
}
