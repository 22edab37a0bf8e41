// The selling screen on a 100,000-product company: one scan from the code to
// the line in the cart (product, presentation, serial, a miss), with carts of
// 1 and 100 lines; on the company file and as a LAN register over loopback.
// Each scan is timed on its own; p95_ms is the 95th percentile of those
// times. The priced runs add 200 promotions (20 of them combos) to the cache
// and scan into a 50-line cart that forms combos.
//
// And the screen's first load on 100,000 and 300,000 products, as the page
// starts it (a job off the UI thread), from a new counter session until it
// has read everything it shows, events delivered meanwhile; beside it, in the same iteration, the bare read of every product
// row through sqlite3 (`bare_ms`, `ratio` of the summed times, `data_kb` the
// rows' values). On a register, `lan_kb` is what one more load, untimed,
// sends over the LAN both ways, in `requests` requests.
#include "bare_products.h"
#include "bench_catalogue.h"
#include "bench_company.h"
#include "bench_promotions.h"
#include "counted_lan_company.h"
#include "data/catalogue/product_repository.h"
#include "data/catalogue/promotion_repository.h"
#include "data/catalogue/promotions.h"
#include "data/catalogue/serial_repository.h"
#include "data/company/local_db.h"
#include "data/settings/pos_settings.h"
#include "db/app_exec.h"
#include "process_events_until.h"
#include "selling/selling_session.h"
#include "silent_pos_prompts.h"
#include "sized_companies.h"
#include "support/lan_company.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr int kProducts = 100'000;
constexpr int kSerialProduct = 99'999;  // index of the product sold by serial
constexpr int kSerials = 2'000;
constexpr int kPricedLines = 50;
constexpr int kLoadSizes[] = {100'000, 300'000};

SizedCompanies* gCompanies = nullptr;

QString serialOf(int n) {
    return QStringLiteral("35693803%1").arg(n, 7, 10, QLatin1Char('0'));
}

// The company the scans run on: the sized one of 100,000 products, with a
// product sold by serial.
void openScanCompany() {
    gCompanies->open(kProducts);
}

void seedSerials(AppDb& db) {
    db.execute(
        QStringLiteral("UPDATE products SET stock = 1000000000, has_serials = 1 WHERE id = ?"),
        {kSerialProduct + 1});
    QStringList numbers;
    for (int n = 0; n < kSerials; ++n)
        numbers.append(serialOf(n));
    SerialRepository().addToStock(BenchCatalogue::productCode(kSerialProduct), kSerialProduct + 1,
                                  numbers);
}

enum class Scan { product, presentation, serial, miss };

QString codeFor(Scan scan, int n) {
    switch (scan) {
        case Scan::product:
            return BenchCatalogue::productCode((n * 7919) % kProducts);
        case Scan::presentation:
            return BenchCatalogue::presentationCode(
                ((n * 7919) % (kProducts / BenchCatalogue::kEveryNthHasAPresentation)) *
                BenchCatalogue::kEveryNthHasAPresentation);
        case Scan::serial:
            return serialOf(n % kSerials);
        case Scan::miss:
            break;
    }
    return QStringLiteral("NO-EXISTE-%1").arg(n);
}

// Times one scan per iteration, each into a fresh selling session whose cart
// `fill` prepares outside the timing.
void timeScans(benchmark::State& state, Scan scan,
               const std::function<void(SellingSession&)>& fill) {
    SilentPrompts prompts;
    std::vector<double> times;
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto session = std::make_unique<SellingSession>(prompts);
        fill(*session);
        const QString code = codeFor(scan, n++);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        session->entry().scan(code);
        const auto end = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        state.PauseTiming();
        session.reset();
        state.ResumeTiming();
    }
    state.counters["p95_ms"] = percentile95(times);
}

// A fresh selling session with `lines - 1` lines already in the cart, so the
// scanned line makes it `lines` long.
void scanToCartLine(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(1));
    const Product filler = *ProductRepository().findByCode(BenchCatalogue::productCode(1));
    timeScans(state, static_cast<Scan>(state.range(0)), [&](SellingSession& session) {
        for (int i = 1; i < lines; ++i)
            session.cart().put(CartLine(filler, std::nullopt, std::nullopt, 1, std::nullopt, false,
                                        QString::number(i)),
                               false);
    });
}

