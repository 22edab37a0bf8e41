/*
 * Builds 13-digit codes from the clock and picks a code's symbology from its length and characters
 * alone.
 */
#include "core/code_gen.h"

#include "core/clock.h"

#include <algorithm>

namespace {
constexpr qint64 kClockDigits = 10'000'000'000;  // the ten digits after "20"
constexpr int kBodyLength = 12;
constexpr int kCodeLength = 13;
}  // namespace

QString CodeGen::ean13() {
    const qint64 digits = Clock::now().toMSecsSinceEpoch() % kClockDigits;
    // Zero padding keeps the body at 12 characters: 1700000012345 ms leaves 12345, giving
    // "200000012345".
    const QString body =
        QStringLiteral("20") + QStringLiteral("%1").arg(digits, 10, 10, QLatin1Char('0'));
    return body + checkDigit(body);
}

QString CodeGen::checkDigit(const QString& digits) {
    int sum = 0;
    for (int position = 0; position < kBodyLength; ++position)
        sum += digits.at(position).digitValue() * (position % 2 == 0 ? 1 : 3);
    // For "200000012345" the sum is 8 + 3 × 9 = 35, so the digit is 5; the outer remainder turns
    // 10 into 0 when the sum ends in 0.
    return QString::number((10 - sum % 10) % 10);
}

BarcodeSymbology CodeGen::symbologyFor(const QString& code) {
    const bool digitsOnly = std::all_of(code.cbegin(), code.cend(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
    return code.size() == kCodeLength && digitsOnly ? BarcodeSymbology::ean13
                                                    : BarcodeSymbology::code128;
}
