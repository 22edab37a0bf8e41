/*
 * Builds the sales by seller tab from rows that arrive already ranked. An empty list ends the view
 * with an empty state; otherwise one pass collects the total, the sale count and each seller's net
 * sales, which feed three stat cards and then the ranked table. The rows are not sorted here, so
 * the caller must pass the best seller first, as both the first card and the table rely on that
 * order.
 */
#include "ui/reports/report_sellers_view.h"

#include "core/money.h"
#include "core/text_format.h"
#include "ui/reports/report_card.h"
#include "ui/reports/report_figures.h"
#include "ui/reports/report_ranked_table.h"
#include "ui/shared/layout/app_card_grid.h"
#include "ui/shared/layout/app_empty_state.h"
#include "ui/shared/layout/app_stat_card.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/theme/app_theme.h"

#include <QBoxLayout>

namespace {

const QString kBadge = QStringLiteral("badge");
const QString kTitle = QStringLiteral("Ventas por vendedor");
const QString kSold = QStringLiteral("Vendido sin ISV");
constexpr int kAvatar = 32;

QWidget* sellerCell(const QString& name) {
    auto* cell = new QWidget;
    auto* row = rowLayout(cell, 10);
    auto* avatar = new AppLabel(initialsOf(name), {12.5, 800, AppColorRole::accent});
    avatar->setObjectName(QStringLiteral("sellerInitials"));
    avatar->setAlignment(Qt::AlignCenter);
    avatar->setFixedSize(kAvatar, kAvatar);
    // The colours are computed inside the callback, so each run picks up the accent of the theme
    // in force at that moment. The rule is appended to the label's current style sheet because
    // setStyleSheet() replaces the whole sheet and would drop what the label already had.
    AppTheme::follow(avatar, [avatar] {
        avatar->setStyleSheet(
            avatar->styleSheet() +
            QStringLiteral("background: %1; border-radius: %2px;")
                .arg(AppTheme::css(AppTheme::tint(AppTheme::color(AppColorRole::accent), 0.14)))
                .arg(kAvatar / 2));
    });
    row->addWidget(avatar);
    auto* text = new AppLabel(name, {13, 700});
    // One line at most, so a long name can't make its row taller than the others.
    text->setMaxLines(1);
    row->addWidget(text, 1);
    return cell;
}

}  // namespace

ReportSellersView::ReportSellersView(const QList<SellerRow>& rows, QWidget* parent)
    : ReportView(parent) {
    auto* card = new ReportCard(kBadge, kTitle);
    if (rows.isEmpty()) {
        endEmpty(card, new AppEmptyState(kBadge, QStringLiteral("Sin datos"),
                                         QStringLiteral("No hay ventas en este período.")));
        return;
    }
    double total = 0;
    int sales = 0;
    // Filled in row order, so index i means the same seller here, in the shares and in the table
    // callback.
    QList<double> totals;
    for (const SellerRow& row : rows) {
        total += row.netSales;
        sales += row.count;
        totals << row.netSales;
    }
    // rows.first() needs at least one row, which the early return above guarantees. The active
    // sellers figure is simply the number of rows, so a seller without sales in the list would be
    // counted too.
    column()->addWidget(ReportCard::threeCards({
        new AppStatCard(QStringLiteral("emoji_events"), QStringLiteral("Mejor vendedor"),
                        rows.first().name, Money::format(rows.first().netSales),
                        AppColorRole::warning),
        new AppStatCard(QStringLiteral("groups"), QStringLiteral("Vendedores activos"),
                        QString::number(rows.size()), QStringLiteral("Con ventas en el período"),
                        AppColorRole::accent),
        new AppStatCard(QStringLiteral("point_of_sale"), kSold, Money::format(total),
                        QString::number(sales) + QStringLiteral(" venta(s)"), AppColorRole::text),
    }));
    card->addNote(
        QStringLiteral("Sin ISV, descuentos ni propinas y menos lo devuelto en el "
                       "período: lo mismo sobre lo que se pagan las comisiones."));
    QVBoxLayout* body = card->body();
    const ReportRankedTable::Look ranking{QStringLiteral("Vendedor"), 5, QStringLiteral("Ventas"),
                                          kSold, AppColorRole::teal};
    // The shares are worked out from the raw amounts, not from the formatted text, so rounding in
    // the display doesn't affect the bars.
    ReportRankedTable::addTo(
        body, ranking, ReportFigures::sharesOfSum(totals), [&rows](qsizetype i) {
            return ReportRankedTable::Entry{sellerCell(rows[i].name), rows[i].count,
                                            Money::format(rows[i].netSales)};
        });
    endWithTable(card);
}
