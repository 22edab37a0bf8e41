#include "core/compact_number.h"

#include <cmath>
#include <cstdlib>

namespace {

struct Unit {
    qint64 cents;
    const char* suffix;
};

constexpr Unit kUnits[] = {{100, ""}, {100'000, "K"}, {100'000'000, "M"}};
constexpr int kUnitCount = 3;

// `cents` in tenths of the unit, rounded half up (`cents` is never negative):
// tenths below 10 of the unit, whole units (as tenths) from there.
qint64 roundedTenths(qint64 cents, qint64 unitCents) {
    const qint64 step = cents < 10 * unitCents ? unitCents / 10 : unitCents;
    return (cents + step / 2) / step * (step * 10 / unitCents);
}

}  // namespace

QString CompactNumber::text(double value) {
    const qint64 cents = std::llround(std::fabs(value) * 100);
    int unit = 0;
    while (unit + 1 < kUnitCount && cents >= kUnits[unit + 1].cents)
        ++unit;
    qint64 tenths = roundedTenths(cents, kUnits[unit].cents);
    if (tenths >= 10'000 && unit + 1 < kUnitCount) {
        ++unit;
        tenths = roundedTenths(cents, kUnits[unit].cents);
    }
    QString digits = QString::number(tenths / 10);
    if (tenths % 10 != 0)
        digits += QLatin1Char('.') + QString::number(tenths % 10);
    const QString sign = value < 0 && tenths != 0 ? QStringLiteral("-") : QString();
    return sign + digits + QLatin1String(kUnits[unit].suffix);
}
