#pragma once

#include "core/promotion.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// The promotion that prices a line, with what it gives.
struct BestPromotion {
    double discount = 0;  // free units × unit price
    double price = 0;     // promotional unit price
    Promotion promo;
};

// Which of a company's promotions prices a product, judged at one moment.
// Combos are left to the combo matcher.
class PromotionChoice {
public:
    // The promotion that lowers the line total most, by more than the price
    // tolerance; a tie within it goes to the first in the list. A quantity of
    // 0 or less counts as 1; a unit price of 0 or less gets nothing.
    static std::optional<BestPromotion> best(const QList<Promotion>& promotions,
                                             const QString& category, int priceLevel,
                                             qint64 productId, double unitPrice, double qty,
                                             const QDateTime& now);
    // The first one that runs and applies, whatever price it gives.
    static std::optional<Promotion> advertised(const QList<Promotion>& promotions,
                                               const QString& category, int priceLevel,
                                               qint64 productId, const QDateTime& now);

private:
    static bool candidate(const Promotion& promo, const QString& category, int priceLevel,
                          qint64 productId, const Promotion::Moment& now);
};
