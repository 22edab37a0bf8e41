/*
 * Derives the plural, capitalized and article forms from `item`. The articles are masculine and
 * the plural adds "s", so the word must suit both.
 */
#include "core/shop_terms.h"

namespace {
const QString kPlato = QStringLiteral("plato");
}

QString ShopTerms::items() const {
    return item == kPlato ? QStringLiteral("platos") : item + QLatin1Char('s');
}

QString ShopTerms::itemCap() const {
    return item.isEmpty() ? item : item.left(1).toUpper() + item.mid(1);
}

QString ShopTerms::theItem() const {
    return item == kPlato ? QStringLiteral("el plato") : QStringLiteral("el ") + item;
}

QString ShopTerms::ofTheItem() const { return QStringLiteral("del ") + item; }
