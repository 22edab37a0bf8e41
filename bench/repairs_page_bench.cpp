// The repairs page on 20,000 repairs and 20,000 customers, on the company file
// and as a LAN register over loopback: from a new page to its sorted list
// (repairs and business record read by a job off the UI thread, the dates
// read once there), with the UI thread's longest pause; each keystroke of the
// search and each change of filter until the list is redrawn from memory
// (p95_ms); the sort of the loaded repairs alone; and the intake dialog from
// its opening to its customer list filled. Beside them sqlite3 alone doing
// the page's and the dialog's reads.
#include "bare_reads.h"
#include "bench_company.h"
#include "core/clock.h"
#include "data/company/database_task.h"
#include "data/company/local_db.h"
#include "data/sales/repair_repository.h"
#include "process_events_until.h"
#include "silent_pos_prompts.h"
#include "support/lan_company.h"
#include "support/ui_heartbeat.h"
#include "ui/repairs/new_repair_dialog.h"
#include "ui/repairs/repair_list_entry.h"
#include "ui/repairs/repairs_page.h"
#include "ui/shared/inputs/app_search_field.h"
#include "ui/shared/lists/app_data_list.h"

#include <QApplication>
#include <QComboBox>

#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>
#include <vector>

namespace {

// Repair i copies the name and phone seeded for customer i, so the repairs keep matching customers
// only while this count does not exceed kCustomers.
constexpr int kRepairs = 20'000;
constexpr int kCustomers = 20'000;

// These texts go to sqlite3 exactly as written. Nothing ties them to the program's own queries, so
// a change there must be repeated here for the comparison to hold.
constexpr const char* kRepairsRead = "SELECT * FROM repairs ORDER BY received_at DESC, id DESC";
constexpr const char* kBusiness = "SELECT * FROM business WHERE id = 1";
constexpr const char* kCustomersRead = "SELECT * FROM customers ORDER BY is_default DESC, name";

// Customers with phones, and repairs received one every 20 minutes back from
// now over all seven statuses: promised days, warranties, quotes and labour.
void seed(AppDb& db) {
    // One transaction around both inserts, so the 40,000 rows are not committed one by one.
    db.transaction([](AppExec& exec) {
        // The recursive n counts from 1 to the bound ?1 and yields one customer per number. %04d
        // is a minimum width: customer 123 gets 9123-0123, while 12345 gets 9345-12345 with five
        // closing digits.
        exec.execute(
            QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?1) "
                "INSERT INTO customers (name, phone, address) "
                "SELECT printf('Cliente %05d', i), printf('9%03d-%04d', i % 1000, i), "
                "'Tegucigalpa' FROM n"),
            {kCustomers});
        // The remainders of i spread the cases. Repair 4 is a delivered Samsung quoted at 1000
        // with labour 600, received 80 minutes ago, handed over 40 minutes ago and under warranty
        // until 30 days after that. Delivery is i * 10 minutes back and receipt i * 20, so no
        // repair leaves before it arrives. Promised days exist for multiples of 3 and run from 10
        // days ahead (i = 60) to 9 days past (i = 39). Warranties are both running and expired,
        // since 30 days is 43,200 minutes, reached at i = 4320.
        exec.execute(
            QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?1) "
                "INSERT INTO repairs (reference, received_at, customer_id, customer_name, "
                "customer_phone, device, brand, model, serial, reported_fault, received_state, "
                "unlock_code, quoted, labor, status, promised_at, delivered_at, warranty_days, "
                "warranty_until) "
                "SELECT printf('REP-%05d', i), "
                "strftime('%Y-%m-%dT%H:%M:%S.000', 'now', 'localtime', printf('-%d minutes', "
                "i * 20)), i, printf('Cliente %05d', i), printf('9%03d-%04d', i % 1000, i), "
                "'Celular', CASE i % 4 WHEN 0 THEN 'Samsung' WHEN 1 THEN 'Apple' WHEN 2 THEN "
                "'Xiaomi' ELSE 'Motorola' END, printf('Modelo %d', i % 90), "
                "printf('35%013d', i), 'No carga y se apaga solo', 'Pantalla rayada', '1234', "
                "(i % 5) * 250, CASE WHEN i % 7 = 4 THEN 600 ELSE 0 END, "
                "CASE i % 7 WHEN 0 THEN 'received' WHEN 1 THEN 'diagnosed' WHEN 2 THEN "
                "'repairing' WHEN 3 THEN 'ready' WHEN 4 THEN 'delivered' WHEN 5 THEN "
                "'unrepaired' ELSE 'unclaimed' END, "
                "CASE WHEN i % 3 = 0 THEN strftime('%Y-%m-%dT00:00:00.000', 'now', 'localtime', "
                "printf('%d days', 10 - i % 20)) ELSE '' END, "
                "CASE WHEN i % 7 >= 4 THEN strftime('%Y-%m-%dT%H:%M:%S.000', 'now', "
                "'localtime', printf('-%d minutes', i * 10)) ELSE '' END, "
                "CASE WHEN i % 7 = 4 THEN 30 ELSE 0 END, "
                "CASE WHEN i % 7 = 4 THEN strftime('%Y-%m-%dT%H:%M:%S.000', 'now', "
                "'localtime', printf('-%d minutes', i * 10), '+30 days') ELSE '' END FROM n"),
            {kRepairs});
    });
}

