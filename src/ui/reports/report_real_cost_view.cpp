/*
 * Builds the real cost tab from one list of product rows and one tax rate. The constructor shows
 * an empty state for an empty list; otherwise figures() totals the rows for the alert and the stat
 * cards, and ordered() sorts them for the painted table, whose lines come from cells(). The same
 * rate has to reach all of these steps, because the loss count, the sort groups, the inks and the
 * row tint each ask the row again whether it loses money at that rate.
 */
#include "ui/reports/report_real_cost_view.h"

#include "core/money.h"
#include "core/text_format.h"
#include "ui/reports/report_card.h"
#include "ui/reports/report_columns.h"
#include "ui/reports/report_figures.h"
#include "ui/reports/report_painted_table.h"
#include "ui/shared/layout/app_card_grid.h"
#include "ui/shared/layout/app_empty_state.h"
#include "ui/shared/layout/app_notice_box.h"
#include "ui/shared/layout/app_stat_card.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/lists/app_wide_table.h"
#include "ui/shared/theme/app_theme.h"

#include <QBoxLayout>

#include <algorithm>

namespace {

const QString kTitle = QStringLiteral("Costo real");
// Compared with a strict greater-than in leavesCell(): a gap of exactly 1 still shows no "creías"
// line, a gap of 1.5 does.
constexpr double kIllusionPoints = 1;

// 0 losing money, 1 thin, 2 the rest.
int groupOf(const RealCostRow& row, double rate) {
    // The loss test comes first, so a row that would also count as thin lands in group 0 and in no
    // other. The numbers double as the sort key in ordered() and as the cases in statusInk().
    if (row.losingMoney(rate))
        return 0;
    return row.thin(rate) ? 1 : 2;
}

AppInk statusInk(const RealCostRow& row, double rate) {
    switch (groupOf(row, rate)) {
        case 0:
            return AppColorRole::danger;
        case 1:
            return AppColorRole::warning;
        default:
            return AppColorRole::teal;
    }
}

// Zero or negative units give 0 instead of a division by zero, so a row with nothing bought shows
// zero unit costs and adds nothing to the lost value.
double perUnit(double total, double units) {
    return units > 0 ? total / units : 0;
}

AppCell productCell(const RealCostRow& row) {
    // Losses up to the tolerance are treated as none, which keeps rounding leftovers in stored
    // quantities from turning the subtitle into a warning.
    const bool lost = row.lostUnits > Money::kQuantityTolerance;
    QString units = formatQuantity(row.boughtUnits) + QStringLiteral(" comprados");
    if (lost)
        units += QStringLiteral("  ·  ") + formatQuantity(row.lostUnits) +
                 QStringLiteral(" se perdieron");
    return AppCell{.text = row.name,
                   .bold = true,
                   .subtitle = units,
                   .subtitleInk = lost ? AppColorRole::warning : AppColorRole::muted};
}

AppCell leavesCell(const RealCostRow& row, double rate) {
    // The apparent margin is shown only when it misleads by more than the threshold; otherwise the
    // subtitle stays empty and the cell has just the real profit and margin.
    const bool illusion = row.illusionAt(rate) > kIllusionPoints;
    return AppCell{.text = Money::format(row.realProfit(rate)) + QStringLiteral("  (") +
                           ReportFigures::percentText(row.realMargin(rate)) + u')',
                   .ink = statusInk(row, rate),
                   .bold = true,
                   .subtitle = illusion ? QStringLiteral("creías ") +
                                              ReportFigures::percentText(row.apparentMargin(rate))
                                        : QString()};
}

}  // namespace

ReportRealCostView::ReportRealCostView(const QList<RealCostRow>& rows, double taxRate,
                                       QWidget* parent)
    : QWidget(parent) {
    auto* column = columnLayout(this, 0);
    // This path returns before table() runs, so rows_ keeps its null default and callers of rows()
    // have to check for it.
    if (rows.isEmpty()) {
        auto* card = new ReportCard(QStringLiteral("sell"), kTitle);
        card->body()->addWidget(new AppEmptyState(
            QStringLiteral("shopping_cart"), QStringLiteral("No hubo compras en el período"),
            QStringLiteral("El costo real se calcula sobre lo que compraste: elegí un período con "
                           "compras.")));
        column->addWidget(card);
        column->addStretch();
        return;
    }
    // The totals don't depend on row order, so they are taken from the list as it came, before the
    // sort.
    const RealCostFigures totals = figures(rows, taxRate);
    if (totals.losing > 0) {
        column->addWidget(alert(totals.losing));
        column->addSpacing(16);
    }
    column->addWidget(cards(totals));
    column->addSpacing(20);
    // ordered() works on its own copy of the list, so the caller's rows keep their order.
    column->addWidget(table(ordered(rows, taxRate), taxRate));
    column->addStretch();
}

QList<RealCostRow> ReportRealCostView::ordered(QList<RealCostRow> rows, double rate) {
    // The stable sort keeps products with the same group and the same real margin in the order
    // they arrived, so the table doesn't shuffle ties between one build and the next.
    std::stable_sort(rows.begin(), rows.end(), [rate](const RealCostRow& a, const RealCostRow& b) {
        const int left = groupOf(a, rate);
        const int right = groupOf(b, rate);
        // The group decides before the margin does: a thin product at 2% comes after every losing
        // one, whatever their margins are.
        if (left != right)
            return left < right;
        return a.realMargin(rate) < b.realMargin(rate);
    });
    return rows;
}

