#include "core/loyalty_config.h"

#include <cmath>
#include <limits>

int LoyaltyConfig::pointsFor(double total) const {
    if (earnPer <= 0 || total <= 0)
        return 0;
    // A total that is a whole multiple of the rate in decimal (30.0 ÷ 0.1)
    // earns its last point even when the binary quotient falls a hair short.
    const double points = std::floor(total / earnPer + 1e-9);
    if (!std::isfinite(points))
        return 0;
    return points >= std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                     : static_cast<int>(points);
}
