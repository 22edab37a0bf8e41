#include "core/cents.h"

#include "core/money.h"

#include <cmath>

qint64 Cents::of(double amount) {
    // roundCents gives the double nearest a whole number of cents, so ×100 is
    // within a hair of that number.
    return std::llround(Money::roundCents(amount) * 100.0);
}
