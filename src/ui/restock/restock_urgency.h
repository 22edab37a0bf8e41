#pragma once

#include "data/models/buy_suggestion.h"
#include "ui/shared/theme/app_ink.h"

#include <QString>

// How soon a product to buy runs out, as its pill says it and in which colour:
// red once it ran out or within 3 days, amber within 10, blue beyond (a
// product listed only for its minimum stock).
class RestockUrgency {
public:
    static constexpr double kRedDays = 3;
    static constexpr double kAmberDays = 10;

    // "Ya se acabó", "Bajo el mínimo", "Se acaba hoy", "Aguanta 1 día", "Aguanta 7 días".
    static QString text(const BuySuggestion& suggestion);
    static AppColorRole role(const BuySuggestion& suggestion);
};
