#pragma once

#include "data/models/buy_suggestion.h"

#include <QList>
#include <QString>

// The shopping list for the supplier, as the CSV file the shop opens in a
// spreadsheet: a title line, the header, one line per product to buy in the
// list's order, an empty line and the total, five fields to every line.
class ShoppingList {
public:
    static inline const QString kFileName = QStringLiteral("lista_de_compra.csv");

    // What buying every suggested quantity at its cost comes to: the rows as
    // the file prints them, each to the cent, added up.
    static double total(const QList<BuySuggestion>& suggestions);
    // The file's text, each line ending in a line feed.
    static QString text(const QList<BuySuggestion>& suggestions);
};
