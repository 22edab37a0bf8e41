#include "ui/shared/text/day_text.h"

#include "ui/shared/dialogs/app_pickers.h"

#include <QLocale>

QString DayText::heading(const QDate& day) {
    QString text = appSpanishLocale().toString(day, QStringLiteral("dddd d 'de' MMMM"));
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

QString DayText::shortDate(const QDate& day) {
    return appSpanishLocale().toString(day, QStringLiteral("d 'de' MMM"));
}

QString DayText::longDate(const QDate& day) {
    return appSpanishLocale().toString(day, QStringLiteral("d 'de' MMMM 'de' yyyy"));
}
