// The new-layaway dialog on a company of 100,000 products and 20,000
// customers, on the company file and as a LAN register over loopback: from
// the tap on "Nuevo apartado" until its customers are listed, then one
// keystroke in its product picker, which asks the catalogue for its first
// rows on that letter. `ui_pause_ms` is the UI thread's longest hold while
// the dialog opens. Beside them the same reads through sqlite3 alone.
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
#include "ui/layaways/layaways_page.h"
#include "ui/layaways/new_layaway_dialog.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/app_dialog.h"
#include "ui/shared/dialogs/product_picker_dialog.h"
#include "ui/shared/inputs/app_search_field.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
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

double msSince(SteadyClock::time_point start) {
    return std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count();
}

std::unique_ptr<SizedCompanies> sized;

// The catalogue company with the customers added once per run.
void openCompany() {
    sized->open(kProducts);
    addBenchCustomers(LocalDb::instance().database(), kCustomers);
}

template <typename Shown>
Shown* shownTopLevel() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* found = widget->findChild<Shown*>(); found && found->isVisible())
            return found;
    return nullptr;
}

ProductPickerDialog* shownPicker() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* picker = qobject_cast<ProductPickerDialog*>(widget); picker && picker->isVisible())
            return picker;
    return nullptr;
}

// Runs `step` every millisecond until it answers true.
void everyMillisecond(QTimer& timer, const std::function<bool()>& step) {
    timer.setInterval(1);
    QObject::connect(&timer, &QTimer::timeout, [&timer, step] {
        if (step())
            timer.stop();
    });
    timer.start();
}

// The dialog's opening, from the tap until its customers are listed, as the
// iteration's time; then one letter typed in its picker, on its own.
void BM_OpenDialog(benchmark::State& state) {
    QWidget host;
    host.resize(1366, 768);
    auto* page = new LayawaysPage(&host);
    page->resize(host.size());
    host.show();
    processEventsUntil([page] { return !page->loading(); });
    double longestPause = 0;
    double keystroke = 0;
    for (auto _ : state) {
        UiHeartbeat heartbeat;
        bool done = false;
        const auto start = SteadyClock::now();
        QTimer watchDialog;
        QTimer watchPicker;
        everyMillisecond(watchDialog, [&] {
            NewLayawayDialog* dialog = shownTopLevel<NewLayawayDialog>();
            if (!dialog || dialog->jobs().busy() || dialog->customerBox()->count() < kCustomers)
                return false;
            state.SetIterationTime(msSince(start) / 1000);
            longestPause =
                std::max(longestPause, static_cast<double>(heartbeat.longestHold().count()));
            everyMillisecond(watchPicker, [&, dialog] {
                ProductPickerDialog* picker = shownPicker();
                if (!picker)
                    return false;
                const auto typed = SteadyClock::now();
                picker->search()->setText(QStringLiteral("a"));
                QApplication::processEvents();
                keystroke = std::max(keystroke, msSince(typed));
                picker->closeButton()->click();
                QTimer::singleShot(0, dialog, [&, dialog] {
                    static_cast<AppDialog*>(dialog->window())->closeButton()->click();
                    done = true;
                });
                return true;
            });
            QTimer::singleShot(0, dialog, [dialog] { dialog->addButton()->click(); });
            return true;
        });
        page->addButton()->click();
        if (!processEventsUntil([&] { return done; })) {
            state.SkipWithError("the dialog never opened");
            return;
        }
    }
    state.counters["ui_pause_ms"] = longestPause;
    state.counters["keystroke_ms"] = keystroke;
}

void BM_LocalOpenDialog(benchmark::State& state) {
    openCompany();
    BM_OpenDialog(state);
}
void BM_LanOpenDialog(benchmark::State& state) {
    openCompany();
    LanCompany lan;
    BM_OpenDialog(state);
}
void BM_BareDialogReads(benchmark::State& state) {
    openCompany();
    measureBareReads(state, {"SELECT * FROM customers ORDER BY is_default DESC, name",
                             "SELECT * FROM products WHERE search_has(name, 'a') OR "
                             "search_has(code, 'a') OR search_has(brand, 'a') OR "
                             "search_has(quick_code, 'a') OR search_has(location, 'a') "
                             "ORDER BY category, name LIMIT 40"});
}

BENCHMARK(BM_LocalOpenDialog)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LanOpenDialog)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareDialogReads)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return runPageBenchmarks(argc, argv, sized);
}
