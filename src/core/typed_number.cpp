/*
 * Turns typed text into a finite number and holds money to one limit, through the amountRefusal
 * that both the typed check and the throwing check use.
 */
#include "core/typed_number.h"

#include "core/money.h"
#include "core/user_error.h"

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

std::optional<QString> amountRefusal(double amount) {
    // The sign does not matter, and a NaN fails this comparison and so is refused.
    if (std::abs(amount) <= kMaxTypedAmount)
        return std::nullopt;
    return QStringLiteral("El monto no puede pasar de ") + Money::format(kMaxTypedAmount) + u'.';
}

std::optional<QString> typedAmountRefusal(const QString& text) {
    const std::optional<double> typed = parseTypedNumber(text);
    return typed ? amountRefusal(*typed) : std::nullopt;
}

void requireAmountFits(double amount) {
    if (const std::optional<QString> refusal = amountRefusal(amount))
        throw UserError(*refusal);
}
