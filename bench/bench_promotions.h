/*
 * Saves a fixed set of promotions through the repository, one save for each, over products already
 * seeded by `BenchCatalogue`. Product ids are taken as index + 1, and the highest one used is
 * 9,488, so the catalogue needs at least that many products for every promotion to have its own.
 */
#pragma once

#include "bench_catalogue.h"
#include "data/catalogue/promotion_repository.h"

#include <cmath>

inline constexpr int kPromotions = 200;
inline constexpr int kCombos = 20;

// 180 promotions by category, by product and "lleva N paga M", and 20 combos
// of two products each among the first 40, which the priced cart holds.
inline void seedPromotions() {
    const PromotionRepository repository;
    for (int i = 0; i < kPromotions - kCombos; ++i) {
        Promotion::Fields fields{.name = QStringLiteral("Promo %1").arg(i)};
        // The three kinds take turns, 60 promotions of each.
        switch (i % 3) {
            case 0:
                fields.kind = Promotion::kPercent;
                fields.value = 5 + i % 20;
                fields.scope = Promotion::kScopeCategory;
                fields.target = BenchCatalogue::category(i);
                break;
            case 1:
                fields.kind = Promotion::kPrice;
                // One below the list price of the same product: for i = 1, product index 37 (id
                // 38) costs 47 and is offered at 46.
                fields.value = BenchCatalogue::price(i * 37) - 1;
                fields.scope = Promotion::kScopeProduct;
                fields.productId = i * 37 + 1;
                break;
            default:
                fields.kind = Promotion::kNxM;
                fields.value = 3;
                fields.pay = 2;
                fields.scope = Promotion::kScopeProduct;
                fields.productId = i * 53 + 1;
        }
        repository.save(Promotion(fields));
    }
    for (int c = 0; c < kCombos; ++c) {
        // The pairs do not overlap: combo 0 takes ids 1 and 2, combo 19 takes 39 and 40.
        const qint64 first = 2 * c + 1;
        // Prices go by index, one less than the id. Combo 0 lists at 10 + 11 = 21, and 60 % of
        // that, 12.6, rounds to 13.
        const double list = BenchCatalogue::price(2 * c) + BenchCatalogue::price(2 * c + 1);
        repository.save(Promotion({.name = QStringLiteral("Combo %1").arg(c),
                                   .kind = Promotion::kCombo,
                                   .value = std::round(list * 0.6)}),
                        ComboSet{{first, 1}, {first + 1, 1}});
    }
}

