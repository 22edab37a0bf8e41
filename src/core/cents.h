#pragma once

#include <QtGlobal>

// Money as whole cents, for sums and shares that must come out exact: an
// amount is first rounded as `Money::roundCents` does (half away from zero,
// as it was meant in decimal).
namespace Cents {
qint64 of(double amount);
inline double toMoney(qint64 cents) {
    return static_cast<double>(cents) / 100.0;
}
}  // namespace Cents
