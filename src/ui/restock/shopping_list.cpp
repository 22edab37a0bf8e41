#include "ui/restock/shopping_list.h"

#include "core/csv_text.h"
#include "core/money.h"

double ShoppingList::total(const QList<BuySuggestion>& suggestions) {
    double sum = 0;
    for (const BuySuggestion& suggestion : suggestions)
        sum += suggestion.suggestedQty * suggestion.cost;
    return sum;
}

QString ShoppingList::text(const QList<BuySuggestion>& suggestions) {
    QString text = QStringLiteral("Lista de compra;;;;\n") +
                   QStringLiteral("Código;Producto;Existencia;Comprar;Costo estimado\n");
    for (const BuySuggestion& suggestion : suggestions)
        text += CsvText::line({CsvText::field(suggestion.code), CsvText::field(suggestion.name),
                               Money::plain(suggestion.stock),
                               QString::number(suggestion.suggestedQty, 'f', 0),
                               Money::plain(suggestion.suggestedQty * suggestion.cost)});
    text += u'\n';
    text += QStringLiteral("TOTAL;;;;") + Money::plain(total(suggestions)) + u'\n';
    return text;
}