// A product scanned into a cart of 49 distinct products that form combos,
// with the promotions cached: the scan, its pricing and the combo matching.
void pricedScanToCartLine(benchmark::State& state) {
    Promotions::load();
    QList<Product> fillers;
    for (int i = 0; i < kPricedLines - 1; ++i)
        fillers.append(*ProductRepository().findByCode(BenchCatalogue::productCode(i)));
    int comboLines = 0;
    timeScans(state, Scan::product, [&](SellingSession& session) {
        for (const Product& filler : fillers)
            session.cart().put(CartLine(filler), false);
        comboLines = static_cast<int>(std::count_if(
            session.cart().lines().cbegin(), session.cart().lines().cend(),
            [](const CartLine& line) { return line.promoName.startsWith(u"Combo"); }));
    });
    // Shows that the cart really forms the combos it is meant to.
    state.counters["combo_lines"] = comboLines;
    Promotions::clear();
}

void BM_ScanToCartLine(benchmark::State& state) {
    openScanCompany();
    scanToCartLine(state);
}

void BM_PricedScanToCartLine(benchmark::State& state) {
    openScanCompany();
    pricedScanToCartLine(state);
}

void BM_LanPricedScanToCartLine(benchmark::State& state) {
    openScanCompany();
    LanCompany lan;
    pricedScanToCartLine(state);
}

void scanArgs(benchmark::internal::Benchmark* bench) {
    bench->ArgNames({"scan", "lines"});
    for (const Scan scan : {Scan::product, Scan::presentation, Scan::serial, Scan::miss})
        for (const int lines : {1, 100})
            bench->Args({static_cast<int>(scan), lines});
    bench->Iterations(300)->Unit(benchmark::kMillisecond);
}

// The same on a register: the company served by a LAN server on loopback.
void BM_LanScanToCartLine(benchmark::State& state) {
    openScanCompany();
    LanCompany lan;
    scanToCartLine(state);
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Hears the error a failed load tells the cashier.
class LoadPrompts : public SilentPrompts {
public:
    void errorToast(const QString&) override { failed = true; }
    bool failed = false;
};

// A new counter session until its first load is done; none when it fails or
// never ends.
std::optional<double> firstLoadSeconds() {
    LoadPrompts prompts;
    const auto start = std::chrono::steady_clock::now();
    SellingSession session(prompts);
    session.loadInBackground();
    if (!processEventsUntil([&] { return !session.loading() || prompts.failed; }) ||
        prompts.failed)
        return std::nullopt;
    return secondsSince(start);
}

void BM_FirstLoad(benchmark::State& state) {
    gCompanies->open(static_cast<int>(state.range(0)));
    BareProducts bare(LocalDb::instance().filePath());
    std::optional<CountedLanCompany> lan;
    if (state.range(1) != 0)
        lan.emplace();
    double loadSeconds = 0;
    double bareSeconds = 0;
    qint64 bareBytes = 0;
    for (auto _ : state) {
        const std::optional<double> load = firstLoadSeconds();
        if (!load) {
            state.SkipWithError("the counter's first load failed or never ended");
            return;
        }
        state.SetIterationTime(*load);
        loadSeconds += *load;
        const auto bareStart = std::chrono::steady_clock::now();
        bareBytes = bare.read();
        bareSeconds += secondsSince(bareStart);
    }
    state.counters["bare_ms"] = 1000 * bareSeconds / static_cast<double>(state.iterations());
    state.counters["ratio"] = loadSeconds / bareSeconds;
    state.counters["data_kb"] = static_cast<double>(bareBytes) / 1024;
    if (lan) {
        const CountedLanCompany::Traffic traffic = lan->trafficOf([] { firstLoadSeconds(); });
        state.counters["lan_kb"] =
            static_cast<double>(traffic.toPrincipal + traffic.toRegister) / 1024;
        state.counters["requests"] = static_cast<double>(traffic.requests);
    }
}

void loadArgs(benchmark::internal::Benchmark* bench) {
    bench->ArgNames({"products", "lan"});
    for (const int products : kLoadSizes)
        for (const int lan : {0, 1})
            bench->Args({products, lan});
    bench->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_ScanToCartLine)->Apply(scanArgs);
BENCHMARK(BM_PricedScanToCartLine)->Iterations(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LanPricedScanToCartLine)->Iterations(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LanScanToCartLine)->Apply(scanArgs);
BENCHMARK(BM_FirstLoad)->Apply(loadArgs);

}  // namespace

int main(int argc, char** argv) {
    BenchCompany company;
    QCoreApplication app(argc, argv);
    company.open();
    SizedCompanies companies(company.folder());
    gCompanies = &companies;
    openScanCompany();
    seedSerials(LocalDb::instance().database());
    seedPromotions();
    PosSettings::soundOn = false;
    PosSettings::stockMode = StockMode::warn;
    return BenchCompany::run(argc, argv);
}
