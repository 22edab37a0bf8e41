#pragma once

#include <QDate>
#include <QString>

#include <optional>

// The period the activity page reads: one of its choices and the first and
// last day it covers (none: open on that side).
struct ActivityPeriod {
    enum class Choice { today, yesterday, week, month, all, range };

    Choice choice = Choice::week;
    std::optional<QDate> from;
    std::optional<QDate> to;

    // The bounds of `choice` seen from `today`; a range keeps its days.
    static ActivityPeriod of(Choice choice, const QDate& today, const ActivityPeriod& current);
    static ActivityPeriod range(const QDate& from, const QDate& to);

    bool isOneDay() const { return from && to && *from == *to; }
    // "desde el 5 de mar", "5 de marzo de 2026", "del 1 de mar al 5 de mar", ...
    QString label() const;
    // The same as a sentence's end: "en toda la historia", "el 5 de marzo de 2026", ...
    QString inSentence() const;
};
