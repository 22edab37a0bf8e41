#include "ui/reports/report_shortages_view.h"

#include "core/money.h"
#include "core/text_format.h"
#include "ui/reports/report_card.h"
#include "ui/reports/report_columns.h"
#include "ui/reports/report_figures.h"
#include "ui/shared/layout/app_card_grid.h"
#include "ui/shared/layout/app_divider.h"
#include "ui/shared/layout/app_empty_state.h"
#include "ui/shared/layout/app_stat_card.h"
#include "ui/shared/lists/app_wide_table.h"
#include "ui/shared/text/app_icon_label.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/theme/app_theme.h"

#include <QBoxLayout>

namespace {

const QString kTruck = QStringLiteral("local_shipping");
// Below these a difference is the rounding of stored figures, not a loss.
constexpr double kUnitsEpsilon = 0.0001;
constexpr double kMoneyEpsilon = 0.005;

AppLabel* dash() {
    return new AppLabel(QStringLiteral("—"), {13, 400, AppColorRole::muted});
}

// Bold in `ink` when above the epsilon, else a muted dash.
AppLabel* unitsOrDash(double units, AppColorRole ink) {
    return units > kUnitsEpsilon ? new AppLabel(formatQuantity(units), {13, 700, ink}) : dash();
}

QWidget* branchCell(const TransferShortage& row) {
    QStringList parts{row.isOut() ? QStringLiteral("Lo que le mandamos")
                                  : QStringLiteral("Lo que nos manda")};
    if (row.transfers > 0)
        parts << QString::number(row.transfers) + QStringLiteral(" traslado(s)");
    if (row.inTransitCount > 0)
        parts << QString::number(row.inTransitCount) + QStringLiteral(" en camino");
    auto* caption = new AppLabel(
        parts.join(QStringLiteral("  ·  ")),
        {11.5, 400, row.inTransitCount > 0 ? AppColorRole::warning : AppColorRole::muted});
    caption->setObjectName(QStringLiteral("shortageCaption"));
    auto* cell = new QWidget;
    auto* line = new QHBoxLayout(cell);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(10);
    auto* arrow = row.isOut()
                      ? new AppIconLabel(QStringLiteral("north_east"), AppColorRole::danger, 18)
                      : new AppIconLabel(QStringLiteral("south_west"), AppColorRole::teal, 18);
    arrow->setObjectName(QStringLiteral("shortageArrow"));
    line->addWidget(arrow);
    line->addWidget(ReportColumns::twoLines(new AppLabel(row.branch, {13, 700}), caption), 1);
    return cell;
}

QWidget* lossCell(const TransferShortage& row) {
    const double lost = row.missingValue + row.brokenValue;
    if (lost <= kMoneyEpsilon)
        return dash();
    AppLabel* rate = nullptr;
    if (row.hasLoss() && row.sent > 0) {
        rate = new AppLabel(
            ReportFigures::percentText(row.lossRate()) + QStringLiteral(" de lo movido"),
            {11.5, 400, AppColorRole::muted});
        rate->setObjectName(QStringLiteral("lossRate"));
    }
    return ReportColumns::twoLines(
        new AppLabel(Money::format(lost), {13, 700, AppColorRole::danger}), rate, true);
}

QWidget* shortageRow(const ReportColumns& columns, const TransferShortage& row) {
    QWidget* line = columns.row({
        branchCell(row),
        new AppLabel(formatQuantity(row.sent), {13, 400, AppColorRole::muted}),
        new AppLabel(formatQuantity(row.received), {13, 400}),
        unitsOrDash(row.sent - row.received, AppColorRole::danger),
        unitsOrDash(row.damaged, AppColorRole::warning),
        lossCell(row),
    });
    line->setObjectName(QStringLiteral("shortageRow"));
    return line;
}

QWidget* figureCards(const QList<TransferShortage>& rows) {
    double lost = 0;
    double travelling = 0;
    double sent = 0;
    double lostUnits = 0;
    for (const TransferShortage& row : rows) {
        lost += row.missingValue + row.brokenValue;
        travelling += row.inTransitValue;
        sent += row.sent;
        lostUnits += row.sent - row.received + row.damaged;
    }
    return ReportCard::cardsAcross(
        {
            new AppStatCard(QStringLiteral("trending_down"),
                            QStringLiteral("Se perdió en el camino"), Money::format(lost),
                            lost > 0
                                ? QStringLiteral("Al costo: lo que faltó más lo que llegó roto")
                                : QStringLiteral("Todo lo que salió llegó"),
                            lost > 0 ? AppColorRole::danger : AppColorRole::teal),
            new AppStatCard(QStringLiteral("percent"), QStringLiteral("De lo que se movió"),
                            sent > 0 ? ReportFigures::percentText(lostUnits / sent * 100)
                                     : QStringLiteral("0%"),
                            formatQuantity(lostUnits) + QStringLiteral(" de ") +
                                formatQuantity(sent) +
                                QStringLiteral(" unidades no se pudieron vender"),
                            AppTheme::colors().navy),
            new AppStatCard(kTruck, QStringLiteral("Todavía en camino"), Money::format(travelling),
                            travelling > 0 ? QStringLiteral("El número de arriba puede crecer")
                                           : QStringLiteral("Nada viajando"),
                            travelling > 0 ? AppColorRole::warning : AppColorRole::muted),
        },
        3, 0, 3);
}

}  // namespace

ReportShortagesView::ReportShortagesView(const QList<TransferShortage>& rows, QWidget* parent)
    : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(20);
    if (rows.isEmpty()) {
        auto* card = new ReportCard(kTruck, QStringLiteral("Faltantes de traslado"));
        card->body()->addWidget(new AppEmptyState(
            QStringLiteral("check_circle"), QStringLiteral("No hubo traslados en el período"),
            QStringLiteral("Cuando mandes o recibas mercadería, acá se va a ver "
                           "cuánto llegó y cuánto no.")));
        column->addWidget(card);
        column->addStretch();
        return;
    }
    column->addWidget(figureCards(rows));
    auto* card = new ReportCard(kTruck, QStringLiteral("Con quién se pierde"));
    card->addNote(
        QStringLiteral("Lo que mandamos y lo que nos mandan van por separado: son dos problemas "
                       "con dueños distintos."));
    QVBoxLayout* body = card->body();
    const ReportColumns columns({{QStringLiteral("Sucursal"), 5},
                                 {QStringLiteral("Salió"), 2, 0, true},
                                 {QStringLiteral("Llegó"), 2, 0, true},
                                 {QStringLiteral("Faltó"), 2, 0, true},
                                 {QStringLiteral("Quebrado"), 2, 0, true},
                                 {QStringLiteral("Se perdió"), 3, 0, true}});
    body->addSpacing(16);
    body->addWidget(columns.heading());
    body->addWidget(new AppDivider);
    for (const TransferShortage& row : rows)
        body->addWidget(shortageRow(columns, row));
    column->addWidget(new AppWideTable(card, ReportColumns::kTableWidth));
    column->addStretch();
}
