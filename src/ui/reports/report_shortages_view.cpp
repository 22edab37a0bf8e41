/*
 * Builds the transfer shortages tab: three summary cards over a list with one line for each row, a
 * row being a branch in one direction. The constructor chooses between the empty state and the
 * full view; figureCards() totals the rows, while shortageList() only defines the columns and gets
 * its rows when endWithList() joins the two. The cell functions turn differences too small to
 * matter into dashes, so the list stands out only where something was really lost.
 */
#include "ui/reports/report_shortages_view.h"

#include "core/money.h"
#include "core/text_format.h"
#include "ui/reports/report_card.h"
#include "ui/reports/report_columns.h"
#include "ui/reports/report_figures.h"
#include "ui/shared/layout/app_card_grid.h"
#include "ui/shared/layout/app_empty_state.h"
#include "ui/shared/layout/app_stat_card.h"
#include "ui/shared/lists/app_data_list.h"
#include "ui/shared/theme/app_theme.h"

#include <QBoxLayout>

namespace {

const QString kTruck = QStringLiteral("local_shipping");
// Below these a difference is the rounding of stored figures, not a loss.
constexpr double kUnitsEpsilon = 0.0001;
// Inclusive in lossCell(): a loss of 0.004 or of exactly 0.005 shows a dash, one of 0.01 shows the
// amount.
constexpr double kMoneyEpsilon = 0.005;

// Bold in `ink` when above the epsilon, else a muted dash.
AppCell unitsOrDash(double units, AppColorRole ink) {
    // Negative differences also end up as a dash, so a row that received more than was sent
    // doesn't show a negative shortage. For example, 10 sent and 9.99995 received leaves 0.00005,
    // below the limit, and gives a dash; 9.5 received shows 0.5.
    return units > kUnitsEpsilon ? AppCell{.text = formatQuantity(units), .ink = ink, .bold = true}
                                 : ReportColumns::dashCell();
}

AppCell branchCell(const TransferShortage& row) {
    // The direction is always the first part, and the counts are added only when above zero. An
    // outgoing row with 3 transfers, 1 of them on the road, reads "Lo que le mandamos  ·  3
    // traslado(s)  ·  1 en camino".
    QStringList parts{row.isOut() ? QStringLiteral("Lo que le mandamos")
                                  : QStringLiteral("Lo que nos manda")};
    if (row.transfers > 0)
        parts << QString::number(row.transfers) + QStringLiteral(" traslado(s)");
    if (row.inTransitCount > 0)
        parts << QString::number(row.inTransitCount) + QStringLiteral(" en camino");
    // Direction and pending goods use separate inks: the badge tells outgoing from incoming, while
    // the subtitle turns to warning only if something is still on the road.
    return {.text = row.branch,
            .bold = true,
            .subtitle = parts.join(QStringLiteral("  ·  ")),
            .subtitleInk = row.inTransitCount > 0 ? AppColorRole::warning : AppColorRole::muted,
            .badgeInk = row.isOut() ? AppColorRole::danger : AppColorRole::teal,
            .badgeIcon = row.isOut() ? QStringLiteral("north_east") : QStringLiteral("south_west")};
}

AppCell lossCell(const TransferShortage& row) {
    // Goods that never arrived and goods that arrived broken are one loss in money here, although
    // the list gives their units in separate columns.
    const double lost = row.missingValue + row.brokenValue;
    if (lost <= kMoneyEpsilon)
        return ReportColumns::dashCell();
    AppCell cell{.text = Money::format(lost), .ink = AppColorRole::danger, .bold = true};
    // The rate is a share of what was sent, so it is left out when nothing was sent; the amount
    // still shows.
    if (row.hasLoss() && row.sent > 0)
        cell.subtitle =
            ReportFigures::percentText(row.lossRate()) + QStringLiteral(" de lo movido");
    return cell;
}

// Drawn, not built as widgets, like the other long report lists.
AppDataList<TransferShortage>* shortageList() {
    // The columns appear in the order listed. Each cell function gets just its own row, so a
    // column can be moved or removed without touching the others.
    auto* list = new AppDataList<TransferShortage>({
        {.header = QStringLiteral("Sucursal"), .cell = branchCell, .flex = 5, .cardTitle = true},
        {.header = QStringLiteral("Salió"),
         .cell =
             [](const TransferShortage& row) {
                 return AppCell{.text = formatQuantity(row.sent), .ink = AppColorRole::muted};
             },
         .flex = 2,
         .rightAligned = true},
        {.header = QStringLiteral("Llegó"),
         .cell =
             [](const TransferShortage& row) {
                 return AppCell{.text = formatQuantity(row.received)};
             },
         .flex = 2,
         .rightAligned = true},
        {.header = QStringLiteral("Faltó"),
         .cell =
             [](const TransferShortage& row) {
                 // Only the missing units; the broken ones have their own column and are not added
                 // here.
                 return unitsOrDash(row.sent - row.received, AppColorRole::danger);
             },
         .flex = 2,
         .rightAligned = true},
        {.header = QStringLiteral("Quebrado"),
         .cell =
             [](const TransferShortage& row) {
                 return unitsOrDash(row.damaged, AppColorRole::warning);
             },
         .flex = 2,
         .rightAligned = true},
        {.header = QStringLiteral("Se perdió"), .cell = lossCell, .rightAligned = true},
    });
    list->setObjectName(QStringLiteral("shortageList"));
    return list;
}

// Sums every row, outgoing and incoming together, so the cards give one figure for both directions
// while the list keeps them apart.
QWidget* figureCards(const QList<TransferShortage>& rows) {
    double lost = 0;
    double travelling = 0;
    double sent = 0;
    double lostUnits = 0;
    for (const TransferShortage& row : rows) {
        lost += row.missingValue + row.brokenValue;
        travelling += row.inTransitValue;
        sent += row.sent;
        // Units that can't be sold are the missing ones plus the damaged ones. With 100 sent, 95
        // received and 2 damaged that is 5 + 2 = 7, shown as 7 / 100 × 100 = 7 percent. The sum
        // relies on damaged units being counted as received; if they weren't, they would be
        // counted twice.
        lostUnits += row.sent - row.received + row.damaged;
    }
    // The percentage is computed only when something was sent, since incoming rows may hold goods
    // but a zero total would mean dividing by zero; the card then shows a fixed "0%".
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
    : ReportView(parent) {
    // The empty view has no summary cards and no list, so "shortageList" can't be found by name in
    // that case.
    if (rows.isEmpty()) {
        auto* card = new ReportCard(kTruck, QStringLiteral("Faltantes de traslado"));
        endEmpty(card, new AppEmptyState(
                           QStringLiteral("check_circle"),
                           QStringLiteral("No hubo traslados en el período"),
                           QStringLiteral("Cuando mandes o recibas mercadería, acá se va a ver "
                                          "cuánto llegó y cuánto no.")));
        return;
    }
    column()->addWidget(figureCards(rows));
    auto* card = new ReportCard(kTruck, QStringLiteral("Con quién se pierde"));
    card->addNote(
        QStringLiteral("Lo que mandamos y lo que nos mandan van por separado: son dos problemas "
                       "con dueños distintos."));
    endWithList(card, shortageList(), rows);
}
