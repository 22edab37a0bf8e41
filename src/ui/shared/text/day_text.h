#pragma once

#include <QDate>
#include <QString>

// How pages write a day in Spanish.
class DayText {
public:
    // "Jueves 5 de marzo": a day heading, its first letter in upper case.
    static QString heading(const QDate& day);
    // "Jue 5": a day under a chart's bar, its first letter in upper case.
    static QString weekdayAndDay(const QDate& day);
    // The label under a day chart's bar: "Jue 5", or on a packed chart the
    // day's number and "Hoy" under today.
    static QString barLabel(const QDate& day, const QDate& today, bool packed);
    // "5 de mar": a bound of a period.
    static QString shortDate(const QDate& day);
    // "5 de marzo de 2026": one day of its own.
    static QString longDate(const QDate& day);
};
