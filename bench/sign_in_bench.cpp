// Sign-in on a business with 30 users.
//
// A PIN that matches none of them: every stored digest is checked before the
// attempt fails, beside the same digests checked one after another.
//
// The administrator's PIN on a business of 10,000, 100,000 and 300,000
// products opened as at start-up, in the sign-in gate of a shown main window (offscreen): from
// "Entrar" until the shell, built in its inactivity lock, has drawn its first
// frame, events delivered meanwhile. `built_ms` is the mean time to the shell
// built; beside each sign-in, in the same iteration, one check of the
// administrator's PIN against the stored digest (`pin_check_ms`), and `ratio`
// the summed sign-in times over the summed checks.
#include "auth/auth_service.h"
#include "bench_company.h"
#include "core/factory_pin.h"
#include "core/pin_digest.h"
#include "customer_display/customer_display_server.h"
#include "data/company/company_registry.h"
#include "data/company/local_db.h"
#include "data/people/user_repository.h"
#include "net/lan_server.h"
#include "process_events_until.h"
#include "session/company_session.h"
#include "sized_companies.h"
#include "support/lan_company.h"
#include "support/maker_service.h"
#include "ui/auth/auth_gate.h"
#include "ui/auth/login_screen.h"
#include "ui/shell/home_shell.h"
#include "ui/shell/inactivity_lock.h"

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QMainWindow>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kUsers = 30;

QString gSmallCompany;

void seedUsers() {
    UserRepository users;
    for (int i = 1; i < kUsers; ++i) {
        AppUser user;
        user.name = QStringLiteral("Cajero %1").arg(i);
        user.username = QStringLiteral("cajero%1").arg(i);
        user.pin = QStringLiteral("%1").arg(100000 + i);
        user.role = QStringLiteral("cajero");
        users.create(user);
    }
}

void BM_SignInAttemptMatchingNobody(benchmark::State& state) {
    LocalDb::instance().switchTo(gSmallCompany, false);
    AuthService& auth = AuthService::instance();
    for (auto _ : state) {
        // Failures would lock sign-in after the fifth.
        auth.resetForTesting();
        benchmark::DoNotOptimize(auth.loginConPin(QStringLiteral("99999999")));
    }
}
BENCHMARK(BM_SignInAttemptMatchingNobody)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same digests checked one after another on the calling thread, as sign-in
// did before: the baseline to compare with under the same machine load.
void BM_DigestsOneAfterAnother(benchmark::State& state) {
    LocalDb::instance().switchTo(gSmallCompany, false);
    const QList<AppUser> candidates = UserRepository().inSignInOrder();
    for (auto _ : state) {
        bool any = false;
        for (const AppUser& user : candidates)
            any = PinDigest::matches(QStringLiteral("99999999"), user.pin) || any;
        benchmark::DoNotOptimize(any);
    }
}
BENCHMARK(BM_DigestsOneAfterAnother)->Unit(benchmark::kMillisecond)->UseRealTime();

// The business of that many products, one of this PC's businesses, opened as
// at start-up when nothing is open yet; filled with the same users once per run.
void openShellCompany(int products) {
    static QHash<int, Company> shellCompanies;
    const bool first = !shellCompanies.contains(products);
    if (first) {
        CompanyRegistry::load();
        const Company company =
            CompanyRegistry::create(QStringLiteral("Supermercado La Ceiba %1").arg(products));
        SizedCompanies::copyTo(products, company.dbPath);
        shellCompanies.insert(products, company);
    }
    LocalDb::instance().close();
    CompanySession::open(shellCompanies.value(products));
    if (first)
        seedUsers();
}

// The moment a widget first paints.
class FirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !at)
            at = Clock::now();
        return QObject::eventFilter(watched, event);
    }
    std::optional<Clock::time_point> at;
};

