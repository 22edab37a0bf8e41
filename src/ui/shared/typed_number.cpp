/*
 * Removes commas before parsing, so "1,234.5" gives 1234.5; infinity and NaN become 0.
 */
#include "ui/shared/typed_number.h"

#include <cmath>

double readTypedNumber(const QString& text) {
    QString plain = text;
    plain.remove(QLatin1Char(','));
    bool ok = false;
    const double value = plain.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}
