// The activity log on 1,000,000 entries over two years (13 kinds, one of them
// rare, 8 users): the page's reads for the last 7 days, today, one day a year
// back, a rare kind, one user, a rare and a common search, the user names,
// the purge of 100,000 old entries, and on the page a typed search from the
// keystroke to the painted list (its 250 ms typing pause included); on the
// company file and as a LAN register over loopback, the reads beside sqlite3
// alone. Before the runs the query plan of each read goes to the standard error.
#include "bare_statement.h"
#include "bench_company.h"
#include "core/clock.h"
#include "core/date_time_text.h"
#include "data/company/activity_repository.h"
#include "process_events_until.h"
#include "support/lan_company.h"
#include "support/recording_exec.h"
#include "ui/activity/activity_page.h"
#include "ui/shared/inputs/app_search_field.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>

namespace {

constexpr int kEntries = 1'000'000;
constexpr int kPurged = 100'000;
// The span is 63,072,000 seconds, room for a million steps of 63 seconds (63,000,000), so no
// seeded entry lands in the future.
constexpr qint64 kTwoYears = 2LL * 365 * 24 * 60 * 60;

// One entry every 63 seconds up to now; "backup" is the rare kind (1 in 100).
void seed(AppDb& db) {
    const QString start = DateTimeText::isoLocal(Clock::now().addSecs(-kTwoYears));
    // SQLite counts x from 1 to the first bound number itself, so a million rows need one
    // statement and no binding row by row. The kind comes from x % 100 and the user from x % 8:
    // for x = 777 that gives 77, a transfer, and 1, Luis, with the reference V-0000777. Where x %
    // 8 is 7 the name stays empty.
    db.execute(
        QStringLiteral(
            "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < ?) "
            "INSERT INTO activity_log (date, kind, description, reference, user_name) "
            "SELECT strftime('%Y-%m-%dT%H:%M:%f', ?, '+' || (x * 63) || ' seconds'), "
            "CASE WHEN x % 100 < 40 THEN 'sale' WHEN x % 100 < 45 THEN 'sale_void' "
            "WHEN x % 100 < 52 THEN 'purchase' WHEN x % 100 < 60 THEN 'product' "
            "WHEN x % 100 < 66 THEN 'price' WHEN x % 100 < 68 THEN 'stock' "
            "WHEN x % 100 < 76 THEN 'cash' WHEN x % 100 < 80 THEN 'transfer' "
            "WHEN x % 100 < 95 THEN 'session' WHEN x % 100 < 97 THEN 'customer' "
            "WHEN x % 100 < 98 THEN 'user' WHEN x % 100 < 99 THEN 'settings' ELSE 'backup' END, "
            "'Venta V-' || printf('%07d', x) || ' por L ' || (x % 900) || '.00', "
            "'V-' || printf('%07d', x), "
            "CASE x % 8 WHEN 0 THEN 'Ana' WHEN 1 THEN 'Luis' WHEN 2 THEN 'María' "
            "WHEN 3 THEN 'Carlos' WHEN 4 THEN 'Sofía' WHEN 5 THEN 'José' WHEN 6 THEN 'Elena' "
            "ELSE '' END FROM n"),
        {kEntries, start});
}

// The name ends up in the benchmark names and the plan headings. The read takes its repository as
// an argument so that the same call can run on the company or through a recorder.
struct Read {
    const char* name;
    std::function<QList<Activity>(const ActivityRepository&)> run;
};

// The list is static because the registered benchmarks keep references to its elements and run
// after registerAll has returned.
const QList<Read>& reads() {
    static const QList<Read> list = {
        {"week",
         [](const ActivityRepository& r) {
             return r.recent(Clock::today().addDays(-6), {}, {}, std::nullopt);
         }},
        {"today",
         [](const ActivityRepository& r) {
             return r.recent(Clock::today(), {}, {}, Clock::today());
         }},
        {"dayAYearBack",
         [](const ActivityRepository& r) {
             // A whole day in the middle of the log holds about 1,371 entries (86,400 / 63). It is
             // worked out once so that both ends agree.
             const QDate day = Clock::today().addDays(-360);
             return r.recent(day, {}, {}, day);
         }},
        {"rareKind",
         [](const ActivityRepository& r) {
             return r.recent(std::nullopt, QStringLiteral("backup"), {}, std::nullopt);
         }},
        {"oneUser",
         [](const ActivityRepository& r) {
             return r.recent(std::nullopt, {}, {}, std::nullopt, QStringLiteral("Carlos"));
         }},
        {"rareSearch",
         [](const ActivityRepository& r) {
             // The seven-digit padding makes this reference belong to a single entry, x = 777,
             // dated about 13.6 hours after the start of the log and so among its oldest.
             return r.recent(std::nullopt, {}, QStringLiteral("V-0000777"), std::nullopt);
         }},
        {"commonSearch",
         [](const ActivityRepository& r) {
             return r.recent(std::nullopt, {}, QStringLiteral("venta"), std::nullopt);
         }},
    };
    return list;
}

// Runs the read once for real through a recorder on the current database and returns the last
// statement it sent; a read that sends several is represented by that one.
RecordingExec::Read statementOf(const Read& read) {
    RecordingExec recording(LocalDb::instance().database());
    read.run(ActivityRepository(&recording));
    return recording.reads.last();
}

void recent(benchmark::State& state, const Read& read, bool lan) {
    std::optional<LanCompany> remote;
    // The register is connected before the timed loop and lives until the function ends, so the
    // repositories made inside the loop reach the company through it and the connection is not
    // timed.
    if (lan)
        remote.emplace();
    qsizetype rows = 0;
    for (auto _ : state)
        rows = read.run(ActivityRepository()).size();
    state.counters["rows"] = static_cast<double>(rows);
}

void bare(benchmark::State& state, const Read& read) {
    BareStatement statement(LocalDb::instance().filePath(), statementOf(read));
    qint64 rows = 0;
    for (auto _ : state)
        rows = statement.rows();
    state.counters["rows"] = static_cast<double>(rows);
}

void users(benchmark::State& state, bool lan) {
    std::optional<LanCompany> remote;
    if (lan)
        remote.emplace();
    qsizetype names = 0;
    for (auto _ : state)
        names = ActivityRepository().users().size();
    state.counters["rows"] = static_cast<double>(names);
}

// Each round first writes 100,000 entries older than a year (not timed).
void purge(benchmark::State& state, bool lan) {
    AppDb& db = LocalDb::instance().database();
    // Clears the seeded entries that are already too old, so that each timed purge has just the
    // 100,000 new ones to delete.
    ActivityRepository::purgeOld(db);
    const QString old = DateTimeText::isoLocal(Clock::now().addDays(-400));
    std::optional<LanCompany> remote;
    for (auto _ : state) {
        state.PauseTiming();
        // The register goes before the rows are written, so the insert runs straight on the
        // company file. The database is asked for again below because the one in use changes with
        // the register.
        remote.reset();
        LocalDb::instance().database().execute(
            QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE "
                           "x < ?) INSERT INTO activity_log (date, kind, description) "
                           "SELECT ?, 'sale', 'Vieja' FROM n"),
            {kPurged, old});
        if (lan)
            remote.emplace();
        state.ResumeTiming();
        ActivityRepository::purgeOld(LocalDb::instance().database());
    }
    state.counters["rows"] = kPurged;
}

