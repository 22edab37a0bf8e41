/*
 * Works out one product's new price: next applies raw for the mode's formula, then rounded for the
 * step, and last decides whether there is a change to report. No state is kept between calls. In
 * each switch the last enumerator breaks to the return below it.
 */
#include "core/price_rule.h"

#include "core/money.h"

#include <cmath>

namespace {

// With a step of 0.5, 28.75 is 57.5 steps, rounded to 58, which gives 29.
double toStep(double value, double step) {
    return std::round(value / step) * step;
}

}  // namespace

QString PriceRule::label(PriceMode mode) {
    switch (mode) {
        case PriceMode::increasePercent:
            return QStringLiteral("Subir un porcentaje");
        case PriceMode::decreasePercent:
            return QStringLiteral("Bajar un porcentaje");
        case PriceMode::addAmount:
            return QStringLiteral("Sumar una cantidad");
        case PriceMode::marginOnCost:
            break;
    }
    return QStringLiteral("Margen sobre el costo");
}

QString PriceRule::label(PriceRounding rounding) {
    switch (rounding) {
        case PriceRounding::none:
            return QStringLiteral("Sin redondear");
        case PriceRounding::toUnit:
            return QStringLiteral("Al lempira");
        case PriceRounding::toHalf:
            return QStringLiteral("Al 0.50");
        case PriceRounding::toFive:
            break;
    }
    return QStringLiteral("Al 5");
}

double PriceRule::raw(PriceMode mode, double old, double cost, double v) {
    switch (mode) {
        case PriceMode::increasePercent:
            return old * (1 + v / 100);
        case PriceMode::decreasePercent:
            return old * (1 - v / 100);
        case PriceMode::addAmount:
            return old + v;
        case PriceMode::marginOnCost:
            break;
    }
    // A cost of 80 with v 20 gives 80 / 0.8 = 100. At 100 the divisor would be 0, and beyond it
    // negative.
    return v >= 100 ? old : cost / (1 - v / 100);
}

double PriceRule::rounded(double value, PriceRounding rounding) {
    const double cents = Money::roundCents(value);
    switch (rounding) {
        case PriceRounding::none:
            return cents;
        case PriceRounding::toUnit:
            return toStep(cents, 1);
        case PriceRounding::toHalf:
            return toStep(cents, 0.5);
        case PriceRounding::toFive:
            break;
    }
    return toStep(cents, 5);
}

std::optional<double> PriceRule::next(PriceMode mode, PriceRounding rounding, double old,
                                      double cost, double v) {
    double value = rounded(raw(mode, old, cost, v), rounding);
    // The negated test also catches NaN. A price of 2 rounded to fives gives 0, so the old value
    // returns and the test below reports no change.
    if (!(value > 0))
        value = old;
    if (std::abs(value - old) < Money::kPriceTolerance)
        return std::nullopt;
    return value;
}
