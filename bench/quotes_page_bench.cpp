// The quotes page on a company of 100,000 products, 20,000 customers and
// 50,000 quotes, on the company file and as a LAN register over loopback:
// the page's load (customers and quotes read on a worker) from its creation
// until its recent quotes show, and the quote picker over the whole
// catalogue from the tap until it shows, then one keystroke in its search.
// `ui_pause_ms` is the UI thread's longest hold meanwhile. Beside them the
// same reads through sqlite3 alone.
#include "bare_reads.h"
#include "bench_customers.h"
#include "data/company/database_task.h"
#include "data/company/local_db.h"
#include "db/app_exec.h"
#include "page_bench_main.h"
#include "process_events_until.h"
#include "sized_companies.h"
#include "support/lan_company.h"
#include "support/ui_heartbeat.h"
#include "ui/quotes/quote_editor.h"
#include "ui/quotes/quote_recent_card.h"
#include "ui/quotes/quotes_page.h"
#include "ui/shared/dialogs/multi_item_picker.h"
#include "ui/shared/inputs/app_search_field.h"

#include <QApplication>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

namespace {

using SteadyClock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int kProducts = 100'000;
constexpr int kCustomers = 20'000;
constexpr int kQuotes = 50'000;

// Fractional milliseconds since `start`; callers divide by 1000 where Google Benchmark wants
// seconds.
double msSince(SteadyClock::time_point start) {
    return std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count();
}

// Null until `runPageBenchmarks`, which `main` hands it to, has filled it. `openCompany`
// dereferences it unchecked, so no benchmark body may run before that.
std::unique_ptr<SizedCompanies> sized;

// The catalogue company with the customers and quotes added once per run.
void openCompany() {
    sized->open(kProducts);
    AppDb& db = LocalDb::instance().database();
    // Google Benchmark may call one benchmark function several times, and each one here starts
    // with `openCompany`. This count lets later calls return before the inserts, which would
    // otherwise add the rows again.
    const qint64 quotes = db.rawQuery(QStringLiteral("SELECT COUNT(*) AS n FROM quotes"))
                              .first()
                              .value("n")
                              .toLongLong();
    if (quotes >= kQuotes)
        return;
    addBenchCustomers(db, kCustomers);
    // The recursive query counts from 1 to `kQuotes` inside SQLite, so one statement writes all
    // the rows. Every third quote is converted and every second one has an expiry date: quote 6 is
    // converted and valid until 2026-03-20, quote 1 is open with an empty date.
    db.execute(
        QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
            "INSERT INTO quotes (reference, date, customer_name, total, status, valid_until) "
            "SELECT printf('COT-260305-%05d', i), '2026-03-05T10:00:00.000', 'Cliente ' || i, "
            "250, CASE WHEN i % 3 = 0 THEN 'converted' ELSE 'open' END, "
            "CASE WHEN i % 2 = 0 THEN '2026-03-20' ELSE '' END FROM n"),
        {kQuotes});
    // One line per quote, spread over products 1 to 1000: quote 2500 gets product 501, quote 1000
    // gets product 1. The inner join leaves a quote without a line if its product id is missing.
    // The line's 250 matches the quote's total.
    db.execute(QStringLiteral(
        "INSERT INTO quote_items (quote_id, product_id, code, name, qty, price, total) "
        "SELECT q.id, p.id, p.code, p.name, 1, 250, 250 FROM quotes q "
        "JOIN products p ON p.id = 1 + (q.id % 1000)"));
}

// Each iteration builds a new page, since the load begins with its creation. The host is shown
// before the clock starts, which keeps its window out of the measured time, and it deletes the
// page as its child when the iteration ends.
void BM_PageLoad(benchmark::State& state) {
    double longestPause = 0;
    for (auto _ : state) {
        UiHeartbeat heartbeat;
        QWidget host;
        host.resize(1366, 768);
        host.show();
        const auto start = SteadyClock::now();
        auto* page = new QuotesPage(&host);
        page->resize(host.size());
        page->show();
        // Both conditions are needed: the end of loading alone does not prove that the card has
        // its quotes. An empty quotes table would never satisfy this, so the seeding must come
        // first.
        if (!processEventsUntil([page] {
                return !page->loading() && !page->recentCard()->references().isEmpty();
            })) {
            state.SkipWithError("the page never loaded");
            return;
        }
        state.SetIterationTime(msSince(start) / 1000);
        longestPause = std::max(longestPause, static_cast<double>(heartbeat.longestHold().count()));
    }
    state.counters["ui_pause_ms"] = longestPause;
}

