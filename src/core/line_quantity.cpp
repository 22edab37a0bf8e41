/*
 * Compares a quantity with the upper limit alone, so zero and negative quantities pass here.
 */
#include "core/line_quantity.h"

#include "core/text_format.h"

std::optional<QString> LineQuantity::refusalOf(double qty) {
    // NaN fails this comparison and so falls through to the refusal.
    if (qty <= kMax)
        return std::nullopt;
    return QStringLiteral("La cantidad pasa de ") + wholeNumber(static_cast<qint64>(kMax)) +
           QStringLiteral(": revisala con el cliente y cargá esa línea a mano.");
}
