#pragma once

#include "core/promotion.h"

#include <QDateTime>
#include <QList>
#include <QMap>

#include <optional>

// One cart line as the combo matcher sees it; its index is its place in the cart.
struct ComboLine {
    std::optional<qint64> productId;  // none: the line takes no part
    double qty = 0;
    double listPrice = 0;  // the units of a set are valued at it
    double price = 0;      // what the line charges per unit now
    double discount = 0;   // what the line already takes off as a whole
};

// A combo formed in the cart.
struct ComboHit {
    Promotion promotion;
    int times = 0;  // complete sets
    // Line index to its share of the saving, in whole cents, adding up to the
    // saving rounded to the cent.
    QMap<int, double> discounts;
};

// Finds the combos a cart forms and splits each one's saving over its lines.
class ComboMatcher {
public:
    // In the order of `promotions` (the cached list); each combo takes its
    // sets from what earlier ones left.
    static QList<ComboHit> match(int priceLevel, const ComboSets& combos,
                                 const QList<ComboLine>& lines, const QList<Promotion>& promotions);
    static QList<ComboHit> match(int priceLevel, const ComboSets& combos,
                                 const QList<ComboLine>& lines, const QList<Promotion>& promotions,
                                 const QDateTime& now);

private:
    // The cents split: every weighted line but the first gets the floor of its
    // share, the first takes the rest.
    static QMap<int, double> splitSaving(const ComboSet& set, const QList<ComboLine>& lines,
                                         int times, double saving);
};