// Read from the steady clock, so a change of the system time cannot distort a measurement.
double msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// Load and steps are kept apart: ms, longestPause and rows describe the opening, while steps holds
// one time in milliseconds per text and then per filter, with stepsPause the longest pause among
// them.
struct Opened {
    double ms;
    std::chrono::milliseconds longestPause;
    qsizetype rows;
    std::vector<double> steps;
    std::chrono::milliseconds stepsPause;
};

// A new page until its list shows; then each text typed into its search
// and each filter chosen, until the list is redrawn.
std::optional<Opened> openPage(const QStringList& typed = {}, const QStringList& filters = {}) {
    // Taken before the page is constructed, so building and showing it count as part of the load.
    const auto start = std::chrono::steady_clock::now();
    UiHeartbeat heartbeat;
    RepairsPage page;
    page.resize(1366, 768);
    page.show();
    // The company is seeded, so an empty list counts as a failed load just like a wait that runs
    // out; callers must check the optional.
    if (!processEventsUntil([&page] { return !page.loading(); }) || page.entries().isEmpty())
        return std::nullopt;
    // Braced initialisers are evaluated left to right, so the time is taken before the pause and
    // the rows are read.
    Opened opened{msSince(start), heartbeat.longestHold(), page.list()->rows().size(), {}, {}};
    // A second heartbeat, so that a pause during the load is not reported as one of typing or
    // filtering.
    UiHeartbeat stepping;
    for (const QString& text : typed) {
        const auto stepStart = std::chrono::steady_clock::now();
        page.searchField()->setText(text);
        // Runs the events already queued, which puts a deferred repaint inside the step's time.
        QApplication::processEvents();
        opened.steps.push_back(msSince(stepStart));
    }
    // Filters apply on top of whatever text the last step left in the search.
    for (const QString& filter : filters) {
        const auto stepStart = std::chrono::steady_clock::now();
        page.setFilter(filter);
        QApplication::processEvents();
        opened.steps.push_back(msSince(stepStart));
    }
    opened.stepsPause = stepping.longestHold();
    return opened;
}

void pageLoad(benchmark::State& state) {
    std::chrono::milliseconds longestPause{0};
    qsizetype rows = 0;
    for (auto _ : state) {
        const std::optional<Opened> opened = openPage();
        if (!opened) {
            state.SkipWithError("the repairs never arrived");
            return;
        }
        // The library expects seconds. The time was fixed inside openPage, so the later
        // destruction of the page is not counted.
        state.SetIterationTime(opened->ms / 1000);
        longestPause = std::max(longestPause, opened->longestPause);
        rows = opened->rows;
    }
    state.counters["ui_pause_ms"] = static_cast<double>(longestPause.count());
    state.counters["open_rows"] = static_cast<double>(rows);
}

