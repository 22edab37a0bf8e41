#pragma once

#include "data/models/batch.h"
#include "ui/shared/theme/app_ink.h"

#include <QString>

// How a batch's status is shown: its colour, the icon of its pill and the
// pill's text from the days left.
class BatchStatusLook {
public:
    static AppInk ink(ExpiryStatus status);
    static QString icon(ExpiryStatus status);
    // "Venció hace 2 días", "Vence hoy", "Vence en 1 día".
    static QString text(qint64 daysLeft);
};
