// The bulk price change dialog on a 100,000-product company, on the company
// file and as a LAN register over loopback: "Ver qué va a pasar" for + 10 %
// on every product until the preview shows, and "Aplicar" on all of them
// until the dialog closes, pressed on the dialog's own buttons;
// `ui_pause_ms` is the UI thread's longest hold meanwhile. Beside them the
// same work through sqlite3 alone: the products read and the new values
// computed, and the new prices written in one transaction.
#include "bench_company.h"
#include "core/price_rule.h"
#include "data/company/local_db.h"
#include "process_events_until.h"
#include "sized_companies.h"
#include "support/lan_company.h"
#include "support/ui_heartbeat.h"
#include "ui/products/bulk_price_dialog.h"
#include "ui/products/bulk_price_preview.h"
#include "ui/shared/buttons/app_primary_button.h"

#include <QApplication>
#include <QPushButton>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

constexpr int kProducts = 100'000;
constexpr double kRaise = 10;

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The dialog with its defaults (+ 10 % on the sale price of every product),
// shown over a window of the till's size.
struct ShownDialog {
    ShownDialog() : dialog(&context, {}, {}) {
        context.resize(1366, 768);
        context.show();
        dialog.show();
        processEventsUntil([this] { return dialog.isVisible(); });
    }
    QWidget context;
    BulkPriceDialog dialog;
};

// Presses "Ver qué va a pasar" and waits until the preview is on screen.
bool previewShown(BulkPriceDialog& dialog) {
    dialog.previewButton()->click();
    return processEventsUntil([&dialog] { return dialog.previewTable() != nullptr; });
}

void calculateInDialog(benchmark::State& state) {
    ShownDialog shown;
    double longestPause = 0;
    qsizetype rows = 0;
    for (auto _ : state) {
        UiHeartbeat heartbeat;
        const auto start = Clock::now();
        if (!previewShown(shown.dialog)) {
            state.SkipWithError("the preview never showed");
            return;
        }
        state.SetIterationTime(msSince(start) / 1000);
        longestPause = std::max(longestPause, static_cast<double>(heartbeat.longestHold().count()));
        rows = shown.dialog.rows().size();
        shown.dialog.previewTable()->editButton()->click();
    }
    state.counters["products"] = static_cast<double>(rows);
    state.counters["ui_pause_ms"] = longestPause;
}

// Each iteration previews in a new dialog (not timed), then presses
// "Aplicar" and waits until the dialog closes with the change written.
void applyInDialog(benchmark::State& state) {
    double longestPause = 0;
    int changed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ShownDialog shown;
        if (!previewShown(shown.dialog)) {
            state.SkipWithError("the preview never showed");
            return;
        }
        UiHeartbeat heartbeat;
        const auto start = Clock::now();
        shown.dialog.actionButton()->click();
        if (!processEventsUntil([&shown] { return !shown.dialog.isVisible(); })) {
            state.SkipWithError("the change was never applied");
            return;
        }
        state.SetIterationTime(msSince(start) / 1000);
        longestPause = std::max(longestPause, static_cast<double>(heartbeat.longestHold().count()));
        changed = shown.dialog.changedCount();
        state.ResumeTiming();
    }
    state.counters["products"] = changed;
    state.counters["ui_pause_ms"] = longestPause;
}

// The company file through sqlite3 alone, doing what preview and apply do.
class BareBulkChange {
public:
    struct Change {
        sqlite3_int64 id;
        double after;
    };

    explicit BareBulkChange(const QString& file) {
        check(sqlite3_open_v2(file.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE, nullptr));
        check(sqlite3_prepare_v2(db_,
                                 "SELECT id, code, name, price, cost FROM products "
                                 "WHERE type = 'product' ORDER BY name",
                                 -1, &read_, nullptr));
        check(sqlite3_prepare_v2(db_, "UPDATE products SET price = ? WHERE id = ?", -1, &write_,
                                 nullptr));
    }
    ~BareBulkChange() {
        sqlite3_finalize(read_);
        sqlite3_finalize(write_);
        sqlite3_close_v2(db_);
    }
    BareBulkChange(const BareBulkChange&) = delete;
    BareBulkChange& operator=(const BareBulkChange&) = delete;

    std::vector<Change> preview() {
        std::vector<Change> changes;
        while (sqlite3_step(read_) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_text(read_, 1));
            benchmark::DoNotOptimize(sqlite3_column_text(read_, 2));
            const auto after = PriceRule::next(PriceMode::increasePercent, PriceRounding::none,
                                               sqlite3_column_double(read_, 3),
                                               sqlite3_column_double(read_, 4), kRaise);
            if (after)
                changes.push_back({sqlite3_column_int64(read_, 0), *after});
        }
        sqlite3_reset(read_);
        return changes;
    }

    // By id, as the service writes them, so neighbouring rows share pages.
    void apply(std::vector<Change> changes) {
        std::sort(changes.begin(), changes.end(),
                  [](const Change& a, const Change& b) { return a.id < b.id; });
        check(sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr));
        for (const Change& change : changes) {
            sqlite3_bind_double(write_, 1, change.after);
            sqlite3_bind_int64(write_, 2, change.id);
            if (sqlite3_step(write_) != SQLITE_DONE)
                throw std::runtime_error(sqlite3_errmsg(db_));
            sqlite3_reset(write_);
        }
        check(sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr));
    }

private:
    void check(int result) const {
        if (result != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
    }

    sqlite3* db_ = nullptr;
    sqlite3_stmt* read_ = nullptr;
    sqlite3_stmt* write_ = nullptr;
};

void BM_DialogCalculate(benchmark::State& state) {
    calculateInDialog(state);
}
void BM_LanDialogCalculate(benchmark::State& state) {
    LanCompany lan;
    calculateInDialog(state);
}
void BM_DialogApply(benchmark::State& state) {
    applyInDialog(state);
}
void BM_LanDialogApply(benchmark::State& state) {
    LanCompany lan;
    applyInDialog(state);
}
void BM_BareSqlitePreview(benchmark::State& state) {
    BareBulkChange bare(LocalDb::instance().filePath());
    size_t listed = 0;
    for (auto _ : state)
        listed = bare.preview().size();
    state.counters["products"] = static_cast<double>(listed);
}
void BM_BareSqliteApply(benchmark::State& state) {
    BareBulkChange bare(LocalDb::instance().filePath());
    const std::vector<BareBulkChange::Change> changes = bare.preview();
    for (auto _ : state)
        bare.apply(changes);
    state.counters["products"] = static_cast<double>(changes.size());
}

BENCHMARK(BM_DialogCalculate)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LanDialogCalculate)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DialogApply)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LanDialogApply)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSqlitePreview)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSqliteApply)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    BenchCompany company;
    QApplication app(argc, argv);
    company.open();
    SizedCompanies(company.folder()).open(kProducts);
    return BenchCompany::run(argc, argv);
}
