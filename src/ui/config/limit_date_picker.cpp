/*
 * Opens the calendar for a CAI limit date and works out from a field's text the day it should open
 * on.
 */
#include "ui/config/limit_date_picker.h"

#include "core/clock.h"
#include "ui/shared/dialogs/app_pickers.h"

#include <QDateTime>

std::optional<QDate> pickLimitDate(QWidget* context, const QDate& start) {
    return pickDate(context, start, QDate(2020, 1, 1), QDate(2100, 1, 1),
                    QStringLiteral("El último día en que el SAR te deja usar el rango"),
                    QStringLiteral("Fecha límite de emisión"));
}

// A plain date is tried first, then a date-time, of which just the day is kept. " 2026-03-31 "
// opens on 31 March 2026; empty or unreadable text opens on today.
QDate limitPickerStart(const QString& fieldText) {
    const QString text = fieldText.trimmed();
    const QDate day = QDate::fromString(text, Qt::ISODate);
    if (day.isValid())
        return day;
    const QDateTime moment = QDateTime::fromString(text, Qt::ISODateWithMs);
    return moment.isValid() ? moment.date() : Clock::today();
}