// The main window with the sign-in gate, as start-up puts it, and the PIN
// typed on the keypad.
class SignInWindow {
public:
    explicit SignInWindow(const QString& pin) {
        auto* gate = new AuthGate([this](std::function<void()> onLogout) {
            auto* shell = new HomeShell(onLogout);
            shell->installEventFilter(&shellPainted_);
            auto* lock = new InactivityLock(shell, onLogout);
            builtAt_ = Clock::now();
            return lock;
        });
        window_->setCentralWidget(gate);
        window_->resize(1366, 768);
        window_->show();
        login_ = gate->loginScreen();
        login_->installEventFilter(&loginPainted_);
        processEventsUntil([this] { return loginPainted_.at.has_value(); });
        for (const QChar digit : pin)
            login_->tapDigit(QString(digit));
    }
    // The window goes before the sign-out: a shell still shown when its user
    // signs out rebuilds its pages from inside its own loop over them (the
    // layout resizes it) and reads a list that the rebuild freed.
    ~SignInWindow() {
        window_.reset();
        AuthService::instance().logout();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    SignInWindow(const SignInWindow&) = delete;
    SignInWindow& operator=(const SignInWindow&) = delete;

    // "Entrar", and the events until the shell's first frame; false when it never comes.
    bool enter() {
        login_->submit();
        return processEventsUntil([this] { return shellPainted_.at.has_value(); });
    }
    Clock::time_point builtAt() const { return *builtAt_; }
    Clock::time_point paintedAt() const { return *shellPainted_.at; }

private:
    // The watchers outlive the window they watch.
    FirstPaint loginPainted_;
    FirstPaint shellPainted_;
    std::optional<Clock::time_point> builtAt_;
    std::unique_ptr<QMainWindow> window_ = std::make_unique<QMainWindow>();
    LoginScreen* login_ = nullptr;
};

double secondsBetween(Clock::time_point start, Clock::time_point end) {
    return std::chrono::duration<double>(end - start).count();
}

void BM_SignInToShell(benchmark::State& state) {
    openShellCompany(static_cast<int>(state.range(0)));
    const QString pin = QString::fromLatin1(FactoryPin::kDefault);
    const QList<AppUser> users = UserRepository().inSignInOrder();
    const std::optional<qsizetype> admin = UserRepository::firstMatching(users, pin);
    if (!admin) {
        state.SkipWithError("no user has the factory PIN");
        return;
    }
    const QString digest = users.at(*admin).pin;
    double signInSeconds = 0;
    double builtSeconds = 0;
    double checkSeconds = 0;
    for (auto _ : state) {
        SignInWindow window(pin);
        const Clock::time_point start = Clock::now();
        if (!window.enter()) {
            state.SkipWithError("the shell never drew its first frame");
            return;
        }
        const double signIn = secondsBetween(start, window.paintedAt());
        state.SetIterationTime(signIn);
        signInSeconds += signIn;
        builtSeconds += secondsBetween(start, window.builtAt());

        const Clock::time_point checkStart = Clock::now();
        benchmark::DoNotOptimize(PinDigest::matches(pin, digest));
        checkSeconds += secondsBetween(checkStart, Clock::now());
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["built_ms"] = 1000 * builtSeconds / iterations;
    state.counters["pin_check_ms"] = 1000 * checkSeconds / iterations;
    state.counters["ratio"] = signInSeconds / checkSeconds;
}
BENCHMARK(BM_SignInToShell)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Arg(300'000)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    BenchCompany company;
    QApplication app(argc, argv);
    // Nothing the shell starts leaves this machine.
    LanServer::instance().setNetwork(LanCompany::loopback());
    CustomerDisplayServer::instance().setBindAddress(QStringLiteral("127.0.0.1"));
    MakerService::useDefaultEndpoint(QStringLiteral("http://127.0.0.1:9"));
    company.open();
    seedUsers();
    gSmallCompany = LocalDb::instance().filePath();
    return BenchCompany::run(argc, argv);
}
