/*
 * Turns the choices of a bulk price change into the Spanish sentence shown before it runs. The
 * scope part tells apart four cases, by whether a category, a brand, both or neither was chosen.
 */
#include "ui/products/bulk_price_choice.h"

namespace {

QString scopeText(const BulkPriceChoice& choice) {
    if (choice.category.isEmpty() && choice.brand.isEmpty())
        return QStringLiteral("todos los productos");
    if (choice.brand.isEmpty())
        return QStringLiteral("la categoría ") + choice.category;
    if (choice.category.isEmpty())
        return QStringLiteral("la marca ") + choice.brand;
    return QStringLiteral("la marca ") + choice.brand + QStringLiteral(" de la categoría ") +
           choice.category;
}

}  // namespace

// The amount is trimmed but never parsed, so a half-typed number still gives a sentence: " 5 "
// with addAmount reads "Sumar L 5 a ...".
QString BulkPriceChoice::recap() const {
    const QString amount = amountText.trimmed();
    const QString column = PriceUpdateService::label(field).toLower();
    const QString scope = scopeText(*this);
    switch (mode) {
        case PriceMode::increasePercent:
            return QStringLiteral("Subir ") + amount + QStringLiteral("% ") + column +
                   QStringLiteral(" en ") + scope + u'.';
        case PriceMode::decreasePercent:
            return QStringLiteral("Bajar ") + amount + QStringLiteral("% ") + column +
                   QStringLiteral(" en ") + scope + u'.';
        case PriceMode::addAmount:
            return QStringLiteral("Sumar L ") + amount + QStringLiteral(" a ") + column +
                   QStringLiteral(" en ") + scope + u'.';
        case PriceMode::marginOnCost:
            // The margin sentence has its own word order; built after the switch, it also gives
            // every path a return.
            break;
    }
    return QStringLiteral("Recalcular ") + column + QStringLiteral(" con ") + amount +
           QStringLiteral("% de margen sobre el costo, en ") + scope + u'.';
}
