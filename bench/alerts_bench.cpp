// The standing alerts on a large company: 200,000 sales of which 5,000 on
// credit, 100,000 products and 2,000 batches, built on their own and what a
// change of module costs the UI thread in the shell that shows them; and a
// two-letter search of the command palette on 50,000 products and 20,000
// customers. Each benchmark has a company of its own in a temporary folder.
#include "alerts/alert_service.h"
#include "auth/auth_service.h"
#include "bench_catalogue.h"
#include "bench_company.h"
#include "core/date_time_text.h"
#include "core/factory_pin.h"
#include "data/company/local_db.h"
#include "db/app_exec.h"
#include "core/module_notifiers.h"
#include "ui/shell/alert_feed.h"
#include "ui/shell/home_shell.h"
#include "ui/shell/palette_search.h"

#include <QApplication>
#include <QMainWindow>

#include <benchmark/benchmark.h>

namespace {

constexpr int kSales = 200'000;
// 200,000 / 5,000 is 40, so the sales with i = 0, 40, 80 and so on are the ones on credit.
constexpr int kEveryNthOnCredit = kSales / 5'000;
constexpr int kAlertProducts = 100'000;
constexpr int kBatches = 2'000;
constexpr int kPaletteProducts = 50'000;
constexpr int kCustomers = 20'000;
constexpr int kEveryNthLow = 100;

// Names come from the two lists by i, and the number at the end keeps them apart once the 90 pairs
// repeat. i = 123 gives "Carlos Castro 123", phone 90000123, and 30 credit days because 123 is
// divisible by 3.
void seedCustomers(AppDb& db, int count) {
    static const QStringList first = {"María", "José",  "Ana",    "Carlos", "Lucía",
                                      "Jorge", "Sofía", "Camila", "Mario",  "Elena"};
    static const QStringList last = {"López", "Martínez", "Hernández", "Castro", "Mejía",
                                     "Cruz",  "Flores",   "Reyes",     "Zelaya"};
    db.transaction([&](AppExec& exec) {
        auto batch = exec.batch();
        for (int i = 0; i < count; ++i)
            batch->insert(
                QStringLiteral("customers"),
                {{QStringLiteral("name"),
                  QString(first.at(i % first.size()) + u' ' +
                          last.at(i / first.size() % last.size()) + QStringLiteral(" %1").arg(i))},
                 {QStringLiteral("phone"), QStringLiteral("9%1").arg(i, 7, 10, QLatin1Char('0'))},
                 {QStringLiteral("credit_days"), i % 3 == 0 ? 30 : 0}});
        batch->commit(true);
    });
}

void seedAlertCompany(AppDb& db) {
    BenchCatalogue::seed(db, kAlertProducts);
    // Products 100, 200 and so on get a stock between 0 and 6: product 100 has 2, product 700 has
    // none. That makes 1,000 such products in 100,000.
    db.execute(QStringLiteral("UPDATE products SET stock = id % 7 WHERE id % ? = 0"),
               {kEveryNthLow});
    // The sales below name customers by the ids 1 to 20,000 and the batches name products by id,
    // so both tables are filled first, with ids that count from 1.
    seedCustomers(db, kCustomers);
    const QDateTime now = QDateTime::currentDateTime();
    db.transaction([&](AppExec& exec) {
        auto batch = exec.batch();
        for (int i = 0; i < kSales; ++i) {
            // A credit sale is half paid: i = 40 has a total of 140 and 70 paid. As 20,000 is a
            // multiple of 40, these sales fall on 500 customers, ten each.
            const bool credit = i % kEveryNthOnCredit == 0;
            const double total = 100 + i % 900;
            // The sales lie 150 seconds apart, the oldest about 347 days back and the newest 150
            // seconds ago.
            batch->insert(QStringLiteral("sales"),
                          {{QStringLiteral("reference"),
                            QStringLiteral("V-%1").arg(i + 1, 6, 10, QLatin1Char('0'))},
                           {QStringLiteral("date"),
                            DateTimeText::isoLocal(now.addSecs(-qint64(kSales - i) * 150))},
                           {QStringLiteral("customer_id"), qint64(1 + i % kCustomers)},
                           {QStringLiteral("subtotal"), total},
                           {QStringLiteral("total"), total},
                           {QStringLiteral("paid"), credit ? total / 2 : total},
                           {QStringLiteral("status"),
                            credit ? QStringLiteral("credit") : QStringLiteral("paid")}});
        }
        // The expiry runs from 100 days ago to 299 days ahead and repeats after 400 batches, so
        // 500 of the 2,000 are past it. The product ids go up in steps of 37 and end at 73,964,
        // still within the catalogue.
        for (int i = 0; i < kBatches; ++i)
            batch->insert(
                QStringLiteral("batches"),
                {{QStringLiteral("code"), QStringLiteral("L%1").arg(i)},
                 {QStringLiteral("product_id"), qint64(1 + i * 37)},
                 {QStringLiteral("name"), QStringLiteral("Lote %1").arg(i)},
                 {QStringLiteral("qty"), 12.0},
                 {QStringLiteral("expiry"), DateTimeText::day(now.date().addDays(i % 400 - 100))},
                 {QStringLiteral("created_at"), DateTimeText::isoLocal(now)}});
        batch->commit(true);
    });
}

// main sets both paths before the benchmarks run, and each benchmark first switches to the file it
// needs, so none depends on which one ran before it.
QString gAlertsFile;
QString gPaletteFile;

void BM_AlertServiceBuild(benchmark::State& state) {
    LocalDb::instance().switchTo(gAlertsFile, false);
    for (auto _ : state)
        benchmark::DoNotOptimize(AlertService(LocalDb::instance().database())
                                     .build(AlertInputs::read(), QDateTime::currentDateTime()));
}
BENCHMARK(BM_AlertServiceBuild)->Unit(benchmark::kMillisecond);

// The UI thread's part of a change between two modules whose pages exist (and
// hold nothing): the shell's rebuild, the page drawn, the module announced and
// the bell's alerts asked for. The alerts' build itself is waited for outside
// the timing.
void BM_ModuleSwitchOnTheUiThread(benchmark::State& state) {
    LocalDb::instance().switchTo(gAlertsFile, false);
    AuthService::instance().loginConPin(QString::fromLatin1(FactoryPin::kDefault));
    {
        // The inner block ends before the logout, so the window and the shell it owns are gone
        // while the session still exists.
        QMainWindow window;
        window.resize(1366, 768);
        auto* shell = new HomeShell([] {});
        window.setCentralWidget(shell);
        window.show();
        const QStringList modules = {QStringLiteral("Clientes"), QStringLiteral("Proveedores")};
        auto settle = [shell] {
            while (shell->alertFeed()->building())
                QApplication::processEvents();
        };
        // Visiting both modules once creates their pages outside the timing, and settle leaves no
        // alert build running. The active module may change after goTo has returned, so events are
        // processed until it does.
        for (const QString& module : modules) {
            shell->goTo(module);
            while (kActiveModule().value() != module)
                QApplication::processEvents();
            settle();
        }
        int n = 0;
        for (auto _ : state) {
            // The visits above end on Proveedores, so the first round goes to Clientes and every
            // round is a real change of module.
            const QString& module = modules.at(n++ % 2);
            shell->goTo(module);
            while (kActiveModule().value() != module)
                QApplication::processEvents();
            QApplication::processEvents();
            state.PauseTiming();
            settle();
            state.ResumeTiming();
        }
    }
    AuthService::instance().logout();
}
BENCHMARK(BM_ModuleSwitchOnTheUiThread)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PaletteTwoLetterSearch(benchmark::State& state) {
    LocalDb::instance().switchTo(gPaletteFile, false);
    AuthService::instance().loginConPin(QString::fromLatin1(FactoryPin::kDefault));
    // The search object is made once, outside the timing. The letters "ca" begin Carlos, Camila
    // and Castro, so more than a quarter of the customers carry them.
    const PaletteSearch search({});
    for (auto _ : state)
        benchmark::DoNotOptimize(search.buscar(QStringLiteral("ca")));
    AuthService::instance().logout();
}
BENCHMARK(BM_PaletteTwoLetterSearch)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    BenchCompany company;
    QApplication app(argc, argv);
    seedAlertCompany(company.open());
    // The path is kept now, before the switch below makes filePath() name the palette's company.
    gAlertsFile = LocalDb::instance().filePath();

    // The folder is deleted together with this object, so it has to stay in main until the runs
    // are over.
    QTemporaryDir paletteHome;
    gPaletteFile = paletteHome.filePath(QStringLiteral("palette.db"));
    LocalDb::instance().switchTo(gPaletteFile, false);
    AppDb& palette = LocalDb::instance().database();
    BenchCatalogue::seed(palette, kPaletteProducts);
    seedCustomers(palette, kCustomers);
    return BenchCompany::run(argc, argv);
}
