/*
 * Checks the product index against a plain scan that serves as the reference. The scan walks the
 * catalogue in order and takes the products whose normalised name and brand contain all the words.
 * The index must return the same positions in the same order, for single words, pairs of words and
 * several limits. Search words are cut from the catalogue itself, so that matches at the start,
 * middle and end of words are all tried.
 */
#include "core/order_catalogue.h"
#include "core/order_text.h"

#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Names and brands are parallel lists matched by position, so a new name needs a brand at the same
// place, even an empty one. Several names contain others, such as Pan in Panela, to give short
// words more than one match.
QList<OrderProduct> catalogue() {
    const QStringList names = {
        "Café molido", "Cafetera", "Leche entera", "Leche descremada", "Jabón de baño", "Pan",
        "Panela",      "Tela roja 01", "Tela roja 02", "Té verde", "Ñame", "Salsa de tomate",
        "Tomate",      "Coca-Cola 2 L", "Aceite 1/2 galón", "Arroz Progreso", "Arroz",
        "Papel higiénico", "Pañales talla 3", "Sal", "Salchicha", "Azúcar morena", "Azúcar"};
    const QStringList brands = {"Maya", "", "Sula", "Sula", "Xtra", "", "", "", "", "Lipton", "",
                                "Naturas", "", "Coca-Cola", "Clover", "Progreso", "", "Scott",
                                "Huggies", "", "Delicia", "", ""};
    QList<OrderProduct> products;
    for (qsizetype i = 0; i < names.size(); ++i)
        products.append({QStringLiteral("C%1").arg(i), QString(), names.at(i), brands.at(i)});
    return products;
}

// What "the first products holding every word" means, one product after another.
QList<int> scanned(const QList<OrderProduct>& products, const QStringList& words, int limit) {
    // Holds positions in the catalogue, not codes, in ascending order. The walk stops once the
    // limit is reached, so the earliest matches are the ones kept.
    QList<int> found;
    for (int i = 0; i < products.size() && found.size() < limit; ++i) {
        const QString text = normalizedOrderText(products.at(i).name) + u' ' +
                             normalizedOrderText(products.at(i).brand);
        if (std::all_of(words.cbegin(), words.cend(),
                        [&text](const QString& word) { return text.contains(word); }))
            found.append(i);
    }
    return found;
}

// Every piece of one to seven characters of every product's words, plus words
// found nowhere.
QStringList pieces(const QList<OrderProduct>& products) {
    QSet<QString> made = {"zapato", "xyz", "cafe molido", "aaa", "sula maya"};
    for (const OrderProduct& product : products)
        for (const QString& word :
             normalizedOrderText(product.name + u' ' + product.brand).split(u' '))
            for (qsizetype from = 0; from < word.size(); ++from)
                for (qsizetype length = 1; length <= 7 && from + length <= word.size(); ++length)
                    made.insert(word.mid(from, length));
    // A QSet has no stable order, and the test pairs words by position. Sorting keeps those pairs
    // the same from run to run.
    QStringList sorted = made.values();
    sorted.sort();
    return sorted;
}

}  // namespace

TEST(OrderCatalogue, FindsTheProductsAScanWouldFindInTheSameOrder) {
    const QList<OrderProduct> products = catalogue();
    const OrderCatalogue index(products);
    const QStringList words = pieces(products);
    // The small limits cut result lists short, while 100 exceeds the 23 products and so never
    // cuts.
    for (const int limit : {1, 3, 8, 100}) {
        for (const QString& word : words)
            EXPECT_EQ(index.holdingAll({word}, limit), scanned(products, {word}, limit))
                << word.toStdString() << " limit " << limit;
        for (qsizetype i = 0; i < words.size(); i += 3) {
            // Takes every third word and pairs it with one far off in the sorted list, since
            // neighbours tend to share their first letters: position 3 goes with 3 × 7 + 5 = 26.
            // The remainder keeps the position inside the list.
            const QStringList pair = {words.at(i), words.at((i * 7 + 5) % words.size())};
            EXPECT_EQ(index.holdingAll(pair, limit), scanned(products, pair, limit))
                << pair.join(u'+').toStdString() << " limit " << limit;
        }
    }
}
