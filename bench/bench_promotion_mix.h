#pragma once

#include "bench_catalogue.h"
#include "data/catalogue/promotion_repository.h"

// A shop's worth of promotions over a `BenchCatalogue`: product, category and
// whole-store scopes, dates, days, daily windows, "lleva N paga M", and
// combos made of the first products, so that a cart can form them.
inline constexpr int kMixPromotions = 300;
inline constexpr int kMixCombos = 40;
inline constexpr int kMixComboProducts = 120;

inline Promotion::Fields mixedPromotionFields(int i, int products) {
    Promotion::Fields f;
    f.name = QStringLiteral("Promo %1").arg(i);
    switch (i % 3) {
        case 0:
            f.scope = Promotion::kScopeProduct;
            f.productId = 1 + (i * 7919) % products;
            break;
        case 1:
            f.scope = Promotion::kScopeCategory;
            f.target = BenchCatalogue::category(i);
            break;
        default:
            f.scope = Promotion::kScopeAll;
    }
    switch (i % 4) {
        case 0:
            f.kind = Promotion::kPercent;
            f.value = 5 + i % 30;
            break;
        case 1:
            // An offer price is never for the whole store.
            f.kind = f.scope == Promotion::kScopeAll ? Promotion::kPercent : Promotion::kPrice;
            f.value = f.kind == Promotion::kPrice ? 8 + i % 200 : 5 + i % 30;
            break;
        default:
            f.kind = Promotion::kNxM;
            f.value = 2 + i % 2;
            f.pay = f.value - 1;
    }
    if (i % 5 == 0) {
        f.startsOn = QStringLiteral("2026-12-01");
        f.endsOn = QStringLiteral("2026-12-31");
    }
    if (i % 7 == 0)
        f.weekdays = QStringLiteral("5,6,7");
    if (i % 11 == 0) {
        f.startsAt = QStringLiteral("18:00");
        f.endsAt = QStringLiteral("02:00");
    } else if (i % 13 == 0) {
        f.startsAt = QStringLiteral("07:00");
        f.endsAt = QStringLiteral("12:00");
    }
    return f;
}

// 300 promotions and 40 combos of three products among the first 120.
inline void seedPromotionMix(int products) {
    const PromotionRepository repo;
    for (int i = 0; i < kMixPromotions; ++i)
        repo.save(Promotion(mixedPromotionFields(i, products)));
    for (int c = 0; c < kMixCombos; ++c) {
        Promotion::Fields f;
        f.name = QStringLiteral("Combo %1").arg(c);
        f.kind = Promotion::kCombo;
        const int first = (c * 3) % kMixComboProducts;
        const ComboSet set = {{first + 1, 1}, {first + 2, 1}, {first + 3, 2}};
        // Half the set's list value: it beats most line promotions.
        f.value = BenchCatalogue::price(first) + BenchCatalogue::price(first + 1);
        repo.save(Promotion(f), set);
    }
}
