#include "ui/reports/report_ingredients_view.h"

#include "core/money.h"
#include "core/text_format.h"
#include "data/settings/business_kind.h"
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

#include <cmath>

namespace {

const QString kRestaurant = QStringLiteral("restaurant");

// "2.50 lb", or "2.50" when the item has no unit.
QString quantityOf(const IngredientUsage& row) {
    return QString(formatQuantity(row.qty) + u' ' + row.unit).trimmed();
}

QWidget* ingredientRow(const ReportColumns& columns, const IngredientUsage& row, double total) {
    const double share = total > 0 ? row.cost / total * 100 : 0;
    QWidget* line = columns.row({
        ReportColumns::twoLines(new AppLabel(row.name, {13, 700}),
                                new AppLabel(row.code, {11.5, 400, AppColorRole::muted})),
        new AppLabel(quantityOf(row), {13, 600}),
        new AppLabel(Money::format(row.cost), {13, 700}),
        new AppLabel(QString::number(std::round(share), 'f', 0) + u'%',
                     {13, 400, AppColorRole::muted}),
    });
    line->setObjectName(QStringLiteral("ingredientRow"));
    return line;
}

}  // namespace

bool ReportIngredientsView::dishes() {
    return BusinessKind::current().shop.item == QStringLiteral("plato");
}

QString ReportIngredientsView::pluralWord() {
    return dishes() ? QStringLiteral("Ingredientes") : QStringLiteral("Componentes");
}

QString ReportIngredientsView::singularWord() {
    return dishes() ? QStringLiteral("Ingrediente") : QStringLiteral("Componente");
}

QString ReportIngredientsView::title() {
    return QStringLiteral("Consumo de ") + pluralWord().toLower();
}

ReportIngredientsView::ReportIngredientsView(const QList<IngredientUsage>& rows, QWidget* parent)
    : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(20);
    auto* card = new ReportCard(kRestaurant, title());
    if (rows.isEmpty()) {
        card->body()->addWidget(new AppEmptyState(
            kRestaurant, QStringLiteral("No salió nada por receta en el período"),
            QStringLiteral("Acá se va a ver cuánto se gastó de cada ") + singularWord().toLower() +
                QStringLiteral(" por lo que se vendió.")));
        column->addWidget(card);
        column->addStretch();
        return;
    }
    double total = 0;
    for (const IngredientUsage& row : rows)
        total += row.cost;
    const IngredientUsage& heaviest = rows.first();
    column->addWidget(ReportCard::cardsAcross(
        {
            new AppStatCard(QStringLiteral("payments"), QStringLiteral("Se gastó de bodega"),
                            Money::format(total),
                            QStringLiteral("Al costo de lo que salió a producir"),
                            AppTheme::colors().navy),
            new AppStatCard(
                QStringLiteral("local_fire_department"), QStringLiteral("El que más pesa"),
                heaviest.name,
                QString(Money::format(heaviest.cost) + QStringLiteral(" · ") + quantityOf(heaviest))
                    .trimmed(),
                AppColorRole::warning),
            new AppStatCard(QStringLiteral("inventory_2"),
                            pluralWord() + QStringLiteral(" distintos"),
                            QString::number(rows.size()),
                            QStringLiteral("Que salieron por una receta"), AppColorRole::teal),
        },
        3, 0, 3));
    card->addNote(
        QStringLiteral("Sale del kardex, el mismo del que sale la existencia: si acá dice que "
                       "salieron 12 libras, en bodega faltan 12."));
    QVBoxLayout* body = card->body();
    const ReportColumns columns({{singularWord(), 5},
                                 {QStringLiteral("Salió"), 3, 0, true},
                                 {QStringLiteral("Al costo"), 3, 0, true},
                                 {QStringLiteral("Del total"), 2, 0, true}});
    body->addSpacing(16);
    body->addWidget(columns.heading());
    body->addWidget(new AppDivider);
    for (const IngredientUsage& row : rows)
        body->addWidget(ingredientRow(columns, row, total));
    column->addWidget(new AppWideTable(card, ReportColumns::kTableWidth));
    column->addStretch();
}
