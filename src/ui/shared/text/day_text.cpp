/*
 * Writes dates through the Spanish locale with fixed patterns. Spanish day names are in lower
 * case, so texts that begin with one get their first letter raised afterwards.
 */
#include "ui/shared/text/day_text.h"

#include "ui/shared/dialogs/app_pickers.h"

#include <QLocale>

namespace {

QString capitalized(QString text) {
    // Indexing an empty string is not allowed, hence the check.
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

}  // namespace

QString DayText::heading(const QDate& day) {
    return capitalized(appSpanishLocale().toString(day, QStringLiteral("dddd d 'de' MMMM")));
}

QString DayText::weekdayAndDay(const QDate& day) {
    return capitalized(appSpanishLocale().toString(day, QStringLiteral("ddd d")));
}

QString DayText::barLabel(const QDate& day, const QDate& today, bool packed) {
    if (!packed)
        return weekdayAndDay(day);
    // On a packed chart the 5th reads "5", or "Hoy" if it is today.
    return day == today ? QStringLiteral("Hoy") : QString::number(day.day());
}

QString DayText::shortDate(const QDate& day) {
    return appSpanishLocale().toString(day, QStringLiteral("d 'de' MMM"));
}

QString DayText::longDate(const QDate& day) {
    return appSpanishLocale().toString(day, QStringLiteral("d 'de' MMMM 'de' yyyy"));
}
