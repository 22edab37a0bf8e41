#include "core/money.h"

#include <QHash>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>

CurrencyFormat::CurrencyFormat(QString symbol) : prefix_(std::move(symbol) + QLatin1Char(' ')) {}

QString CurrencyFormat::format(double amount) const {
    static const QLocale kNumbers(QLocale::English, QLocale::UnitedStates);
    const double cents = Money::roundCents(amount);
    const QString digits = kNumbers.toString(std::abs(cents), 'f', 2);
    return cents < 0 ? QString(QLatin1Char('-') + prefix_ + digits) : QString(prefix_ + digits);
}

QString Money::format(double amount, const QString& symbol) { return para(symbol).format(amount); }

const CurrencyFormat& Money::para(const QString& symbol) {
    static std::mutex mutex;
    static QHash<QString, std::shared_ptr<const CurrencyFormat>> cache;
    std::lock_guard lock(mutex);
    auto& slot = cache[symbol];
    if (!slot)
        slot = std::make_shared<const CurrencyFormat>(symbol);
    return *slot;
}

double Money::roundCents(double amount) {
    if (!std::isfinite(amount))
        return 0.0;
    const double scaled = amount * 100.0;
    // Binary doubles put decimal ties like 267.5 a hair low or high; a nudge of
    // one part in a billion restores the tie without touching real sub-cent values.
    const double nudge = std::copysign(1e-9 * std::max(1.0, std::abs(scaled)), scaled);
    const double rounded = std::round(scaled + nudge) / 100.0;
    return rounded == 0.0 ? 0.0 : rounded;
}

QString Money::plain(double amount) {
    return QString::number(roundCents(amount), 'f', 2);
}
