// A whole demo load (`DemoDataService::seed`) of the supermarket (199
// products) and the restaurant into the open company, and of the supermarket
// as a LAN register over loopback. Beside the time, each run counts the
// transactions of one load and the longest of them: the longest stretch the
// load holds the company's write lock at once, during which every register
// waits.
#include "bench_company.h"
#include "core/clock.h"
#include "data/demo/demo_data_service.h"
#include "support/lan_company.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

// Passes every call on to the load's own connection and times each
// transaction it runs.
class TimedTransactions : public AppDb {
public:
    explicit TimedTransactions(std::unique_ptr<AppDb> inner) : inner_(std::move(inner)) {}

    int transactions = 0;
    qint64 longestNs = 0;

    Rows query(const QString& table, const QueryOptions& options) override {
        return inner_->query(table, options);
    }
    Rows rawQuery(const QString& sql, const QVariantList& args) override {
        return inner_->rawQuery(sql, args);
    }
    void eachRow(const QString& sql, const QVariantList& args, const RowSink& onRow) override {
        inner_->eachRow(sql, args, onRow);
    }
    qint64 insert(const QString& table, const Row& values, const QString& nullColumnHack,
                  std::optional<ConflictRule> conflict) override {
        return inner_->insert(table, values, nullColumnHack, conflict);
    }
    qint64 update(const QString& table, const Row& values, const QString& where,
                  const QVariantList& whereArgs, std::optional<ConflictRule> conflict) override {
        return inner_->update(table, values, where, whereArgs, conflict);
    }
    qint64 remove(const QString& table, const QString& where,
                  const QVariantList& whereArgs) override {
        return inner_->remove(table, where, whereArgs);
    }
    void execute(const QString& sql, const QVariantList& args) override {
        inner_->execute(sql, args);
    }
    qint64 rawInsert(const QString& sql, const QVariantList& args) override {
        return inner_->rawInsert(sql, args);
    }
    qint64 rawUpdate(const QString& sql, const QVariantList& args) override {
        return inner_->rawUpdate(sql, args);
    }
    qint64 rawDelete(const QString& sql, const QVariantList& args) override {
        return inner_->rawDelete(sql, args);
    }
    std::unique_ptr<AppBatch> batch() override { return inner_->batch(); }
    void afterCommit(std::function<void()> work) override { inner_->afterCommit(std::move(work)); }
    void close() override { inner_->close(); }
    std::unique_ptr<AppDb> openSibling() const override { return inner_->openSibling(); }

protected:
    void runTransaction(const std::function<void(AppExec&)>& action) override {
        QElapsedTimer held;
        held.start();
        inner_->transaction([&action](AppExec& exec) { action(exec); });
        ++transactions;
        longestNs = std::max(longestNs, held.nsecsElapsed());
    }

private:
    std::unique_ptr<AppDb> inner_;
};

void seedSample(benchmark::State& state, const char* key) {
    const DemoRubro& rubro = *DemoRubro::byKey(QLatin1String(key));
    int transactions = 0;
    qint64 longestNs = 0;
    int sales = 0;
    for (auto _ : state) {
        // A fresh service each time, so every run makes the first load's draws.
        DemoDataService service;
        TimedTransactions own(LocalDb::instance().database().openSibling());
        sales = service.seed(own, rubro, {Clock::now(), {}, {}}).sales;
        own.close();
        transactions = own.transactions;
        longestNs = std::max(longestNs, own.longestNs);
    }
    state.counters["transactions"] = transactions;
    state.counters["longest_tx_ms"] = static_cast<double>(longestNs) / 1e6;
    state.counters["sales"] = sales;
}

void BM_SeedSuper(benchmark::State& state) {
    seedSample(state, "super");
}
void BM_SeedRestaurante(benchmark::State& state) {
    seedSample(state, "restaurante");
}
void BM_LanSeedSuper(benchmark::State& state) {
    LanCompany lan;
    seedSample(state, "super");
}

BENCHMARK(BM_SeedSuper)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_SeedRestaurante)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_LanSeedSuper)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    BenchCompany company;
    QCoreApplication app(argc, argv);
    company.open();
    return BenchCompany::run(argc, argv);
}
