#include "core/typed_number.h"

#include <cmath>

std::optional<double> parseTypedNumber(const QString& text) {
    QString plain = text;
    plain.remove(QLatin1Char(','));
    bool ok = false;
    const double value = plain.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

double readTypedNumber(const QString& text) {
    return parseTypedNumber(text).value_or(0.0);
}
