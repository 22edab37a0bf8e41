#pragma once

#include "core/clock.h"
#include "data/models/transfer_row.h"
#include "ui/shared/lists/app_cell.h"

#include <QDateTime>

// How a transfer's state and direction read in the history and its detail.
class TransferPills {
public:
    // From this many days on the road a transfer is late.
    static constexpr qint64 kLateFromDays = 4;

    // "En camino", "En camino (3d)", "Cancelado" or "Recibido" (for any other
    // state as well).
    static AppCell status(const TransferRow& transfer, const QDateTime& now = Clock::now());
    // "Enviado" or "Entrada".
    static AppCell direction(const TransferRow& transfer);
    // Amber while on time, red once late.
    static AppInk transitInk(qint64 daysInTransit);
    static QString directionIcon(const TransferRow& transfer);
};
