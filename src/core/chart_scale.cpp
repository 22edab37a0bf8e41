#include "core/chart_scale.h"

#include <cmath>
#include <initializer_list>

namespace {

// Lets 0.5 ÷ 0.1 and its like count as whole steps despite binary fractions.
constexpr double kSlack = 1e-9;

// The power of ten at or below `value`: log10 can land a hair under an exact
// power, which would put 1000 in the hundreds.
double magnitudeOf(double value) {
    double magnitude = std::pow(10.0, std::floor(std::log10(value)));
    if (magnitude > value * (1 + kSlack))
        magnitude /= 10;
    else if (magnitude * 10 <= value * (1 + kSlack))
        magnitude *= 10;
    return magnitude;
}

}  // namespace

double ChartScale::niceMax(double highest) {
    if (!(highest > 0))
        return 1000;
    const double magnitude = magnitudeOf(highest);
    const double steps = highest / magnitude;
    for (const double step : {1.0, 2.0, 5.0})
        if (steps <= step * (1 + kSlack))
            return magnitude * step;
    return magnitude * 10;
}
