// Promotions on a 100,000-product company with 300 active promotions (product,
// category and whole-store scopes, dates, days, daily windows, "lleva N paga
// M") and 40 combos: one re-price of a 30-line cart from the cache, loading
// the cache, and the preview of a promotion on one category.
#include "bench_catalogue.h"
#include "bench_company.h"
#include "core/combo_matcher.h"
#include "data/catalogue/promotion_repository.h"
#include "data/catalogue/promotions.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

constexpr int kProducts = 100'000;
constexpr int kPromotions = 300;
constexpr int kCombos = 40;
constexpr int kCartLines = 30;
// Combos are made of the first products, so that a cart can form them.
constexpr int kComboProducts = 120;

// A Friday evening: some windows and days are in force, some are not.
const QDateTime kNow(QDate(2026, 12, 18), QTime(19, 30));

Promotion::Fields promotionFields(int i) {
    Promotion::Fields f;
    f.name = QStringLiteral("Promo %1").arg(i);
    switch (i % 3) {
        case 0:
            f.scope = Promotion::kScopeProduct;
            f.productId = 1 + (i * 7919) % kProducts;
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

void seedPromotions() {
    const PromotionRepository repo;
    for (int i = 0; i < kPromotions; ++i)
        repo.save(Promotion(promotionFields(i)));
    for (int c = 0; c < kCombos; ++c) {
        Promotion::Fields f;
        f.name = QStringLiteral("Combo %1").arg(c);
        f.kind = Promotion::kCombo;
        const int first = (c * 3) % kComboProducts;
        const ComboSet set = {{first + 1, 1}, {first + 2, 1}, {first + 3, 2}};
        // Half the set's list value: it beats most line promotions.
        f.value = BenchCatalogue::price(first) + BenchCatalogue::price(first + 1);
        repo.save(Promotion(f), set);
    }
}

struct CartLine {
    int product;
    double qty;
};

// Half the lines from the first products, which form some combos, half from
// across the catalogue.
QList<CartLine> cart() {
    QList<CartLine> lines;
    for (int l = 0; l < kCartLines; ++l) {
        const int product = l < kCartLines / 2 ? l : (l * 3331) % kProducts;
        lines << CartLine{product, 2.0 + l % 3};
    }
    return lines;
}

void BM_RepriceCart(benchmark::State& state) {
    const QList<CartLine> lines = cart();
    qsizetype formed = 0;
    for (auto _ : state) {
        QList<ComboLine> comboLines;
        comboLines.reserve(lines.size());
        for (const CartLine& line : lines) {
            const double listPrice = BenchCatalogue::price(line.product);
            const std::optional<BestPromotion> best =
                Promotions::best(BenchCatalogue::category(line.product), 1, line.product + 1,
                                 listPrice, line.qty, kNow);
            comboLines << ComboLine{line.product + 1, line.qty, listPrice,
                                    best ? best->price : listPrice, best ? best->discount : 0};
        }
        formed =
            ComboMatcher::match(1, Promotions::comboItems(), comboLines, Promotions::all(), kNow)
                .size();
        benchmark::DoNotOptimize(formed);
    }
    state.counters["combos"] = static_cast<double>(formed);
}
BENCHMARK(BM_RepriceCart)->Unit(benchmark::kMicrosecond);

void BM_LoadPromotions(benchmark::State& state) {
    for (auto _ : state)
        Promotions::load();
    state.counters["promotions"] = static_cast<double>(Promotions::all().size());
}
BENCHMARK(BM_LoadPromotions)->Unit(benchmark::kMicrosecond);

void BM_CategoryPreview(benchmark::State& state) {
    Promotion::Fields f;
    f.kind = Promotion::kPercent;
    f.value = 10;
    f.scope = Promotion::kScopeCategory;
    f.target = BenchCatalogue::category(7);
    const Promotion promotion(f);
    const PromotionRepository repo;
    qsizetype listed = 0;
    for (auto _ : state) {
        listed = repo.preview(promotion).size();
        benchmark::DoNotOptimize(listed);
    }
    state.counters["products"] = static_cast<double>(listed);
}
BENCHMARK(BM_CategoryPreview)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    BenchCompany company;
    QCoreApplication app(argc, argv);
    BenchCatalogue::seed(company.open(), kProducts);
    seedPromotions();
    Promotions::load();
    return BenchCompany::run(argc, argv);
}
