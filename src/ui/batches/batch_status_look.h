#pragma once

#include "data/models/batch.h"
#include "ui/shared/theme/status_look.h"

#include <QString>

// How a batch's status is shown: its colour, the icon of its pill and the
// pill's text from the days left.
class BatchStatusLook {
public:
    static StatusLook of(ExpiryStatus status, qint64 daysLeft);
    // The colour and icon follow the status alone, whatever the days.
    static AppInk ink(ExpiryStatus status) { return of(status, 0).ink; }
    static QString icon(ExpiryStatus status) { return of(status, 0).icon; }
    // "Venció hace 2 días", "Vence hoy", "Vence en 1 día".
    static QString text(qint64 daysLeft);
};