// Finds the picker among the application's windows, because `addItems` is called here without
// getting one back. Hidden pickers are passed over, and null means that none shows yet.
MultiItemPicker* shownPicker() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* picker = qobject_cast<MultiItemPicker*>(widget); picker && picker->isVisible())
            return picker;
    return nullptr;
}

// From the tap on "Agregar productos" until the picker shows; then one
// letter typed into its search, timed on its own.
void BM_OpenPicker(benchmark::State& state) {
    QWidget host;
    host.resize(1366, 768);
    auto* page = new QuotesPage(&host);
    page->resize(host.size());
    host.show();
    // The page's own load is waited for here, so it does not compete with the picker's read in the
    // first iteration.
    processEventsUntil([page] { return !page->loading(); });
    double longestPause = 0;
    double keystroke = 0;
    for (auto _ : state) {
        UiHeartbeat heartbeat;
        bool done = false;
        const auto start = SteadyClock::now();
        QTimer watch;
        watch.setInterval(1);
        // Polls every millisecond from the event loop, and is connected before `addItems` so that
        // it also fires if that call runs a nested loop. The measured time can therefore be about
        // a millisecond late.
        QObject::connect(&watch, &QTimer::timeout, [&] {
            MultiItemPicker* picker = shownPicker();
            if (!picker)
                return;
            // Without this stop the next tick would find the same picker and start a second round
            // of typing.
            watch.stop();
            state.SetIterationTime(msSince(start) / 1000);
            // The wait lets the heartbeat beat again and count the picker's build in the pause.
            // `picker` is captured by value because the outer lambda has returned by then; as the
            // context object it also cancels the shot if it is destroyed first.
            QTimer::singleShot(12ms, picker, [&, picker] {
                const auto typed = SteadyClock::now();
                picker->search()->setText(QStringLiteral("a"));
                // Covers only what `setText` does before it returns. The wait that follows lets
                // the heartbeat see that hold too, so `ui_pause_ms` includes the keystroke while
                // the iteration time does not.
                keystroke = std::max(keystroke, msSince(typed));
                QTimer::singleShot(12ms, picker, [&, picker] {
                    longestPause = std::max(longestPause,
                                            static_cast<double>(heartbeat.longestHold().count()));
                    done = true;
                    picker->reject();
                });
            });
        });
        watch.start();
        page->editor()->addItems();
        // Waiting for the editor's jobs as well keeps the next iteration from tapping while this
        // one is still finishing.
        if (!processEventsUntil([&] { return done && !page->editor()->jobs().busy(); })) {
            state.SkipWithError("the picker never showed");
            return;
        }
    }
    // Both counters are the worst value over all iterations, not an average.
    state.counters["ui_pause_ms"] = longestPause;
    state.counters["keystroke_ms"] = keystroke;
}

void BM_LocalPageLoad(benchmark::State& state) {
    openCompany();
    BM_PageLoad(state);
}
// The LAN company starts after the seeding, which goes straight to the company file, and lasts
// until the benchmark returns.
void BM_LanPageLoad(benchmark::State& state) {
    openCompany();
    LanCompany lan;
    BM_PageLoad(state);
}
void BM_LocalOpenPicker(benchmark::State& state) {
    openCompany();
    BM_OpenPicker(state);
}
void BM_LanOpenPicker(benchmark::State& state) {
    openCompany();
    LanCompany lan;
    BM_OpenPicker(state);
}
void BM_BarePageReads(benchmark::State& state) {
    openCompany();
    measureBareReads(state, {"SELECT * FROM customers ORDER BY is_default DESC, name",
                             "SELECT * FROM quotes ORDER BY id DESC"});
}
void BM_BarePickerRead(benchmark::State& state) {
    openCompany();
    measureBareReads(state, {"SELECT * FROM products ORDER BY category, name, id"});
}

BENCHMARK(BM_LocalPageLoad)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LanPageLoad)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
// Without manual time or a fixed count, the library times the loop itself and chooses the
// iterations.
BENCHMARK(BM_BarePageReads)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LocalOpenPicker)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LanOpenPicker)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BarePickerRead)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return runPageBenchmarks(argc, argv, sized);
}
