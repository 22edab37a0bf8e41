// The product picker on a 100,000-product company, as the product form's
// combo parts use it: from one keystroke in its search box, which asks the
// catalogue for the first 40 matches (case and accents ignored, no combo and
// not the item itself), to its rows filled; the cashier's letters typed and corrected (p95_ms).
// Beside it, in the same iteration, the same query on a bare sqlite3 connection with the same
// search function (bare_ms, ratio of the summed times). On the company file and as a LAN register
// over loopback.
#include "bench_catalogue.h"
#include "bench_company.h"
#include "cashier_keystrokes.h"
#include "core/search_text.h"
#include "data/catalogue/product_text_index.h"
#include "data/company/local_db.h"
#include "db/search_has_function.h"
#include "silent_pos_prompts.h"
#include "support/lan_company.h"
#include "ui/shared/dialogs/picker_product.h"
#include "ui/shared/dialogs/product_picker_dialog.h"
#include "ui/shared/inputs/app_search_field.h"

#include <QApplication>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <stdexcept>
#include <vector>

namespace {

constexpr int kProducts = 100'000;
constexpr int kLimit = 40;
const QString kComboCode = QStringLiteral("COMBO-1");

double msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// The picker's query through sqlite3 alone: any term in any searched column.
class BareLookup {
public:
    explicit BareLookup(const QString& file) {
        if (sqlite3_open_v2(file.toUtf8().constData(), &db_, SQLITE_OPEN_READONLY, nullptr) !=
            SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
        registerSearchHas(db_);
    }
    ~BareLookup() { sqlite3_close_v2(db_); }
    BareLookup(const BareLookup&) = delete;
    BareLookup& operator=(const BareLookup&) = delete;

    int find(const QString& query) {
        const QStringList terms = ProductTextIndex::termsOf(query);
        QStringList tests;
        for (int i = 0; i < terms.size(); ++i)
            tests << QStringLiteral(
                         "search_has(name, ?%1) OR search_has(code, ?%1) OR "
                         "search_has(brand, ?%1) OR search_has(quick_code, ?%1) OR "
                         "search_has(location, ?%1)")
                         .arg(i + 1);
        const QString sql =
            QStringLiteral("SELECT * FROM products WHERE ") +
            (tests.isEmpty()
                 ? QString()
                 : u'(' + tests.join(QStringLiteral(" OR ")) + QStringLiteral(") AND ")) +
            QStringLiteral("type <> 'combo' AND code <> ?%1 ORDER BY category, name LIMIT %2")
                .arg(terms.size() + 1)
                .arg(kLimit);
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
        for (int i = 0; i < terms.size(); ++i) {
            const QByteArray term = SearchText::norm(terms.at(i)).toUtf8();
            sqlite3_bind_text(statement, i + 1, term.constData(), int(term.size()),
                              SQLITE_TRANSIENT);
        }
        const QByteArray except = kComboCode.toUtf8();
        sqlite3_bind_text(statement, int(terms.size()) + 1, except.constData(), int(except.size()),
                          SQLITE_TRANSIENT);
        int rows = 0;
        while (sqlite3_step(statement) == SQLITE_ROW)
            ++rows;
        sqlite3_finalize(statement);
        return rows;
    }

private:
    sqlite3* db_ = nullptr;
};

void keystrokeToMatches(benchmark::State& state) {
    QWidget host;
    host.resize(1366, 768);
    host.show();
    BareLookup bare(LocalDb::instance().filePath());
    ProductPickerDialog picker(
        &host, componentLookupFromRepository(kComboCode, kLimit), QStringLiteral("Precio"),
        [](const PickerProduct& p) { return p.price; }, true);
    picker.show();
    QApplication::processEvents();
    const QStringList texts = cashierKeystrokes();
    std::vector<double> times;
    double pickerMs = 0;
    double bareMs = 0;
    int n = 0;
    for (auto _ : state) {
        const QString text = texts.at(n++);
        const auto start = std::chrono::steady_clock::now();
        picker.search()->setText(text);
        QApplication::processEvents();
        times.push_back(msSince(start));
        pickerMs += times.back();
        const auto bareStart = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(bare.find(text));
        bareMs += msSince(bareStart);
    }
    state.counters["p95_ms"] = percentile95(times);
    state.counters["bare_ms"] = bareMs / static_cast<double>(state.iterations());
    state.counters["ratio"] = pickerMs / bareMs;
}

void BM_PickerKeystroke(benchmark::State& state) {
    keystrokeToMatches(state);
}

void BM_LanPickerKeystroke(benchmark::State& state) {
    LanCompany lan;
    keystrokeToMatches(state);
}

const auto kKeystrokes = static_cast<benchmark::IterationCount>(cashierKeystrokes().size());
BENCHMARK(BM_PickerKeystroke)->Iterations(kKeystrokes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LanPickerKeystroke)->Iterations(kKeystrokes)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    BenchCompany company;
    QApplication app(argc, argv);
    BenchCatalogue::seed(company.open(), kProducts);
    return BenchCompany::run(argc, argv);
}
