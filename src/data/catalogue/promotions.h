#pragma once

#include "core/promotion.h"
#include "core/promotion_choice.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// The open company's promotions in memory, so that pricing a cart line or a
// product card never queries the database. UI thread only.
class Promotions {
public:
    // Reads the list and every combo's set and replaces both together, only
    // once both reads succeeded. Database errors rise and leave the cache as it was.
    static void load();
    // Empty, as before the first load: a company switch starts here, so a
    // failed load never prices one company's cart with another's promotions.
    static void clear();

    // Every promotion, active or not: active first, then the newest.
    static QList<Promotion> all();
    static ComboSets comboItems();

    static std::optional<BestPromotion> best(const QString& category, int priceLevel,
                                             qint64 productId, double unitPrice, double qty = 1);
    static std::optional<BestPromotion> best(const QString& category, int priceLevel,
                                             qint64 productId, double unitPrice, double qty,
                                             const QDateTime& now);
    // The promotion a product card shows, even when it would not lower the price.
    static std::optional<Promotion> advertised(const QString& category, int priceLevel,
                                               qint64 productId);
    static std::optional<Promotion> advertised(const QString& category, int priceLevel,
                                               qint64 productId, const QDateTime& now);
};
