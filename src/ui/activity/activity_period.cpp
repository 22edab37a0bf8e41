/*
 * Turns a chosen period into first and last days and words those days in Spanish. An absent bound
 * leaves that side open, and the label texts are chosen by which bounds are present.
 */
#include "ui/activity/activity_period.h"

#include "ui/shared/text/day_text.h"

ActivityPeriod ActivityPeriod::of(Choice choice, const QDate& today,
                                  const ActivityPeriod& current) {
    switch (choice) {
        case Choice::today:
            return {choice, today, today};
        case Choice::yesterday:
            return {choice, today.addDays(-1), today.addDays(-1)};
        case Choice::week:
            // The span counts today, so a week goes back six days: from 10 March it starts on 4
            // March. The end stays open.
            return {choice, today.addDays(-6), std::nullopt};
        case Choice::month:
            return {choice, today.addDays(-29), std::nullopt};
        case Choice::all:
            return {choice, std::nullopt, std::nullopt};
        case Choice::range:
            return {choice, current.from, current.to};
    }
    return current;
}

ActivityPeriod ActivityPeriod::range(const QDate& from, const QDate& to) {
    return {Choice::range, from, to};
}

QString ActivityPeriod::label() const {
    if (!from && !to)
        return QStringLiteral("toda la historia");
    if (from && !to)
        return QStringLiteral("desde el ") + DayText::shortDate(*from);
    // Both open cases with no last day have returned by now, so from here on `to` holds a day.
    if (isOneDay())
        return DayText::longDate(*from);
    if (!from)
        return QStringLiteral("hasta el ") + DayText::shortDate(*to);
    return QStringLiteral("del ") + DayText::shortDate(*from) + QStringLiteral(" al ") +
           DayText::shortDate(*to);
}

QString ActivityPeriod::inSentence() const {
    if (!from && !to)
        return QStringLiteral("en toda la historia");
    if (isOneDay())
        return QStringLiteral("el ") + DayText::longDate(*from);
    return label();
}
