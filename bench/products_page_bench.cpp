// The products page on a 100,000-product company where every product has a
// picture: from a new page to its list painted, with the UI thread's longest
// pause while the catalogue is read (a job off the UI thread), beside the
// bare read of every product row through sqlite3 in the same iteration; and
// from a keystroke in its search box to the list filtered and painted, the
// cashier's letters typed and corrected as on the selling page (p95_ms).
// And opening the form of a combo of five parts, from the tap to the form on
// screen (its reads are a job), beside the same reads through sqlite3.
// All on the company file and as a LAN register over loopback.
#include "bare_products.h"
#include "bench_catalogue.h"
#include "bench_company.h"
#include "cashier_keystrokes.h"
#include "core/app_paths.h"
#include "data/catalogue/product_repository.h"
#include "data/company/local_db.h"
#include "db/app_exec.h"
#include "process_events_until.h"
#include "silent_pos_prompts.h"
#include "support/lan_company.h"
#include "support/ui_heartbeat.h"
#include "ui/products/product_form.h"
#include "ui/products/products_page.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>
#include <stdexcept>
#include <vector>

namespace {

constexpr int kProducts = 100'000;
// Distinct picture files; product i shows picture i modulo this.
constexpr int kPictures = 1'000;

void seedPictures(AppDb& db) {
    QTemporaryDir picked;
    QImage photo(320, 240, QImage::Format_RGB32);
    db.transaction([&](AppExec& exec) {
        for (int k = 0; k < kPictures; ++k) {
            photo.fill(QColor::fromHsv(k % 360, 160, 220));
            const QString file = picked.filePath(QStringLiteral("p%1.jpg").arg(k));
            photo.save(file);
            exec.execute(
                QStringLiteral("UPDATE products SET image_path = ? WHERE (id - 1) % ? = ?"),
                {AppPaths::saveImage(file), kPictures, k});
        }
    });
}

double msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

struct Shown {
    ProductsPage* page;
    double ms;
    std::chrono::milliseconds longestPause;
};

// A new page until its list is painted; none when the load fails or never ends.
std::optional<Shown> openPage() {
    const auto start = std::chrono::steady_clock::now();
    UiHeartbeat heartbeat;
    auto* page = new ProductsPage;
    page->resize(1366, 768);
    page->show();
    if (!processEventsUntil([page] { return !page->loading(); }) ||
        page->catalogue().products.isEmpty()) {
        delete page;
        return std::nullopt;
    }
    page->repaint();
    return Shown{page, msSince(start), heartbeat.longestHold()};
}

void pageOpen(benchmark::State& state) {
    BareProducts bare(LocalDb::instance().filePath());
    double pageMs = 0;
    double bareMs = 0;
    std::chrono::milliseconds longestPause{0};
    for (auto _ : state) {
        const std::optional<Shown> shown = openPage();
        if (!shown) {
            state.SkipWithError("the page's first load failed or never ended");
            return;
        }
        state.SetIterationTime(shown->ms / 1000);
        pageMs += shown->ms;
        longestPause = std::max(longestPause, shown->longestPause);
        delete shown->page;
        const auto bareStart = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(bare.read());
        bareMs += msSince(bareStart);
    }
    state.counters["bare_ms"] = bareMs / static_cast<double>(state.iterations());
    state.counters["ratio"] = pageMs / bareMs;
    state.counters["ui_pause_ms"] = static_cast<double>(longestPause.count());
}

void keystrokeToList(benchmark::State& state) {
    const std::optional<Shown> shown = openPage();
    if (!shown) {
        state.SkipWithError("the page's first load failed or never ended");
        return;
    }
    QLineEdit* search = shown->page->searchField();
    const QStringList texts = cashierKeystrokes();
    std::vector<double> times;
    int n = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        search->setText(texts.at(n++));
        QApplication::processEvents();
        times.push_back(msSince(start));
    }
    state.counters["p95_ms"] = percentile95(times);
    delete shown->page;
}

constexpr int kComboParts = 5;

qint64 seedCombo(AppDb& db) {
    Product combo;
    combo.code = QStringLiteral("COMBO-1");
    combo.name = QStringLiteral("Canasta básica");
    combo.type = Product::kTypeCombo;
    const ProductRepository products(&db);
    const qint64 id = products.create(combo);
    QList<ComboComponent> parts;
    for (int i = 0; i < kComboParts; ++i)
        parts << ComboComponent{std::optional<qint64>(1 + i * 997),
                                BenchCatalogue::productCode(i * 997), QString(), 1.0 + i};
    products.setComboItems(id, parts);
    return id;
}

