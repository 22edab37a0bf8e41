/*
 * Turns a transfer's state, direction and date into the texts, colours and icons used on screen.
 * status() and direction() build pill cells from the smaller helpers, which also stand on their
 * own so that other views read the same way.
 */
#include "ui/transfers/transfer_pills.h"

AppColorRole TransferPills::transitInk(qint64 daysInTransit) {
    // The limit itself already counts as late: 3 days give the warning colour, 4 give danger.
    return daysInTransit >= kLateFromDays ? AppColorRole::danger : AppColorRole::warning;
}

QString TransferPills::directionIcon(const TransferRow& transfer) {
    return transfer.isOut() ? QStringLiteral("north_east") : QStringLiteral("south_west");
}

QString TransferPills::dateOf(const TransferRow& transfer) {
    // Case matters in this format: MM is the month and mm the minutes.
    return transfer.date.toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

AppCell TransferPills::status(const TransferRow& transfer, const QDateTime& now) {
    if (transfer.isInTransit()) {
        const qint64 days = transfer.daysInTransit(now);
        // The day count is left out on day zero.
        const QString text =
            days == 0 ? QStringLiteral("En camino") : QStringLiteral("En camino (%1d)").arg(days);
        return {.text = text, .ink = transitInk(days), .pill = true};
    }
    if (transfer.isCancelled())
        return {.text = QStringLiteral("Cancelado"), .ink = AppColorRole::muted, .pill = true};
    return {.text = QStringLiteral("Recibido"), .ink = AppColorRole::teal, .pill = true};
}

AppCell TransferPills::direction(const TransferRow& transfer) {
    if (transfer.isOut())
        return {.text = QStringLiteral("Enviado"),
                .ink = AppColorRole::danger,
                .pill = true,
                .icon = directionIcon(transfer)};
    return {.text = QStringLiteral("Entrada"),
            .ink = AppColorRole::teal,
            .pill = true,
            .icon = directionIcon(transfer)};
}
