// Sign-in to the shell on a 100,000-product company: from making the signed-in
// user's shell to its first frame drawn with everything sign-in queued on the
// UI thread done; what is read as a job (the selling page's catalogue, the
// bell's alerts) arrives after it. An administrator starts on "Inicio", a
// cashier on the selling page.
#include "auth/auth_service.h"
#include "bench_catalogue.h"
#include "bench_company.h"
#include "core/factory_pin.h"
#include "data/cash/register_repository.h"
#include "data/people/user_repository.h"
#include "support/maker_service.h"
#include "ui/shell/home_shell.h"

#include <QApplication>
#include <QMainWindow>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kProducts = 100'000;
const QString kCashierPin = QStringLiteral("4711");

void addCashier() {
    AppUser cashier;
    cashier.name = QStringLiteral("Carla Mejía");
    cashier.username = QStringLiteral("carla");
    cashier.pin = kCashierPin;
    cashier.role = AppUser::kCajero;
    UserRepository().create(cashier);
}

// Runs what is already queued (the pages' first reads, the first paint) and
// returns once a call queued behind it has run.
void drainQueuedWork() {
    bool reached = false;
    QTimer::singleShot(0, [&reached] { reached = true; });
    while (!reached)
        QApplication::processEvents();
    QApplication::processEvents();
}

void BM_SignInToShell(benchmark::State& state) {
    const bool cashier = state.range(0) == 1;
    AuthService::instance().loginConPin(cashier ? kCashierPin
                                                : QString::fromLatin1(FactoryPin::kDefault));
    for (auto _ : state) {
        auto window = std::make_unique<QMainWindow>();
        window->resize(1366, 768);
        window->setCentralWidget(new HomeShell([] {}));
        window->show();
        drainQueuedWork();
        state.PauseTiming();
        window.reset();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.SetLabel(cashier ? "cashier, starts on POS" : "administrator, starts on Inicio");
    AuthService::instance().logout();
}
BENCHMARK(BM_SignInToShell)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    BenchCompany company;
    QApplication app(argc, argv);
    MakerService::useDefaultEndpoint(QStringLiteral("http://127.0.0.1:9"));
    AppDb& db = company.open();
    BenchCatalogue::seed(db, kProducts);
    addCashier();
    RegisterRepository().open(std::nullopt, QStringLiteral("Carla Mejía"), 500);
    return BenchCompany::run(argc, argv);
}
