/*
 * Keeps the promotions and the combo sets in two file-level variables and answers price questions
 * from them. Loading fills both and clearing empties both, while the lookups pass the stored list
 * to PromotionChoice without a query. The overloads without a time take it from Clock and call the
 * ones that receive it.
 */
#include "data/catalogue/promotions.h"

#include "core/clock.h"
#include "data/catalogue/promotion_repository.h"

namespace {
QList<Promotion> gAll;
ComboSets gComboItems;
}  // namespace

void Promotions::load() {
    // Both reads land in locals first, so an exception in the second one leaves the old pair in
    // place. Assigning gAll between the reads could pair new promotions with old combo sets.
    const PromotionRepository repository;
    QList<Promotion> promotions = repository.all();
    ComboSets comboItems = repository.allComboItems();
    gAll = std::move(promotions);
    gComboItems = std::move(comboItems);
}

void Promotions::clear() {
    gAll.clear();
    gComboItems.clear();
}

QList<Promotion> Promotions::all() {
    return gAll;
}

ComboSets Promotions::comboItems() {
    return gComboItems;
}

std::optional<BestPromotion> Promotions::best(const QString& category, int priceLevel,
                                              qint64 productId, double unitPrice, double qty) {
    return best(category, priceLevel, productId, unitPrice, qty, Clock::now());
}

std::optional<BestPromotion> Promotions::best(const QString& category, int priceLevel,
                                              qint64 productId, double unitPrice, double qty,
                                              const QDateTime& now) {
    return PromotionChoice::best(gAll, category, priceLevel, productId, unitPrice, qty, now);
}

std::optional<Promotion> Promotions::advertised(const QString& category, int priceLevel,
                                                qint64 productId) {
    return advertised(category, priceLevel, productId, Clock::now());
}

std::optional<Promotion> Promotions::advertised(const QString& category, int priceLevel,
                                                qint64 productId, const QDateTime& now) {
    return PromotionChoice::advertised(gAll, category, priceLevel, productId, now);
}
