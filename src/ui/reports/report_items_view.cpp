/*
 * Draws a ranked sales table that serves several groupings, with `noun` choosing the icon, the
 * title, the column heading and whether a code is shown. The rows are drawn in the order given and
 * numbered from 1, so the caller has to pass them already sorted by revenue. One pass over them
 * gathers the revenues for the share bars and the total for the closing box. An empty list ends
 * the card with an empty state instead.
 */
#include "ui/reports/report_items_view.h"

#include "core/money.h"
#include "core/text_format.h"
#include "ui/reports/report_card.h"
#include "ui/reports/report_columns.h"
#include "ui/reports/report_figures.h"
#include "ui/reports/report_total_box.h"
#include "ui/shared/layout/app_empty_state.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/lists/app_wide_table.h"
#include "ui/shared/text/app_label.h"

#include <QBoxLayout>

namespace {

// Compared with the constructor's `noun` letter for letter; a different word gets the folder icon
// and rows without a code.
const QString kProduct = QStringLiteral("producto");

// For products the row's key is shown as the code under the name. Both labels are held to one
// line, so a long name cannot make its row taller.
QWidget* nameCell(const SalesGroupRow& row, bool withCode) {
    auto* cell = new QWidget;
    auto* column = columnLayout(cell, 1);
    auto* name = new AppLabel(row.label, {13, 700});
    name->setMaxLines(1);
    column->addWidget(name);
    if (withCode) {
        auto* code = new AppLabel(row.key, {11.5, 400, AppColorRole::muted});
        code->setMaxLines(1);
        column->addWidget(code);
    }
    return cell;
}

}  // namespace

ReportItemsView::ReportItemsView(const QList<SalesGroupRow>& rows, const QString& noun,
                                 QWidget* parent)
    : QWidget(parent) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    const bool products = noun == kProduct;
    auto* card = new ReportCard(products ? QStringLiteral("inventory_2") : QStringLiteral("folder"),
                                QStringLiteral("Ventas por ") + noun);
    outer->addWidget(new AppWideTable(card, ReportColumns::kTableWidth));
    outer->addStretch();
    QVBoxLayout* body = card->body();
    // Leaves the card with its title and the empty state, without the count, headings or total.
    if (rows.isEmpty()) {
        body->addWidget(new AppEmptyState(QStringLiteral("bar_chart"), QStringLiteral("Sin datos"),
                                          QStringLiteral("No hay ventas en este período.")));
        return;
    }
    QList<double> revenues;
    double sold = 0;
    for (const SalesGroupRow& row : rows) {
        revenues << row.revenue;
        sold += row.revenue;
    }
    auto* count = new AppLabel(QString::number(rows.size()) + u' ' + plural(noun, 2) +
                                   QStringLiteral(" · ordenado por monto vendido"),
                               {12.5, 400, AppColorRole::muted});
    count->setObjectName(QStringLiteral("itemCount"));
    body->addSpacing(4);
    body->addWidget(count);
    // Copied because `noun` is const. The first letter is raised in place, "categoría" to
    // "Categoría", so the noun must not be empty.
    QString heading = noun;
    heading[0] = heading[0].toUpper();
    const ReportColumns columns({{QStringLiteral("#"), 0, 34},
                                 {heading, 5},
                                 {QStringLiteral("Participación"), 4},
                                 {QStringLiteral("Cant."), 2, 0, true},
                                 {QStringLiteral("Vendido"), 3, 0, true},
                                 {QStringLiteral("Utilidad"), 3, 0, true}});
    columns.addHeadingTo(body);
    // Has to keep the order of `rows`, since the loop pairs shares[i] with rows[i].
    const QList<double> shares = ReportFigures::sharesOfFirst(revenues);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const SalesGroupRow& row = rows[i];
        // Revenue includes the tax, so both tax and cost come off: 115 sold with 15 of tax and 70
        // of cost leaves 30. A profit of exactly zero is still inked as success.
        const double profit = row.revenue - row.tax - row.cost;
        body->addWidget(columns.row({
            new AppLabel(QString::number(i + 1), {13, 700, AppColorRole::muted}),
            nameCell(row, products),
            ReportColumns::shareCell(AppColorRole::accent, shares[i]),
            new AppLabel(formatQuantity(row.qty), {13, 400}),
            new AppLabel(Money::format(row.revenue), {13, 700}),
            new AppLabel(Money::format(profit),
                         {13, 600, profit >= 0 ? AppColorRole::success : AppColorRole::danger}),
        }));
    }
    body->addSpacing(12);
    // The sum of the rows' revenue, with tax and cost still in it.
    body->addWidget(new ReportTotalBox(QStringLiteral("Total vendido"), Money::format(sold),
                                       AppColorRole::text));
}
