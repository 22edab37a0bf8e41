// The checkout of a 5-line cash sale on a 100,000-product company, from F12
// to the screen ready for the next sale: the register and stock checks (the
// catalogue read afresh), the confirmed payment, the saved sale with its
// stock moves, the reset and the catalogue read again. The ticket goes to
// the preview, which answers at once. p95_ms is the 95th percentile.
#include "bench_catalogue.h"
#include "bench_company.h"
#include "data/cash/register_repository.h"
#include "data/catalogue/product_repository.h"
#include "data/settings/pos_settings.h"
#include "selling/selling_session.h"
#include "silent_pos_prompts.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

constexpr int kProducts = 100'000;
constexpr int kLines = 5;

// Confirms the payment dialog as it opens and goes on past any shortage.
class ConfirmingPrompts : public SilentPrompts {
public:
    void errorToast(const QString& message) override { errors.append(message); }
    void titledToast(Tone tone, const QString& title, const QString& message) override {
        if (tone == Tone::error)
            errors.append(title + QStringLiteral(": ") + message);
    }
    std::optional<CheckoutResult> checkout(const CheckoutInput& input) override {
        return CheckoutDialogState(input).confirm();
    }
    bool confirmSellShort(const Shortage&) override { return true; }
    bool confirmChargeShort(const QList<Shortage>&) override { return true; }

    QStringList errors;
};

void BM_CheckoutFiveLines(benchmark::State& state) {
    ConfirmingPrompts prompts;
    QList<Product> products;
    for (int i = 0; i < kLines; ++i)
        products.append(
            *ProductRepository().findByCode(BenchCatalogue::productCode((i * 7919) % kProducts)));
    std::vector<double> times;
    for (auto _ : state) {
        state.PauseTiming();
        SellingSession session(prompts);
        session.load();
        for (const Product& product : products)
            session.cart().put(CartLine(product), false);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        session.checkout().charge();
        const auto end = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        if (!session.cart().isEmpty())
            state.SkipWithError(prompts.errors.join(u'|').toStdString().c_str());
    }
    state.counters["p95_ms"] = percentile95(times);
}

// The catalogue read the checkout makes twice, for scale.
void BM_CatalogueRead(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(ProductRepository().all());
}

BENCHMARK(BM_CatalogueRead)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckoutFiveLines)->Iterations(50)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    BenchCompany company;
    QCoreApplication app(argc, argv);
    BenchCatalogue::seed(company.open(), kProducts);
    RegisterRepository().open(std::nullopt, QStringLiteral("Caja"), 0);
    PosSettings::soundOn = false;
    PosSettings::stockMode = StockMode::warn;
    return BenchCompany::run(argc, argv);
}