// A rare and a common search in turn, each from the keystroke until the
// page has read it and painted its list.
void keystrokeToPaintedList(benchmark::State& state, bool lan) {
    std::optional<LanCompany> remote;
    if (lan)
        remote.emplace();
    QWidget host;
    host.resize(1366, 768);
    // The host owns the page and is declared after the register, so the page is destroyed while
    // the company can still be reached through it.
    auto* page = new ActivityPage(&host);
    page->resize(host.size());
    host.show();
    // The first load must be over before the loop, or the first round would time it too.
    processEventsUntil([page] { return !page->loading() && page->settled(); });
    const QStringList texts = {QStringLiteral("V-0000777"), QStringLiteral("venta")};
    int typed = 0;
    for (auto _ : state) {
        // The two texts alternate, so the field changes in every round. Ten rounds give five of
        // each, the reported time is their mean, and the row count at the end belongs to the
        // common search.
        page->searchField()->setText(texts.at(typed++ % texts.size()));
        processEventsUntil([page] { return page->settled(); });
        // Once the page has settled, one more pass over the events lets a pending paint happen
        // inside the timing.
        QApplication::processEvents();
    }
    state.counters["rows"] = page->shown();
}

void registerAll() {
    for (const Read& read : reads()) {
        const std::string name = read.name;
        benchmark::RegisterBenchmark(("Recent/" + name).c_str(), [&read](benchmark::State& s) {
            recent(s, read, false);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("LanRecent/" + name).c_str(), [&read](benchmark::State& s) {
            recent(s, read, true);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BareRecent/" + name).c_str(), [&read](benchmark::State& s) {
            bare(s, read);
        })->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("Users", [](benchmark::State& s) {
        users(s, false);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("LanUsers", [](benchmark::State& s) {
        users(s, true);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BareUsers", [](benchmark::State& s) {
        RecordingExec recording(LocalDb::instance().database());
        ActivityRepository(&recording).users();
        BareStatement statement(LocalDb::instance().filePath(), recording.reads.last());
        for (auto _ : s)
            benchmark::DoNotOptimize(statement.rows());
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("KeystrokeToPaintedList",
                                 [](benchmark::State& s) { keystrokeToPaintedList(s, false); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(10);
    benchmark::RegisterBenchmark("LanKeystrokeToPaintedList",
                                 [](benchmark::State& s) { keystrokeToPaintedList(s, true); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(10);
    // The purges are registered last, since benchmarks run in the order of registration and a
    // purge removes old entries that the searches above look for. The number of rounds is fixed
    // because each one first writes 100,000 rows.
    benchmark::RegisterBenchmark("Purge100k", [](benchmark::State& s) { purge(s, false); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark("LanPurge100k", [](benchmark::State& s) { purge(s, true); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
}

void printPlans() {
    const QString file = LocalDb::instance().filePath();
    for (const Read& read : reads())
        std::fprintf(stderr, "%s:\n%s\n", read.name,
                     qPrintable(BareStatement(file, statementOf(read)).plan()));
}

}  // namespace

int main(int argc, char** argv) {
    // Qt picks its platform plugin when the application object is made, so this has to come first;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    BenchCompany company;
    QApplication app(argc, argv);
    AppDb& db = company.open();
    seed(db);
    printPlans();
    registerAll();
    return BenchCompany::run(argc, argv);
}
