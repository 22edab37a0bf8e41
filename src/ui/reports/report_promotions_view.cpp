/*
 * Shows what each promotion sold and gave away in the period. Without rows it ends with a single
 * card holding an empty state. Otherwise one pass over the rows adds up the three totals for the
 * cards at the top, and the same rows then go unchanged into a drawn list, so cards and list rest
 * on the same data.
 */
#include "ui/reports/report_promotions_view.h"

#include "core/money.h"
#include "core/text_format.h"
#include "ui/reports/report_card.h"
#include "ui/shared/layout/app_card_grid.h"
#include "ui/shared/layout/app_empty_state.h"
#include "ui/shared/layout/app_stat_card.h"
#include "ui/shared/lists/app_data_list.h"
#include "ui/shared/theme/app_theme.h"

#include <QBoxLayout>

namespace {

const QString kOffer = QStringLiteral("local_offer");

// Drawn, not built as widgets: a year can hold many promotions, and a widget
// per cell takes over 100 ms from about 60 rows.
AppDataList<PromotionResult>* promotionList() {
    // Each column carries its heading together with the function that makes its cell, so a column
    // can be moved or removed here without touching anything else. The functions capture nothing:
    // a cell depends on its own row alone, and can be made again whenever it has to be drawn.
    auto* list = new AppDataList<PromotionResult>({
        {.header = QStringLiteral("Promoción"),
         .cell = [](const PromotionResult& row) { return AppCell{.text = row.name, .bold = true}; },
         .flex = 5,
         .cardTitle = true},
        {.header = QStringLiteral("Unidades"),
         .cell =
             [](const PromotionResult& row) {
                 return AppCell{.text = formatQuantity(row.units), .ink = AppColorRole::muted};
             },
         .flex = 2,
         .rightAligned = true},
        {.header = QStringLiteral("Facturas"),
         .cell =
             [](const PromotionResult& row) {
                 return AppCell{.text = QString::number(row.sales), .ink = AppColorRole::muted};
             },
         .flex = 2,
         .rightAligned = true},
        {.header = QStringLiteral("Vendido"),
         .cell =
             [](const PromotionResult& row) {
                 return AppCell{.text = Money::format(row.amount), .bold = true};
             },
         .rightAligned = true},
        {.header = QStringLiteral("Descuento"),
         .cell =
             [](const PromotionResult& row) {
                 // The discount is printed with the sign the row holds; red is what marks it as
                 // money given away.
                 return AppCell{.text = Money::format(row.discount),
                                .ink = AppColorRole::danger,
                                .bold = true};
             },
         .rightAligned = true},
    });
    list->setObjectName(QStringLiteral("promotionList"));
    return list;
}

}  // namespace

ReportPromotionsView::ReportPromotionsView(const QList<PromotionResult>& rows, QWidget* parent)
    : ReportView(parent) {
    // Returns before the totals, so a period without promotions shows the explanation and not
    // three cards full of zeros.
    if (rows.isEmpty()) {
        auto* card = new ReportCard(kOffer, QStringLiteral("Promociones"));
        endEmpty(
            card,
            new AppEmptyState(
                kOffer, QStringLiteral("No se vendió nada en promoción"),
                QStringLiteral("En este período ninguna venta salió con descuento de promoción.")));
        return;
    }
    // Sales and discounts are summed apart and never taken from each other: rows of 500 with 50
    // off and 300 with 30 off give 800 sold and 80 of discount.
    double sold = 0;
    double discount = 0;
    qint64 invoices = 0;
    for (const PromotionResult& row : rows) {
        sold += row.amount;
        discount += row.discount;
        // An invoice that used two promotions counts once for each.
        invoices += row.sales;
    }
    column()->addWidget(ReportCard::cardsAcross(
        {
            // The line under the amount counts the rows, one for each promotion in the list, and
            // not the invoices, which have their own card.
            new AppStatCard(
                QStringLiteral("sell"), QStringLiteral("Vendido en promoción"), Money::format(sold),
                QString::number(rows.size()) + QStringLiteral(" promoción(es) con ventas"),
                AppColorRole::teal),
            new AppStatCard(QStringLiteral("trending_down"), QStringLiteral("Descuento otorgado"),
                            Money::format(discount), QStringLiteral("Lo que se dejó de cobrar"),
                            AppColorRole::danger),
            new AppStatCard(QStringLiteral("receipt"), QStringLiteral("Facturas con promoción"),
                            QString::number(invoices),
                            QStringLiteral("Clientes que se llevaron el descuento"),
                            AppTheme::colors().navy),
        },
        3, 0, 3));
    // The rows are handed over as received, so the list keeps the order the caller chose.
    auto* card = new ReportCard(kOffer, QStringLiteral("Qué dejó cada promoción"));
    endWithList(card, promotionList(), rows);
}