// Adds up all rows in one pass. A product bought for 100 on the invoice and 120 landed adds 20 to
// freight; if 2 of its 10 units were lost, they add 2 × 120 / 10 = 24 to the lost value.
RealCostFigures ReportRealCostView::figures(const QList<RealCostRow>& rows, double rate) {
    RealCostFigures found;
    for (const RealCostRow& row : rows) {
        found.losing += row.losingMoney(rate) ? 1 : 0;
        found.freight += row.landedTotal - row.invoiceTotal;
        // Lost units are valued at the landed cost over all units bought, not at realUnitCost(),
        // which is the figure the table shows as the real cost.
        found.lostValue += row.lostUnits * perUnit(row.landedTotal, row.boughtUnits);
    }
    return found;
}

QList<AppCell> ReportRealCostView::cells(const RealCostRow& row, double rate) {
    // With 10 units, 100 on the invoice and 120 landed, these are 10 and 12, so the invoice cost
    // is struck through; with equal totals it is left plain.
    const double invoice = perUnit(row.invoiceTotal, row.boughtUnits);
    const double landed = perUnit(row.landedTotal, row.boughtUnits);
    return {
        productCell(row),
        AppCell{
            .text = Money::format(invoice), .ink = AppColorRole::muted, .struck = landed > invoice},
        AppCell{.text = Money::format(landed), .ink = AppColorRole::muted},
        AppCell{.text = Money::format(row.realUnitCost()), .bold = true},
        AppCell{.text = Money::format(row.price)},
        leavesCell(row, rate),
    };
}

// Meant for a count above zero: the constructor skips it otherwise, and the text has no wording
// for no products.
QWidget* ReportRealCostView::alert(int losing) {
    auto* box = new AppNoticeBox(
        QStringLiteral("warning"), QString(),
        QString::number(losing) +
            QStringLiteral(" producto(s) se están vendiendo por debajo de lo que cuestan. El "
                           "precio no alcanza ni para reponerlos: cada venta es plata que sale."),
        AppColorRole::danger);
    box->setObjectName(QStringLiteral("losingAlert"));
    return box;
}

// The parameter hides the static method figures() inside this body, so the name here means the
// totals already computed.
QWidget* ReportRealCostView::cards(const RealCostFigures& figures) {
    const bool losing = figures.losing > 0;
    return ReportCard::cardsAcross(
        {
            new AppStatCard(QStringLiteral("trending_down"),
                            QStringLiteral("Vendiendo con pérdida"),
                            QString::number(figures.losing),
                            losing ? QStringLiteral("Subiles el precio o dejá de traerlos")
                                   : QStringLiteral("Ninguno por debajo del costo"),
                            losing ? AppColorRole::danger : AppColorRole::teal),
            new AppStatCard(QStringLiteral("local_shipping"), QStringLiteral("Flete del período"),
                            Money::format(figures.freight),
                            figures.freight > 0
                                ? QStringLiteral("Repartido en el costo de cada producto")
                                : QStringLiteral("No anotaste flete en las compras"),
                            AppInk(AppTheme::colors().navy)),
            new AppStatCard(QStringLiteral("inventory_2"),
                            QStringLiteral("Se perdió de la mercadería"),
                            Money::format(figures.lostValue),
                            QStringLiteral("Lo pagan las unidades que quedaron"),
                            figures.lostValue > 0 ? AppColorRole::warning : AppColorRole::muted),
        },
        3, 0, 3);
}

QWidget* ReportRealCostView::table(const QList<RealCostRow>& sorted, double rate) {
    auto* card = new ReportCard(QStringLiteral("sell"), QStringLiteral("Qué cuesta de verdad"));
    card->addNote(QStringLiteral(
        "El costo real reparte el flete y la merma entre las unidades que quedaron para vender. "
        "Lo que pierde plata va primero."));
    // These six columns must stay in step with the six cells returned by cells(): the two lists
    // are matched by position, so adding or moving one means changing both.
    const ReportColumns columns({{QStringLiteral("Producto"), 5},
                                 {QStringLiteral("Factura"), 2, 0, true},
                                 {QStringLiteral("Puesto"), 2, 0, true},
                                 {QStringLiteral("Real"), 2, 0, true},
                                 {QStringLiteral("Lo vendés a"), 2, 0, true},
                                 {QStringLiteral("Deja de verdad"), 3, 0, true}});
    QVBoxLayout* body = card->body();
    // The callback captures the sorted list and the rate by value. It therefore holds its own copy
    // and doesn't depend on the constructor's temporary list after this method returns.
    rows_ = ReportPaintedTable::addTo(
        body, columns, static_cast<int>(sorted.size()), [sorted, rate](int index) {
            const RealCostRow& row = sorted.at(index);
            ReportPaintedTable::Row line = ReportPaintedTable::rowOf(cells(row, rate));
            // The same test that puts a row in group 0, so the tinted rows form one block at the
            // top of the sorted table.
            if (row.losingMoney(rate))
                line.tint = AppInk(AppColorRole::danger);
            return line;
        });
    rows_->setObjectName(QStringLiteral("realCostRows"));
    return new AppWideTable(card, ReportColumns::kTableWidth);
}
