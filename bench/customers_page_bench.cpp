// The customers page on 20,000 customers and 200,000 sales of which 50,000 are
// on credit: from a new page to its list shown (customers, credit sales and
// business record read by a job off the UI thread), with the UI thread's
// longest pause meanwhile; and from a keystroke in its search to the list
// filtered (p95_ms), the customers held in memory. On the company file and as
// a LAN register over loopback, beside sqlite3 alone doing the page's reads.
#include "bare_reads.h"
#include "bench_company.h"
#include "bench_sales.h"
#include "core/app_paths.h"
#include "core/clock.h"
#include "data/company/local_db.h"
#include "process_events_until.h"
#include "silent_pos_prompts.h"
#include "sized_companies.h"
#include "support/lan_company.h"
#include "support/ui_heartbeat.h"
#include "ui/customers/customers_page.h"
#include "ui/shared/inputs/app_search_field.h"
#include "ui/shared/lists/app_data_list.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>
#include <vector>

namespace {

constexpr int kProducts = 100'000;
constexpr int kSales = 200'000;
constexpr int kCustomers = 20'000;
constexpr int kCreditEvery = 4;

// What the repositories ask, with their values written in.
constexpr const char* kCustomersRead = "SELECT * FROM customers ORDER BY is_default DESC, name";
constexpr const char* kCreditSales =
    "SELECT s.*, c.name AS registered_name, c.phone AS customer_phone, "
    "c.credit_days AS cust_days, "
    "(SELECT COALESCE(SUM(amount),0) FROM sale_charges WHERE sale_id = s.id) AS charges "
    "FROM sales s LEFT JOIN customers c ON c.id = s.customer_id "
    "WHERE s.status = 'credit' AND s.voided_at = '' ORDER BY s.date ASC";
constexpr const char* kBusiness = "SELECT * FROM business WHERE id = 1";

// 20,000 customers (one in five on a price list of its own, with an RTN and
// points) and every 4th sale on credit with 40 % paid, spread over them.
void seedCustomers(AppDb& db) {
    db.transaction([](AppExec& exec) {
        exec.execute(
            QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?1) "
                "INSERT INTO customers (name, company, phone, rtn, address, points, price_level, "
                "credit_days) "
                "SELECT printf('Cliente %05d', i), CASE WHEN i % 3 = 0 THEN printf('Empresa %d', "
                "i) ELSE '' END, printf('9%03d-%04d', i % 1000, i), "
                "CASE WHEN i % 5 = 0 THEN printf('0801%010d', i) ELSE '' END, 'Tegucigalpa', "
                "i % 50, CASE WHEN i % 5 = 0 THEN 2 ELSE 1 END, CASE i % 3 WHEN 0 THEN 0 "
                "WHEN 1 THEN 15 ELSE 30 END FROM n"),
            {kCustomers});
        exec.execute(
            QStringLiteral("UPDATE sales SET status = 'credit', paid = round(total * 0.4, 2), "
                           "customer_id = (SELECT MIN(id) FROM customers WHERE is_default = 0) + "
                           "id % ?1 WHERE id % ?2 = 0"),
            {kCustomers, kCreditEvery});
    });
}

double msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

struct Opened {
    double ms;
    std::chrono::milliseconds longestPause;
    qsizetype rows;
    std::vector<double> keystrokes;
    std::chrono::milliseconds typingPause;
};

// A new page until its list shows the customers; then each text typed into
// its search until the list is redrawn. None when the list never arrives.
std::optional<Opened> openPage(const QStringList& typed = {}) {
    const auto start = std::chrono::steady_clock::now();
    UiHeartbeat heartbeat;
    CustomersPage page;
    page.resize(1366, 768);
    page.show();
    if (!processEventsUntil([&page] { return !page.loading(); }) || page.list()->rows().isEmpty())
        return std::nullopt;
    Opened opened{msSince(start), heartbeat.longestHold(), page.list()->rows().size(), {}, {}};
    UiHeartbeat typing;
    for (const QString& text : typed) {
        const auto keyStart = std::chrono::steady_clock::now();
        page.search()->setText(text);
        QApplication::processEvents();
        opened.keystrokes.push_back(msSince(keyStart));
    }
    opened.typingPause = typing.longestHold();
    return opened;
}

void pageLoad(benchmark::State& state) {
    std::chrono::milliseconds longestPause{0};
    qsizetype rows = 0;
    for (auto _ : state) {
        const std::optional<Opened> opened = openPage();
        if (!opened) {
            state.SkipWithError("the customers never arrived");
            return;
        }
        state.SetIterationTime(opened->ms / 1000);
        longestPause = std::max(longestPause, opened->longestPause);
        rows = opened->rows;
    }
    state.counters["ui_pause_ms"] = static_cast<double>(longestPause.count());
    state.counters["rows"] = static_cast<double>(rows);
}

void keystrokeInSearch(benchmark::State& state) {
    const QStringList texts = {QStringLiteral("c"),         QStringLiteral("cl"),
                               QStringLiteral("cliente 1"), QStringLiteral("cliente 12"),
                               QStringLiteral("0801"),      QStringLiteral("9123"),
                               QStringLiteral("zz"),        QString()};
    std::vector<double> times;
    std::chrono::milliseconds longestPause{0};
    for (auto _ : state) {
        const std::optional<Opened> opened = openPage(texts);
        if (!opened) {
            state.SkipWithError("the customers never arrived");
            return;
        }
        times.insert(times.end(), opened->keystrokes.begin(), opened->keystrokes.end());
        longestPause = std::max(longestPause, opened->typingPause);
        state.SetIterationTime(opened->ms / 1000);
    }
    state.counters["p95_ms"] = percentile95(times);
    state.counters["ui_pause_ms"] = static_cast<double>(longestPause.count());
}

void BM_PageLoad(benchmark::State& state) {
    pageLoad(state);
}
void BM_LanPageLoad(benchmark::State& state) {
    LanCompany lan;
    pageLoad(state);
}
void BM_KeystrokeInSearch(benchmark::State& state) {
    keystrokeInSearch(state);
}
void BM_LanKeystrokeInSearch(benchmark::State& state) {
    LanCompany lan;
    keystrokeInSearch(state);
}
void BM_BarePageReads(benchmark::State& state) {
    measureBareReads(state, {kCustomersRead, kCreditSales, kBusiness});
}

BENCHMARK(BM_PageLoad)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LanPageLoad)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeystrokeInSearch)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LanKeystrokeInSearch)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BarePageReads)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    BenchCompany company;
    QApplication app(argc, argv);
    company.open();
    SizedCompanies(company.folder()).open(kProducts);
    AppPaths::useCompanyDb(LocalDb::instance().filePath());
    AppDb& db = LocalDb::instance().database();
    BenchSales::seed(db, kSales, kProducts, Clock::now().addSecs(-60));
    seedCustomers(db);
    return BenchCompany::run(argc, argv);
}
