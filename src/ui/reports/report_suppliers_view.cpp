/*
 * Builds the suppliers tab in one pass over the purchase rows. Their totals and unpaid parts are
 * summed for the three cards on top, then the same rows fill one painted table, with a bar for
 * each supplier's share. The first row serves both as the main supplier and as the length against
 * which the bars are measured, so the order in which the rows arrive matters. Without rows the
 * cards still appear, and an empty state takes the table's place.
 */
#include "ui/reports/report_suppliers_view.h"

#include "core/money.h"
#include "ui/reports/report_card.h"
#include "ui/reports/report_columns.h"
#include "ui/reports/report_data.h"
#include "ui/reports/report_painted_table.h"
#include "ui/shared/layout/app_card_grid.h"
#include "ui/shared/layout/app_stat_card.h"

#include <QBoxLayout>

#include <algorithm>

namespace {

// What a difference of stored amounts keeps of binary noise: 100 − 99.991 is
// a hair above 0.009.
constexpr double kNoise = 1e-9;

// The difference must exceed the noise, not just zero. With a floor of 0.009, an amount of
// 0.009000000000001 is not above it, while 0.01 is.
bool above(double amount, double floor) {
    return amount - floor > kNoise;
}

// A balance within the paid tolerance counts as settled and becomes a dash, so a leftover from
// rounding is not shown as a debt.
AppCell balanceCell(double balance) {
    if (above(balance, Money::kPaidTolerance))
        return {.text = Money::format(balance), .ink = AppColorRole::warning, .bold = true};
    return ReportColumns::dashCell();
}

// The five cells follow the order of the headings in the constructor, so a change to one needs the
// same change in the other. `top` must not be zero, as the share divides by it.
ReportPaintedTable::Row rowOf(const SupplierPurchasesRow& row, double top) {
    return {{
        {AppCell{.text = row.supplier, .bold = true}},
        {AppCell{.text = {}, .ink = AppColorRole::accent}, row.total / top, false},
        {AppCell{.text = QString::number(row.count), .ink = AppColorRole::muted}},
        {AppCell{.text = Money::format(row.total), .bold = true}},
        {balanceCell(row.total - row.paid)},
    }};
}

}  // namespace

ReportSuppliersView::ReportSuppliersView(const ReportData& data, QWidget* parent)
    : ReportTableView(parent) {
    const QList<SupplierPurchasesRow>& rows = data.bySupplier;
    double total = 0;
    double owed = 0;
    for (const SupplierPurchasesRow& row : rows) {
        total += row.total;
        owed += row.total - row.paid;
    }
    // Points into `data`, which is only read during construction. Null without rows, so the cards
    // below test it before each use.
    const SupplierPurchasesRow* first = rows.isEmpty() ? nullptr : &rows.first();
    column()->addWidget(ReportCard::threeCards({
        new AppStatCard(QStringLiteral("local_shipping"), QStringLiteral("Compras del período"),
                        Money::format(total),
                        QString::number(rows.size()) + QStringLiteral(" proveedor") +
                            (rows.size() == 1 ? QString() : QStringLiteral("es")),
                        AppColorRole::accent),
        new AppStatCard(QStringLiteral("account_balance"), QStringLiteral("Les debés"),
                        Money::format(owed),
                        above(owed, 0) ? QStringLiteral("Saldo de estas compras")
                                       : QStringLiteral("Todo pagado"),
                        above(owed, 0) ? AppColorRole::warning : AppColorRole::teal),
        new AppStatCard(QStringLiteral("storefront"), QStringLiteral("Tu proveedor principal"),
                        first ? first->supplier : ReportColumns::kDash,
                        first ? Money::format(first->total) : QStringLiteral("Sin compras"),
                        AppColorRole::teal),
    }));
    auto* card =
        new ReportCard(QStringLiteral("storefront"), QStringLiteral("Compras por proveedor"));
    if (!endWithRows(card, !rows.isEmpty(),
                     {QStringLiteral("local_shipping"), QStringLiteral("Sin compras en el rango"),
                      QStringLiteral("Elegí otro período.")}))
        return;
    // `first` is not null here, as the empty case has returned. The floor of 1 prevents a division
    // by zero when the first total is 0. With a first total of 400, a row of 100 gets a bar of
    // 0.25.
    const double top = std::max(1.0, first->total);
    QList<ReportPaintedTable::Row> shown;
    for (const SupplierPurchasesRow& row : rows)
        shown << rowOf(row, top);
    const ReportColumns columns({{QStringLiteral("Proveedor"), 4},
                                 {QStringLiteral("Participación"), 4},
                                 {QStringLiteral("Compras"), 0, 84, true},
                                 {QStringLiteral("Total"), 3, 0, true},
                                 {QStringLiteral("Saldo"), 3, 0, true}});
    showTable(card, columns, shown);
}