// The reads the form makes before it opens, through sqlite3 alone.
class BareFormReads {
public:
    BareFormReads(const QString& file, qint64 comboId) : comboId_(comboId) {
        if (sqlite3_open_v2(file.toUtf8().constData(), &db_, SQLITE_OPEN_READONLY, nullptr) !=
            SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
    }
    ~BareFormReads() { sqlite3_close_v2(db_); }
    BareFormReads(const BareFormReads&) = delete;
    BareFormReads& operator=(const BareFormReads&) = delete;

    void read() {
        for (const char* sql :
             {"SELECT name FROM categories ORDER BY name", "SELECT name FROM units ORDER BY name",
              "SELECT * FROM business LIMIT 1", "SELECT name FROM brands ORDER BY name",
              "SELECT * FROM product_variants WHERE product_id = ?1",
              "SELECT * FROM products WHERE id IN (SELECT product_id FROM "
              "combo_items WHERE combo_id = ?1)"})
            step(sql);
    }

private:
    void step(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK)
            return;
        sqlite3_bind_int64(statement, 1, comboId_);
        while (sqlite3_step(statement) == SQLITE_ROW)
            benchmark::DoNotOptimize(sqlite3_column_text(statement, 0));
        sqlite3_finalize(statement);
    }

    sqlite3* db_ = nullptr;
    qint64 comboId_;
};

qint64 gComboId = 0;

// From the tap to the form on screen; the form is then closed unsaved.
std::optional<double> openComboForm(QWidget* page) {
    const std::optional<Product> combo = ProductRepository().byId(gComboId);
    std::optional<double> shownMs;
    const auto start = std::chrono::steady_clock::now();
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (auto* form = qobject_cast<ProductForm*>(QApplication::activeModalWidget());
            form && form->isVisible()) {
            shownMs = msSince(start);
            form->reject();
        }
    });
    watch.start(0);
    ProductForm::open(page, combo, {});
    if (!processEventsUntil([&] { return shownMs.has_value(); }))
        return std::nullopt;
    return shownMs;
}

void comboFormOpen(benchmark::State& state) {
    QWidget page;
    page.resize(1366, 768);
    page.show();
    BareFormReads bare(LocalDb::instance().filePath(), gComboId);
    double formMs = 0;
    double bareMs = 0;
    for (auto _ : state) {
        const std::optional<double> shown = openComboForm(&page);
        if (!shown) {
            state.SkipWithError("the form never opened");
            return;
        }
        state.SetIterationTime(*shown / 1000);
        formMs += *shown;
        const auto bareStart = std::chrono::steady_clock::now();
        bare.read();
        bareMs += msSince(bareStart);
    }
    state.counters["bare_ms"] = bareMs / static_cast<double>(state.iterations());
    state.counters["ratio"] = formMs / bareMs;
}

void BM_ComboFormOpen(benchmark::State& state) {
    comboFormOpen(state);
}

void BM_LanComboFormOpen(benchmark::State& state) {
    LanCompany lan;
    comboFormOpen(state);
}

void BM_PageOpen(benchmark::State& state) {
    pageOpen(state);
}

void BM_LanPageOpen(benchmark::State& state) {
    LanCompany lan;
    pageOpen(state);
}

void BM_KeystrokeToList(benchmark::State& state) {
    keystrokeToList(state);
}

void BM_LanKeystrokeToList(benchmark::State& state) {
    LanCompany lan;
    keystrokeToList(state);
}

const auto kKeystrokes = static_cast<benchmark::IterationCount>(cashierKeystrokes().size());

BENCHMARK(BM_PageOpen)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LanPageOpen)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeystrokeToList)->Iterations(kKeystrokes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LanKeystrokeToList)->Iterations(kKeystrokes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComboFormOpen)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LanComboFormOpen)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    BenchCompany company;
    QApplication app(argc, argv);
    AppDb& db = company.open();
    AppPaths::useCompanyDb(LocalDb::instance().filePath());
    BenchCatalogue::seed(db, kProducts);
    seedPictures(db);
    gComboId = seedCombo(db);
    return BenchCompany::run(argc, argv);
}
