// Promotions on a 100,000-product company with 300 active promotions (product,
// category and whole-store scopes, dates, days, daily windows, "lleva N paga
// M") and 40 combos: one re-price of a 30-line cart from the cache, loading
// the cache, and the preview of a promotion on one category.
#include "bench_catalogue.h"
#include "bench_company.h"
#include "bench_promotion_mix.h"
#include "core/combo_matcher.h"
#include "data/catalogue/promotion_repository.h"
#include "data/catalogue/promotions.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

constexpr int kProducts = 100'000;
constexpr int kCartLines = 30;

// A Friday evening: some windows and days are in force, some are not.
const QDateTime kNow(QDate(2026, 12, 18), QTime(19, 30));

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
    seedPromotionMix(kProducts);
    Promotions::load();
    return BenchCompany::run(argc, argv);
}
