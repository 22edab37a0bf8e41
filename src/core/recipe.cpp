/*
 * Works out cost and servings from the lines whose quantity is above 0. The servings available are
 * those of the bottleneck line, so the two answers agree.
 */
#include "core/recipe.h"

#include <cmath>

namespace {

// Divides by the quantity, so callers must first rule out 0. A stock of 7 at 2 per serving gives
// 3.
qint64 servingsOf(const RecipeLine& line) {
    return line.stock > 0 ? static_cast<qint64>(std::floor(line.stock / line.qty)) : 0;
}

}  // namespace

double recipeCost(const QList<RecipeLine>& lines) {
    double cost = 0;
    for (const RecipeLine& line : lines) {
        if (line.qty > 0)
            cost += line.qty * line.cost;
    }
    return cost;
}

std::optional<RecipeLine> bottleneck(const QList<RecipeLine>& lines) {
    std::optional<RecipeLine> scarcest;
    for (const RecipeLine& line : lines) {
        if (line.qty > 0 && (!scarcest || servingsOf(line) < servingsOf(*scarcest)))
            scarcest = line;
    }
    return scarcest;
}

std::optional<qint64> servingsAvailable(const QList<RecipeLine>& lines) {
    const std::optional<RecipeLine> scarcest = bottleneck(lines);
    return scarcest ? std::optional(servingsOf(*scarcest)) : std::nullopt;
}
