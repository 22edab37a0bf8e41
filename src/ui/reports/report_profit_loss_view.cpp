/*
 * Builds the profit and loss tab: three summary cards, then a card with the statement that leads
 * from gross sales to the net result. The figures come from ReportFigures::profitLoss, worked out
 * once for the cards and once for the statement from the same summary and expenses, so the two
 * agree. Whether the result is positive picks the wording, icon and colour in both places. The
 * statement's amounts go through line(), which expects deductions already negated and styles them
 * by sign.
 */
#include "ui/reports/report_profit_loss_view.h"

#include "core/money.h"
#include "ui/reports/report_card.h"
#include "ui/reports/report_data.h"
#include "ui/reports/report_figures.h"
#include "ui/shared/buttons/app_icon_tile.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/layout/app_card_grid.h"
#include "ui/shared/layout/app_divider.h"
#include "ui/shared/layout/app_stat_card.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/layout/tinted_box.h"
#include "ui/shared/text/app_icon_note.h"
#include "ui/shared/text/app_label.h"

#include <QBoxLayout>

#include <cmath>

namespace {

AppBoxDecoration tintOf(AppInk ink) {
    return tintedFill(ink, 0.09, 14);
}

void addDivider(QVBoxLayout* body) {
    body->addSpacing(6);
    body->addWidget(new AppDivider);
}

}  // namespace

ReportProfitLossView::ReportProfitLossView(const ReportData& data, QWidget* parent)
    : ReportView(parent) {
    const ProfitLossFigures f = ReportFigures::profitLoss(data.summary, data.expensesTotal);
    const QString margin = QStringLiteral("Margen ") + ReportFigures::percentText(f.netMargin);
    // The net card shows the result without its sign, since its title and colour already tell
    // profit from loss. The margin below it keeps the value it was given.
    column()->addWidget(ReportCard::threeCards({
        new AppStatCard(QStringLiteral("savings"), QStringLiteral("Utilidad bruta"),
                        Money::format(f.grossProfit), QStringLiteral("Ventas − costo de venta"),
                        AppColorRole::teal),
        new AppStatCard(QStringLiteral("account_balance_wallet"),
                        QStringLiteral("Gastos operativos"), Money::format(data.expensesTotal),
                        QStringLiteral("Planilla, renta, servicios…"), AppColorRole::danger),
        new AppStatCard(
            f.positive() ? QStringLiteral("trending_up") : QStringLiteral("trending_down"),
            f.positive() ? QStringLiteral("Utilidad neta") : QStringLiteral("Pérdida neta"),
            ReportFigures::statementAmount(std::abs(f.netProfit)), margin,
            f.positive() ? AppColorRole::success : AppColorRole::danger),
    }));
    endWith(statement(data));
}

