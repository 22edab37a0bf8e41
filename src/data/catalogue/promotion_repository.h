#pragma once

#include "core/promotion.h"
#include "data/models/promotion_preview.h"
#include "data/models/promotion_result.h"
#include "data/repository.h"

#include <QDateTime>
#include <QList>

#include <optional>

// Stores promotions and the sets of combos, checks a promotion before it is
// stored, previews what it does to each product and reports what they gave
// away. Saving does not refresh the promotion cache: the caller reloads it.
class PromotionRepository : public Repository {
public:
    using Repository::Repository;

    // Active first, then the newest.
    QList<Promotion> all() const;
    std::optional<Promotion> byId(qint64 id) const;
    // A missing quantity reads as 1.
    ComboSet itemsOf(qint64 promotionId) const;
    ComboSets allComboItems() const;

    // The stored promotion, in one transaction with a combo's set. A new one
    // is stamped with its creation time; `items` replace a combo's set and
    // are ignored for other kinds. Throws UserError with the first rule that
    // fails, or when the promotion was deleted meanwhile; nothing is written then.
    Promotion save(const Promotion& promotion,
                   const std::optional<ComboSet>& items = std::nullopt) const;
    // The promotion and its set, in one transaction.
    void remove(qint64 id) const;
    void setActive(qint64 id, bool active) const;

    // The products whose price it lowers, by name, whatever its dates, hours,
    // level or switch; nothing for a combo.
    QList<PromotionPreview> preview(const Promotion& promotion) const;
    // Per promotion, the lines sold with it in sales not voided between the
    // two moments (both included); the largest discount first.
    QList<PromotionResult> report(const QDateTime& from, const QDateTime& to) const;

private:
    static void validate(const Promotion& promotion, const std::optional<ComboSet>& items);
    QList<Product> productsFor(const Promotion& promotion) const;
};
