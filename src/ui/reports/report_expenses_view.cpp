/*
 * Shows a period's expenses by category: three figure cards, a ranked table with bars, and a total
 * box. The constructor does all the work in one pass, collecting the totals that become bar
 * lengths and the count for the first card. It relies on the categories arriving sorted by total,
 * largest first, since nothing here sorts them. A period without expenses ends early with an empty
 * state and no cards.
 */
#include "ui/reports/report_expenses_view.h"

#include "core/money.h"
#include "ui/reports/report_card.h"
#include "ui/reports/report_data.h"
#include "ui/reports/report_figures.h"
#include "ui/reports/report_ranked_table.h"
#include "ui/reports/report_total_box.h"
#include "ui/shared/layout/app_card_grid.h"
#include "ui/shared/layout/app_empty_state.h"
#include "ui/shared/layout/app_stat_card.h"
#include "ui/shared/text/app_pill.h"

#include <QBoxLayout>

namespace {

const QString kWallet = QStringLiteral("account_balance_wallet");
const QString kTitle = QStringLiteral("Gastos por categoría");

// The stretch behind the pill takes the leftover width, so the pill stays at the left in its
// natural size instead of filling the column.
QWidget* pillCell(const QString& text) {
    auto* cell = new QWidget;
    auto* row = new QHBoxLayout(cell);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new AppPill(text, AppColorRole::danger));
    row->addStretch();
    return cell;
}

}  // namespace

ReportExpensesView::ReportExpensesView(const ReportData& data, QWidget* parent)
    : ReportView(parent) {
    const QList<ExpenseCategoryTotal>& rows = data.expensesByCategory;
    // Has to come before the cards, because they call rows.first(), which needs at least one row.
    if (rows.isEmpty()) {
        auto* card = new ReportCard(kWallet, kTitle, AppColorRole::danger);
        endEmpty(card, new AppEmptyState(
                           kWallet, QStringLiteral("Sin gastos"),
                           QStringLiteral(
                               "No hay gastos registrados en este período. Cargalos en el módulo "
                               "Gastos.")));
        return;
    }
    qint64 count = 0;
    QList<double> totals;
    for (const ExpenseCategoryTotal& row : rows) {
        count += row.count;
        totals << row.total;
    }
    // The amount spent comes from `expensesTotal`, loaded beside the rows and not added up here,
    // while the number of expenses is summed from the rows. "Mayor categoría" is simply the first
    // row, so another sort order would name the wrong category.
    column()->addWidget(ReportCard::threeCards({
        new AppStatCard(QStringLiteral("payments"), QStringLiteral("Total gastado"),
                        Money::format(data.expensesTotal),
                        QString::number(count) + QStringLiteral(" gasto(s) en el período"),
                        AppColorRole::danger),
        new AppStatCard(QStringLiteral("category"), QStringLiteral("Mayor categoría"),
                        rows.first().category, Money::format(rows.first().total),
                        AppColorRole::warning),
        new AppStatCard(QStringLiteral("folder"), QStringLiteral("Categorías con gasto"),
                        QString::number(rows.size()), QStringLiteral("En este período"),
                        AppColorRole::text),
    }));

    auto* card = new ReportCard(kWallet, kTitle, AppColorRole::danger);
    QVBoxLayout* body = card->body();
    const ReportRankedTable::Look ranking{QStringLiteral("Categoría"), 4,
                                          QStringLiteral("Cant."),     QStringLiteral("Total"),
                                          AppColorRole::danger,        AppColorRole::danger};
    // Shares and entries are matched by index, so `totals` must keep the order of `rows`. Totals
    // of 400 and 100 give bars of 1 and 0.25.
    ReportRankedTable::addTo(
        body, ranking, ReportFigures::sharesOfFirst(totals), [&rows](qsizetype i) {
            return ReportRankedTable::Entry{pillCell(rows[i].category), rows[i].count,
                                            Money::format(rows[i].total)};
        });
    body->addSpacing(12);
    // Repeats the figure of the first card from the same field, so the two cannot disagree.
    body->addWidget(new ReportTotalBox(QStringLiteral("Total de gastos"),
                                       Money::format(data.expensesTotal), AppColorRole::danger));
    endWithTable(card);
}
