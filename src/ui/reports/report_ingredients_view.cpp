/*
 * Shows what recipes used up in a period: three figure cards, a note and a list with each item's
 * share of the total cost. The constructor sums the costs once and uses that total for both the
 * first card and the list's percentages. It takes the first row as the costliest, so the rows must
 * arrive sorted by cost, highest first. The wording switches between ingredients and components
 * with the current business kind, through dishes().
 */
#include "ui/reports/report_ingredients_view.h"

#include "core/money.h"
#include "core/text_format.h"
#include "data/settings/business_kind.h"
#include "ui/reports/report_card.h"
#include "ui/shared/layout/app_card_grid.h"
#include "ui/shared/layout/app_empty_state.h"
#include "ui/shared/layout/app_stat_card.h"
#include "ui/shared/lists/app_data_list.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/theme/app_theme.h"

#include <QBoxLayout>

#include <cmath>

namespace {

const QString kRestaurant = QStringLiteral("restaurant");

// "2.50 lb", or "2.50" when the item has no unit.
QString quantityOf(const IngredientUsage& row) {
    // The space is added even when the unit is empty; trimmed() then removes it from the end.
    return QString(formatQuantity(row.qty) + u' ' + row.unit).trimmed();
}

// Drawn, not built as widgets: a kitchen can use a few hundred components,
// and a widget per cell takes over 100 ms from about 50 rows.
AppDataList<IngredientUsage>* ingredientList(double total) {
    // Holds a copy of `total`, because the cells can be asked for after the constructor and its
    // local sum are gone. Each share is rounded by itself, so the column need not add up to 100:
    // three equal costs show 33% each. A cost of 25 in 200 is 12.5 and shows as 13%. With a total
    // of 0, each row shows 0%.
    const auto share = [total](const IngredientUsage& row) -> QString {
        const double percent = total > 0 ? row.cost / total * 100 : 0;
        return QString::number(std::round(percent), 'f', 0) + u'%';
    };
    // Only the columns are set up here; the rows are handed over later, together with the list, in
    // endWithList.
    auto* list = new AppDataList<IngredientUsage>({
        {.header = ReportIngredientsView::singularWord(),
         .cell =
             [](const IngredientUsage& row) {
                 return AppCell{.text = row.name, .bold = true, .subtitle = row.code};
             },
         .flex = 5,
         .cardTitle = true},
        {.header = QStringLiteral("Salió"),
         .cell = [](const IngredientUsage& row) { return AppCell{.text = quantityOf(row)}; },
         .rightAligned = true},
        {.header = QStringLiteral("Al costo"),
         .cell =
             [](const IngredientUsage& row) {
                 return AppCell{.text = Money::format(row.cost), .bold = true};
             },
         .rightAligned = true},
        {.header = QStringLiteral("Del total"),
         .cell =
             [share](const IngredientUsage& row) {
                 return AppCell{.text = share(row), .ink = AppColorRole::muted};
             },
         .flex = 2,
         .rightAligned = true},
    });
    list->setObjectName(QStringLiteral("ingredientList"));
    return list;
}

}  // namespace

// Decided by comparing the shop's word for an item, so renaming that word in the business settings
// also changes the titles here. It is read again at each call, while a view already built keeps
// the words it was built with.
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
    // Lowercased because the word now stands inside a phrase: "Consumo de ingredientes" or
    // "Consumo de componentes".
    return QStringLiteral("Consumo de ") + pluralWord().toLower();
}

ReportIngredientsView::ReportIngredientsView(const QList<IngredientUsage>& rows, QWidget* parent)
    : ReportView(parent) {
    auto* card = new ReportCard(kRestaurant, title());
    // Returns before rows.first() is read below, which an empty list does not allow.
    if (rows.isEmpty()) {
        endEmpty(card,
                 new AppEmptyState(
                     kRestaurant, QStringLiteral("No salió nada por receta en el período"),
                     QStringLiteral("Acá se va a ver cuánto se gastó de cada ") +
                         singularWord().toLower() + QStringLiteral(" por lo que se vendió.")));
        return;
    }
    // Summed before the cards and the list are built, as both need the finished figure.
    double total = 0;
    for (const IngredientUsage& row : rows)
        total += row.cost;
    // A reference into the caller's list, used only while the cards are built. Nothing here
    // searches for the highest cost, so a change in the order of the rows would put the wrong item
    // on the card.
    const IngredientUsage& heaviest = rows.first();
    // Both the wide and the narrow count are 3, so these cards stay side by side at any width,
    // unlike those from threeCards, which stack at 820 px and below.
    column()->addWidget(ReportCard::cardsAcross(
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
    endWithList(card, ingredientList(total), rows);
}
