#include "core/combo_matcher.h"

#include "core/clock.h"
#include "core/money.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace {

// Far below a unit or a cent, far above the error of binary arithmetic.
constexpr double kSlack = 1e-9;

// The floor of a quotient as meant in decimal: 9 × 1500 / 125 is 108 even
// when the binary division lands a hair below.
double floorAsMeant(double value) {
    return std::floor(value + kSlack * std::max(1.0, std::abs(value)));
}

// Takes `needed` units of a product from its lines in cart order, as far as
// they go, telling `take` each line drawn on and the units taken from it.
template <typename Take>
void drawUnits(const QList<ComboLine>& lines, qint64 productId, double needed, Take&& take) {
    for (int i = 0; i < lines.size() && needed > kSlack; ++i) {
        const ComboLine& line = lines.at(i);
        if (line.productId != productId || line.qty <= 0)
            continue;
        const double units = std::min(needed, line.qty);
        take(i, units);
        needed -= units;
    }
}

// The same for the units of `times` sets, product by product.
template <typename Take>
void drawSets(const ComboSet& set, const QList<ComboLine>& lines, int times, Take&& take) {
    for (auto it = set.constBegin(); it != set.constEnd(); ++it) {
        if (it.value() > 0)
            drawUnits(lines, it.key(), it.value() * times, take);
    }
}

// What a line already takes off each unit: the lower price and its share of
// the line's discount.
double unitDiscount(const ComboLine& line) {
    return line.listPrice - line.price + (line.qty > 0 ? line.discount / line.qty : 0);
}

// Complete sets that the available units allow; none when no product of the
// set has a quantity above 0.
std::optional<double> wholeSets(const ComboSet& set, const QHash<qint64, double>& available) {
    std::optional<double> sets;
    for (auto it = set.constBegin(); it != set.constEnd(); ++it) {
        if (it.value() <= 0)
            continue;
        const double fit = floorAsMeant(available.value(it.key()) / it.value());
        sets = sets ? std::min(*sets, fit) : fit;
    }
    return sets;
}

double listValue(const ComboSet& set, const QHash<qint64, double>& listPrice) {
    double value = 0;
    for (auto it = set.constBegin(); it != set.constEnd(); ++it) {
        if (it.value() > 0)
            value += listPrice.value(it.key()) * it.value();
    }
    return value;
}

// What the lines already take off the units that the sets would use.
double discountOnSetUnits(const ComboSet& set, const QList<ComboLine>& lines, int times) {
    double given = 0;
    drawSets(set, lines, times,
             [&](int i, double units) { given += units * unitDiscount(lines.at(i)); });
    return given;
}

}  // namespace

QList<ComboHit> ComboMatcher::match(int priceLevel, const ComboSets& combos,
                                    const QList<ComboLine>& lines,
                                    const QList<Promotion>& promotions) {
    return match(priceLevel, combos, lines, promotions, Clock::now());
}

QList<ComboHit> ComboMatcher::match(int priceLevel, const ComboSets& combos,
                                    const QList<ComboLine>& lines,
                                    const QList<Promotion>& promotions, const QDateTime& now) {
    QHash<qint64, double> available;
    QHash<qint64, double> listPrice;  // of the product's first line
    for (const ComboLine& line : lines) {
        if (!line.productId)
            continue;
        available[*line.productId] += line.qty;
        if (!listPrice.contains(*line.productId))
            listPrice.insert(*line.productId, line.listPrice);
    }

    const Promotion::Moment moment(now);
    QList<ComboHit> hits;
    for (const Promotion& promo : promotions) {
        if (!promo.isCombo() || !promo.runsOn(moment) || !promo.appliesToLevel(priceLevel))
            continue;
        const auto found = combos.constFind(promo.id().value_or(-1));
        if (found == combos.constEnd() || found->isEmpty())
            continue;
        const ComboSet& set = *found;

        const std::optional<double> sets = wholeSets(set, available);
        if (!sets || *sets < 1)
            continue;
        const int times = static_cast<int>(*sets);
        const double setSaving = listValue(set, listPrice) - promo.value();
        if (!Promotion::isRealSaving(setSaving))
            continue;
        const double saving = setSaving * times;
        if (!Promotion::isRealSaving(saving - discountOnSetUnits(set, lines, times)))
            continue;

        QMap<int, double> split = splitSaving(set, lines, times, saving);
        if (split.isEmpty())
            continue;
        for (auto it = set.constBegin(); it != set.constEnd(); ++it) {
            if (it.value() > 0)
                available[it.key()] -= it.value() * times;
        }
        hits << ComboHit{promo, times, std::move(split)};
    }
    return hits;
}

QMap<int, double> ComboMatcher::splitSaving(const ComboSet& set, const QList<ComboLine>& lines,
                                            int times, double saving) {
    QMap<int, double> weights;
    drawSets(set, lines, times,
             [&](int i, double units) { weights[i] += lines.at(i).listPrice * units; });
    double sum = 0;
    for (const double weight : std::as_const(weights))
        sum += weight;
    if (sum <= 0)
        return {};

    const qint64 totalCents = std::llround(Money::roundCents(saving) * 100);
    QMap<int, double> shares;
    qint64 others = 0;
    for (auto it = std::next(weights.constBegin()); it != weights.constEnd(); ++it) {
        const auto cents = static_cast<qint64>(floorAsMeant(it.value() * totalCents / sum));
        shares.insert(it.key(), cents / 100.0);
        others += cents;
    }
    shares.insert(weights.firstKey(), (totalCents - others) / 100.0);
    return shares;
}
