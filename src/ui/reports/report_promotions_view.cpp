#include "ui/reports/report_promotions_view.h"

#include "core/money.h"
#include "core/text_format.h"
#include "ui/reports/report_card.h"
#include "ui/reports/report_columns.h"
#include "ui/shared/layout/app_card_grid.h"
#include "ui/shared/layout/app_divider.h"
#include "ui/shared/layout/app_empty_state.h"
#include "ui/shared/layout/app_stat_card.h"
#include "ui/shared/lists/app_wide_table.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/theme/app_theme.h"

#include <QBoxLayout>

namespace {

const QString kOffer = QStringLiteral("local_offer");

}  // namespace

ReportPromotionsView::ReportPromotionsView(const QList<PromotionResult>& rows, QWidget* parent)
    : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(20);
    if (rows.isEmpty()) {
        auto* card = new ReportCard(kOffer, QStringLiteral("Promociones"));
        card->body()->addWidget(new AppEmptyState(
            kOffer, QStringLiteral("No se vendió nada en promoción"),
            QStringLiteral("En este período ninguna venta salió con descuento de promoción.")));
        column->addWidget(card);
        column->addStretch();
        return;
    }
    double sold = 0;
    double discount = 0;
    qint64 invoices = 0;
    for (const PromotionResult& row : rows) {
        sold += row.amount;
        discount += row.discount;
        // An invoice that used two promotions counts once for each.
        invoices += row.sales;
    }
    column->addWidget(ReportCard::cardsAcross(
        {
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
    auto* card = new ReportCard(kOffer, QStringLiteral("Qué dejó cada promoción"));
    QVBoxLayout* body = card->body();
    const ReportColumns columns({{QStringLiteral("Promoción"), 5},
                                 {QStringLiteral("Unidades"), 2, 0, true},
                                 {QStringLiteral("Facturas"), 2, 0, true},
                                 {QStringLiteral("Vendido"), 3, 0, true},
                                 {QStringLiteral("Descuento"), 3, 0, true}});
    body->addSpacing(16);
    body->addWidget(columns.heading());
    body->addWidget(new AppDivider);
    for (const PromotionResult& row : rows) {
        auto* name = new AppLabel(row.name, {13, 700});
        name->setMaxLines(1);
        QWidget* line = columns.row({
            name,
            new AppLabel(formatQuantity(row.units), {13, 400, AppColorRole::muted}),
            new AppLabel(QString::number(row.sales), {13, 400, AppColorRole::muted}),
            new AppLabel(Money::format(row.amount), {13, 700}),
            new AppLabel(Money::format(row.discount), {13, 700, AppColorRole::danger}),
        });
        line->setObjectName(QStringLiteral("promotionRow"));
        body->addWidget(line);
    }
    column->addWidget(new AppWideTable(card, ReportColumns::kTableWidth));
    column->addStretch();
}
