#pragma once

#include "support/fixed_clock.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QTime>

#include <optional>

// The program's clock stopped at a local moment of Tegucigalpa (UTC−6, no
// daylight saving), the process's time zone while the guard lives.
class HondurasClock {
public:
    HondurasClock(const QDate& day, const QTime& time);
    ~HondurasClock();
    HondurasClock(const HondurasClock&) = delete;
    HondurasClock& operator=(const HondurasClock&) = delete;

    static QDateTime at(const QDate& day, const QTime& time) { return QDateTime(day, time); }
    const QDateTime& now() const { return clock_->now(); }
    void set(const QDate& day, const QTime& time) { clock_->set(at(day, time)); }

private:
    std::optional<QByteArray> previousZone_;
    std::optional<FixedClock> clock_;
};