// Builds the card from top to bottom, so the order of the calls is the order of the statement:
// deductions come first, then the strong line with what remains. The subtotals are read from the
// figures and not summed from the lines, so a deduction added here must also be counted in
// ReportFigures::profitLoss.
QWidget* ReportProfitLossView::statement(const ReportData& data) const {
    const SalesSummary& s = data.summary;
    const ProfitLossFigures f = ReportFigures::profitLoss(s, data.expensesTotal);
    auto* card =
        new ReportCard(QStringLiteral("receipt_long"), QStringLiteral("Estado de resultados"));
    QVBoxLayout* body = card->body();
    auto* lead =
        new AppLabel(QStringLiteral("Cómo se llega de las ventas a la ganancia real del período."),
                     {12.5, 400, AppColorRole::muted});
    lead->setMaxLines(4);
    body->addSpacing(4);
    body->addWidget(lead);
    body->addSpacing(20);
    body->addWidget(line(QStringLiteral("Ventas brutas"), s.gross));
    // Returns and ISV get a line only when there is something to take off. The subtotals after
    // them are shown regardless, so without returns the net sales line directly follows the gross
    // one.
    if (s.returns > 0)
        body->addWidget(line(QStringLiteral("Devoluciones"), -s.returns));
    body->addWidget(line(QStringLiteral("Ventas netas"), f.netSales, {}, true));
    if (s.tax > 0)
        body->addWidget(line(QStringLiteral("ISV cobrado (no es ingreso)"), -s.tax,
                             QStringLiteral("Se le entrega al SAR")));
    body->addWidget(line(QStringLiteral("Ingreso del negocio"), f.income, {}, true));
    addDivider(body);
    // Cost and expenses are listed even at zero. Negating 0.0 gives -0.0, which is not below zero,
    // so line() does not paint it red.
    body->addWidget(line(QStringLiteral("Costo de venta"), -s.cost,
                         QStringLiteral("Lo que costó la mercadería vendida")));
    body->addWidget(line(QStringLiteral("Utilidad bruta"), f.grossProfit, {}, true));
    addDivider(body);
    body->addWidget(line(QStringLiteral("Gastos operativos"), -data.expensesTotal,
                         QStringLiteral("Planilla, renta, servicios básicos…")));

    // One ink for the box, its icon and the amount, so the result reads as a gain or a loss at a
    // glance.
    const AppInk ink = f.positive() ? AppColorRole::success : AppColorRole::danger;
    auto* result = new AppBox(nullptr, tintOf(ink));
    result->setObjectName(QStringLiteral("netResult"));
    auto* row = rowLayout(result, 12, QMargins(16, 14, 16, 14));
    row->addWidget(new AppIconTile(
        f.positive() ? QStringLiteral("trending_up") : QStringLiteral("trending_down"), ink,
        {40, 22, 11, 0.16}));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* title = new AppLabel(f.positive() ? QStringLiteral("Utilidad neta del período")
                                            : QStringLiteral("Pérdida del período"),
                               {15, 800});
    title->setMaxLines(4);
    texts->addWidget(title);
    auto* margin =
        new AppLabel(QStringLiteral("Margen neto ") + ReportFigures::percentText(f.netMargin),
                     {12.5, 500, AppColorRole::muted});
    margin->setMaxLines(2);
    texts->addWidget(margin);
    row->addLayout(texts, 1);
    // Shown without its sign for the same reason as in the card above: a result of -250 appears as
    // 250 under the title for a loss.
    auto* amount =
        new AppLabel(ReportFigures::statementAmount(std::abs(f.netProfit)), {22, 900, ink});
    amount->setObjectName(QStringLiteral("netAmount"));
    row->addWidget(amount);
    body->addSpacing(14);
    body->addWidget(result);

    // With no expenses the net profit equals the gross one, which may just mean that none were
    // entered; the note tells the reader so.
    if (data.expensesTotal == 0) {
        auto* text = new AppLabel(
            QStringLiteral("No hay gastos registrados en este período. Cargalos en el módulo "
                           "Gastos para que la utilidad neta sea real."),
            {12, 400, AppColorRole::muted});
        text->setMaxLines(4);
        body->addSpacing(14);
        body->addWidget(appIconNote(QStringLiteral("info"), text));
    }
    return card;
}

// Makes a new row with no parent, so the caller has to put it in a layout. The label column takes
// the spare width, which pushes the amount to the right edge. `strong` marks a subtotal through
// larger and heavier text, and an empty hint adds no label.
QWidget* ReportProfitLossView::line(const QString& label, double amount, const QString& hint,
                                    bool strong) {
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("statementLine"));
    auto* layout = rowLayout(row, 12, QMargins(0, 7, 0, 7));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    auto* name = new AppLabel(label, strong ? AppTextStyle{15, 700, AppColorRole::text}
                                            : AppTextStyle{14, 400, AppColorRole::muted});
    name->setMaxLines(4);
    texts->addWidget(name);
    if (!hint.isEmpty()) {
        auto* small = new AppLabel(hint, {11.5, 400, AppColorRole::muted});
        small->setMaxLines(4);
        texts->addWidget(small);
    }
    layout->addLayout(texts, 1);
    // The sign is tested after rounding to cents, so a remainder such as -0.001 is not painted as
    // a deduction.
    const bool negative = Money::roundCents(amount) < 0;
    // A negative amount has weight 700 whether strong or not; others get 800 for a subtotal and
    // 600 for a plain line. The size follows `strong` alone.
    const AppTextStyle style =
        negative ? AppTextStyle{strong ? 15.5 : 14, 700, AppColorRole::danger}
                 : AppTextStyle{strong ? 15.5 : 14, strong ? 800 : 600, AppColorRole::text};
    auto* figure = new AppLabel(ReportFigures::statementAmount(amount), style);
    figure->setObjectName(QStringLiteral("statementAmount"));
    // Keeps the amount level with the label when a hint or a wrapped label makes the row taller.
    layout->addWidget(figure, 0, Qt::AlignTop);
    return row;
}
