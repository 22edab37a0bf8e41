/*
 * Keeps the entries of a combo in a list, which preserves their order, beside a hash of product
 * details used for names and prices. The two are filled separately, so an entry may lack details;
 * `looseTotal` then skips it. An id appears at most once in the list, because both methods that
 * append test `contains` first.
 */
#include "ui/promotions/promotion_combo_contents.h"

#include <algorithm>

bool PromotionComboContents::contains(qint64 productId) const {
    return std::any_of(entries_.cbegin(), entries_.cend(),
                       [productId](const Entry& entry) { return entry.productId == productId; });
}

std::optional<PickerProduct> PromotionComboContents::product(qint64 productId) const {
    const auto found = products_.constFind(productId);
    if (found == products_.cend())
        return std::nullopt;
    return *found;
}

void PromotionComboContents::addStored(const ComboSet& stored) {
    for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
        if (!contains(it.key()))
            entries_.append({it.key(), it.value()});
    }
}

void PromotionComboContents::know(const QList<PickerProduct>& products) {
    // Inserting replaces details already held, so the latest read wins.
    for (const PickerProduct& product : products)
        products_.insert(product.id, product);
}

void PromotionComboContents::add(const PickerProduct& product) {
    know({product});
    if (!contains(product.id))
        entries_.append({product.id, 1});
}

void PromotionComboContents::raise(qint64 productId) {
    for (Entry& entry : entries_) {
        if (entry.productId == productId)
            entry.qty += 1;
    }
}

void PromotionComboContents::lower(qint64 productId) {
    for (Entry& entry : entries_) {
        // From 3 this gives 2, and from 1 it stays at 1; only `remove` takes an entry out.
        if (entry.productId == productId)
            entry.qty = std::max(1.0, entry.qty - 1);
    }
}

void PromotionComboContents::remove(qint64 productId) {
    entries_.removeIf([productId](const Entry& entry) { return entry.productId == productId; });
}

double PromotionComboContents::looseTotal() const {
    double total = 0;
    for (const Entry& entry : entries_) {
        // Two at 50 and one at 30 make 130.
        if (const std::optional<PickerProduct> shown = product(entry.productId))
            total += shown->price * entry.qty;
    }
    return total;
}

ComboSet PromotionComboContents::items() const {
    ComboSet items;
    for (const Entry& entry : entries_)
        items.insert(entry.productId, entry.qty);
    return items;
}