void keystrokesAndFilters(benchmark::State& state) {
    // "rep-0001" begins ten references but for case, REP-00010 to REP-00019, and no seeded value
    // contains "zz". The empty text must stay last: it clears the search, so the filters work on
    // the whole list.
    const QStringList texts = {QStringLiteral("s"),          QStringLiteral("sa"),
                               QStringLiteral("samsung"),    QStringLiteral("rep-0001"),
                               QStringLiteral("cliente 12"), QStringLiteral("9123"),
                               QStringLiteral("zz"),         QString()};
    const QStringList filters = {RepairListEntry::kReady, RepairListEntry::kDelivered,
                                 RepairListEntry::kWarranty, RepairListEntry::kOpen};
    std::vector<double> times;
    std::chrono::milliseconds longestPause{0};
    for (auto _ : state) {
        const std::optional<Opened> opened = openPage(texts, filters);
        if (!opened) {
            state.SkipWithError("the repairs never arrived");
            return;
        }
        // Twelve steps per iteration, eight texts and four filters, pooled so that the percentile
        // covers them all.
        times.insert(times.end(), opened->steps.begin(), opened->steps.end());
        longestPause = std::max(longestPause, opened->stepsPause);
        // The iteration's time is the page's load, not its steps; those show only in p95_ms.
        state.SetIterationTime(opened->ms / 1000);
    }
    state.counters["p95_ms"] = percentile95(times);
    state.counters["ui_pause_ms"] = static_cast<double>(longestPause.count());
}

// From the dialog's creation until its customer list is filled.
void intakeDialog(benchmark::State& state) {
    std::chrono::milliseconds longestPause{0};
    int customers = 0;
    for (auto _ : state) {
        UiHeartbeat heartbeat;
        const auto start = std::chrono::steady_clock::now();
        NewRepairDialog dialog;
        dialog.resize(720, 700);
        dialog.show();
        if (!processEventsUntil(
                [&dialog] { return !dialog.jobs().busy() && dialog.customerBox()->count() > 1; })) {
            state.SkipWithError("the customers never arrived");
            return;
        }
        state.SetIterationTime(msSince(start) / 1000);
        longestPause = std::max(longestPause, heartbeat.longestHold());
        customers = dialog.customerBox()->count() - 1;
    }
    state.counters["customers"] = customers;
    state.counters["ui_pause_ms"] = static_cast<double>(longestPause.count());
}

void BM_PageLoad(benchmark::State& state) {
    pageLoad(state);
}
void BM_LanPageLoad(benchmark::State& state) {
    // Lives until the function returns, so every iteration runs against the register, while
    // setting it up stays outside the measured times.
    LanCompany lan;
    pageLoad(state);
}
void BM_KeystrokeAndFilter(benchmark::State& state) {
    keystrokesAndFilters(state);
}
void BM_LanKeystrokeAndFilter(benchmark::State& state) {
    LanCompany lan;
    keystrokesAndFilters(state);
}
void BM_SortLoadedRepairs(benchmark::State& state) {
    // Read once before the loop, and with one fixed now, so that each iteration sorts the same
    // input and no database time is included.
    const QList<Repair> repairs = RepairRepository().all();
    const QDateTime now = Clock::now();
    for (auto _ : state)
        benchmark::DoNotOptimize(RepairListEntry::sorted(repairs, now));
    state.counters["repairs"] = static_cast<double>(repairs.size());
}
void BM_IntakeDialog(benchmark::State& state) {
    intakeDialog(state);
}
void BM_LanIntakeDialog(benchmark::State& state) {
    LanCompany lan;
    intakeDialog(state);
}
void BM_BarePageReads(benchmark::State& state) {
    measureBareReads(state, {kRepairsRead, kBusiness});
}
void BM_BareDialogReads(benchmark::State& state) {
    measureBareReads(state, {kCustomersRead});
}

// Manual time makes the library report what SetIterationTime was given, leaving out teardown.
BENCHMARK(BM_PageLoad)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LanPageLoad)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeystrokeAndFilter)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LanKeystrokeAndFilter)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);
// No manual time here, since the body sets none: the library times the loop and picks the number
// of iterations itself.
BENCHMARK(BM_SortLoadedRepairs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IntakeDialog)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LanIntakeDialog)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BarePageReads)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareDialogReads)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Must come before QApplication is constructed, which is when Qt chooses its platform; no
    // display is then needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    BenchCompany company;
    QApplication app(argc, argv);
    // Seeded once before any benchmark runs; all of them share these rows.
    seed(company.open());
    return BenchCompany::run(argc, argv);
}
