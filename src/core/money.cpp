#include "core/money.h"

#include <QHash>
#include <QLocale>

#include <charconv>
#include <cmath>
#include <memory>
#include <mutex>

namespace {
// Decimal digits that every double carries exactly.
constexpr int kSignificantDigits = 15;
// From here on those digits end before the cents: the binary value is rounded.
constexpr double kDecimalLimit = 1e15;
}  // namespace

CurrencyFormat::CurrencyFormat(QString symbol) : prefix_(std::move(symbol) + QLatin1Char(' ')) {}

QString CurrencyFormat::format(double amount) const {
    static const QLocale kNumbers(QLocale::English, QLocale::UnitedStates);
    const double cents = Money::roundCents(amount);
    const QString digits = kNumbers.toString(std::abs(cents), 'f', 2);
    return cents < 0 ? QString(QLatin1Char('-') + prefix_ + digits) : QString(prefix_ + digits);
}

QString Money::format(double amount, const QString& symbol) {
    return para(symbol).format(amount);
}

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
    const double magnitude = std::abs(amount);
    if (magnitude >= kDecimalLimit)
        return std::round(amount * 100.0) / 100.0;
    // A double holds 15 significant decimal digits exactly, so those digits are
    // the amount as it was meant: 2.675 reads back as 2.67500000000000 although
    // its binary value is a hair below. Rounding them as decimal digits keeps
    // ties exact at any size, where a nudge proportional to the amount would
    // push large amounts into the next cent.
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, magnitude,
                                       std::chars_format::scientific, kSignificantDigits - 1);
    qint64 digits = 0;
    const char* at = text;
    for (; at != written.ptr && *at != 'e'; ++at) {
        if (*at != '.')
            digits = digits * 10 + (*at - '0');
    }
    int exponent = 0;
    std::from_chars(at + 1 + (at[1] == '+'), written.ptr, exponent);
    // magnitude = digits × 10^(exponent − 14), so cents = digits ÷ 10^(12 − exponent).
    const int dropped = 12 - exponent;
    qint64 cents = 0;
    if (dropped <= 0) {
        cents = digits;
        for (int i = 0; i < -dropped; ++i)
            cents *= 10;
    } else if (dropped <= kSignificantDigits) {
        qint64 unit = 1;
        for (int i = 0; i < dropped; ++i)
            unit *= 10;
        cents = digits / unit + (digits % unit * 2 >= unit ? 1 : 0);
    }
    if (cents == 0)
        return 0.0;
    return std::copysign(static_cast<double>(cents) / 100.0, amount);
}

QString Money::plain(double amount) {
    return QString::number(roundCents(amount), 'f', 2);
}
