/*
 * Accepts one to eight ASCII digits; QChar::isDigit() would also let digits of other scripts
 * through.
 */
#include "core/typed_pin.h"

#include <algorithm>

bool TypedPin::canBeTyped(const QString& pin) {
    return !pin.isEmpty() && pin.size() <= kMaxDigits &&
           std::all_of(pin.cbegin(), pin.cend(),
                       [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}
