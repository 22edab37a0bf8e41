// The settings page: its save's store step (every company write in one
// transaction) on the local file and as a LAN register, and the page's
// creation with its load.
#include "bench_company.h"
#include "support/lan_company.h"
#include "ui/config/configuracion_page.h"
#include "ui/config/settings_store.h"

#include <QApplication>

namespace {

// Starts from the stored settings, so fields not set here are saved with the values they had.
// Numbers and the date are text, as the draft holds them.
SettingsDraft typedDraft() {
    SettingsDraft draft = SettingsStore::load();
    draft.name = QStringLiteral("Ferretería El Martillo");
    draft.rtn = QStringLiteral("08011999123456");
    draft.taxRate = QStringLiteral("15");
    draft.invoice.cai = QStringLiteral("A1B2C3-D4E5F6-123456-7890AB-CDEF01-23");
    draft.invoice.rangeFrom = QStringLiteral("1");
    draft.invoice.rangeTo = QStringLiteral("5000");
    draft.invoice.limitDate = QStringLiteral("2027-03-31");
    draft.tipRate = QStringLiteral("10");
    draft.margin = QStringLiteral("35");
    return draft;
}

void BM_SaveStore(benchmark::State& state) {
    // Built once, outside the timing: load is not measured, and each pass saves the same values
    // again.
    const SettingsDraft draft = typedDraft();
    for (auto _ : state)
        SettingsStore::save(draft);
}
BENCHMARK(BM_SaveStore)->Unit(benchmark::kMillisecond);

void BM_LanSaveStore(benchmark::State& state) {
    LanCompany lan;
    const SettingsDraft draft = typedDraft();
    for (auto _ : state)
        SettingsStore::save(draft);
}
BENCHMARK(BM_LanSaveStore)->Unit(benchmark::kMillisecond);

// Times what the constructor does before it returns. The page is never shown and no events run
// between passes, and its destruction is kept out by pausing the timer.
void BM_PageCreationAndLoad(benchmark::State& state) {
    for (auto _ : state) {
        auto* page = new ConfiguracionPage;
        benchmark::DoNotOptimize(page);
        state.PauseTiming();
        delete page;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PageCreationAndLoad)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Has to come before QApplication, which picks its platform when constructed. Offscreen needs
    // no display; a value already set in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    BenchCompany company;
    QApplication app(argc, argv);
    company.open();
    return BenchCompany::run(argc, argv);
}
