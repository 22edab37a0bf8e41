/*
 * Both lookups break the given time down once and pass each promotion through one shared filter,
 * so they agree on which ones are eligible. The search for the best then compares line totals,
 * while the advertised one stops at the first match without looking at price or quantity. The two
 * can therefore name different promotions for the same product.
 */
#include "core/promotion_choice.h"

bool PromotionChoice::candidate(const Promotion& promo, const QString& category, int priceLevel,
                                qint64 productId, const Promotion::Moment& now) {
    return !promo.isCombo() && promo.runsOn(now) && promo.appliesToLevel(priceLevel) &&
           promo.appliesTo(category, productId);
}

std::optional<BestPromotion> PromotionChoice::best(const QList<Promotion>& promotions,
                                                   const QString& category, int priceLevel,
                                                   qint64 productId, double unitPrice, double qty,
                                                   const QDateTime& now) {
    if (unitPrice <= 0)
        return std::nullopt;
    // With a quantity of 0 every total would be 0 and no promotion could show a saving.
    if (qty <= 0)
        qty = 1;
    const Promotion::Moment moment(now);
    // The bar starts at the undiscounted total and drops with each winner. For 3 units at 10 it is
    // 30; 10% off lowers it to 27, and a 3x2 then wins with 30 − 10 = 20.
    double bestTotal = unitPrice * qty;
    const Promotion* chosen = nullptr;
    double chosenPrice = 0;
    double chosenDiscount = 0;
    for (const Promotion& promo : promotions) {
        if (!candidate(promo, category, priceLevel, productId, moment))
            continue;
        const double price = promo.priceFrom(unitPrice);
        const double discount = promo.freeUnits(qty) * unitPrice;
        const double total = price * qty - discount;
        if (Promotion::isRealSaving(bestTotal - total)) {
            bestTotal = total;
            chosen = &promo;
            chosenPrice = price;
            chosenDiscount = discount;
        }
    }
    if (!chosen)
        return std::nullopt;
    return BestPromotion{chosenDiscount, chosenPrice, *chosen};
}

std::optional<Promotion> PromotionChoice::advertised(const QList<Promotion>& promotions,
                                                     const QString& category, int priceLevel,
                                                     qint64 productId, const QDateTime& now) {
    const Promotion::Moment moment(now);
    for (const Promotion& promo : promotions) {
        if (candidate(promo, category, priceLevel, productId, moment))
            return promo;
    }
    return std::nullopt;
}
