/*
 * Turns a suggestion's stock and days left into a pill's words and colour, testing for used-up
 * stock first in both.
 */
#include "ui/restock/restock_urgency.h"

#include <cmath>

QString RestockUrgency::text(const BuySuggestion& suggestion) {
    if (suggestion.stock <= 0)
        return QStringLiteral("Ya se acabó");
    // Must come before the cast below, as converting infinity to an integer is undefined.
    if (std::isinf(suggestion.daysLeft))
        return QStringLiteral("Bajo el mínimo");
    const auto days = static_cast<qint64>(std::floor(suggestion.daysLeft));
    if (days < 1)
        return QStringLiteral("Se acaba hoy");
    return QStringLiteral("Aguanta ") + QString::number(days) +
           (days == 1 ? QStringLiteral(" día") : QStringLiteral(" días"));
}

AppColorRole RestockUrgency::role(const BuySuggestion& suggestion) {
    if (suggestion.stock <= 0 || suggestion.daysLeft <= kRedDays)
        return AppColorRole::danger;
    // Infinite days pass both limits and end as accent.
    if (suggestion.daysLeft <= kAmberDays)
        return AppColorRole::warning;
    return AppColorRole::accent;
}
