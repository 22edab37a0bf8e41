// The selling screen on a 100,000-product company: one scan from the code to
// the line in the cart (product, presentation, serial, a miss), with carts of
// 1 and 100 lines, and the screen's full load; on the company file and as a
// LAN register over loopback. Each scan is timed on its own; p95_ms is the
// 95th percentile of those times. The priced runs add 200 promotions (20 of
// them combos) to the cache and scan into a 50-line cart that forms combos.
#include "bench_catalogue.h"
#include "bench_company.h"
#include "bench_promotions.h"
#include "data/catalogue/product_repository.h"
#include "data/catalogue/promotion_repository.h"
#include "data/catalogue/promotions.h"
#include "data/catalogue/serial_repository.h"
#include "data/models/product_unit.h"
#include "data/settings/pos_settings.h"
#include "db/app_exec.h"
#include "selling/selling_session.h"
#include "silent_pos_prompts.h"
#include "support/lan_company.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kProducts = 100'000;
constexpr int kSerialProduct = 99'999;  // index of the product sold by serial
constexpr int kSerials = 2'000;
constexpr int kPricedLines = 50;

QString unitCodeOf(int i) {
    return QStringLiteral("CJ%1").arg(i, 8, 10, QLatin1Char('0'));
}
QString serialOf(int n) {
    return QStringLiteral("35693803%1").arg(n, 7, 10, QLatin1Char('0'));
}


void seed(AppDb& db) {
    BenchCatalogue::seed(db, kProducts);
    db.transaction([](AppExec& exec) {
        auto units = exec.batch();
        for (int i = 0; i < kProducts; i += 5) {
            ProductUnit u;
            u.productId = i + 1;
            u.name = QStringLiteral("Caja");
            u.code = unitCodeOf(i);
            u.factor = 12;
            units->insert(QStringLiteral("product_units"), u.toMap());
        }
        units->commit(true);
    });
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
            return unitCodeOf(((n * 7919) % (kProducts / 5)) * 5);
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
void BM_ScanToCartLine(benchmark::State& state) {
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
void BM_PricedScanToCartLine(benchmark::State& state) {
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

void BM_LanPricedScanToCartLine(benchmark::State& state) {
    LanCompany lan;
    BM_PricedScanToCartLine(state);
}

void scanArgs(benchmark::internal::Benchmark* bench) {
    bench->ArgNames({"scan", "lines"});
    for (const Scan scan : {Scan::product, Scan::presentation, Scan::serial, Scan::miss})
        for (const int lines : {1, 100})
            bench->Args({static_cast<int>(scan), lines});
    bench->Iterations(300)->Unit(benchmark::kMillisecond);
}

void BM_Load(benchmark::State& state) {
    SilentPrompts prompts;
    SellingSession session(prompts);
    for (auto _ : state)
        session.load();
}

// The same on a register: the company served by a LAN server on loopback.
void BM_LanScanToCartLine(benchmark::State& state) {
    LanCompany lan;
    BM_ScanToCartLine(state);
}

void BM_LanLoad(benchmark::State& state) {
    LanCompany lan;
    BM_Load(state);
}

BENCHMARK(BM_ScanToCartLine)->Apply(scanArgs);
BENCHMARK(BM_PricedScanToCartLine)->Iterations(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LanPricedScanToCartLine)->Iterations(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Load)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LanScanToCartLine)->Apply(scanArgs);
BENCHMARK(BM_LanLoad)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    BenchCompany company;
    QCoreApplication app(argc, argv);
    seed(company.open());
    seedPromotions();
    PosSettings::soundOn = false;
    PosSettings::stockMode = StockMode::warn;
    return BenchCompany::run(argc, argv);
}
