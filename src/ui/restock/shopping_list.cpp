/*
 * Prices the suggestions and writes them as semicolon-separated text; total and text share costOf,
 * so card and file agree.
 */
#include "ui/restock/shopping_list.h"

#include "core/cents_total.h"
#include "core/csv_text.h"
#include "core/money.h"

namespace {

double costOf(const BuySuggestion& suggestion) {
    return suggestion.suggestedQty * suggestion.cost;
}

}  // namespace

double ShoppingList::total(const QList<BuySuggestion>& suggestions) {
    return CentsTotal::of(suggestions, costOf);
}

QString ShoppingList::text(const QList<BuySuggestion>& suggestions) {
    QString text = QStringLiteral("Lista de compra;;;;\n") +
                   QStringLiteral("Código;Producto;Existencia;Comprar;Costo estimado\n");
    // Each row prints what add returns, and the last line prints the running value. Three rows of
    // 0.333 show 0.33 each and total 0.99, not 1.00.
    CentsTotal sum;
    for (const BuySuggestion& suggestion : suggestions)
        text += CsvText::line({CsvText::field(suggestion.code), CsvText::field(suggestion.name),
                               Money::plain(suggestion.stock),
                               QString::number(suggestion.suggestedQty, 'f', 0),
                               Money::plain(sum.add(costOf(suggestion)))});
    text += u'\n';
    // The four semicolons put the sum under the cost column.
    text += QStringLiteral("TOTAL;;;;") + Money::plain(sum.value()) + u'\n';
    return text;
}
