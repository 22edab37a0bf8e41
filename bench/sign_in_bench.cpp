// A sign-in attempt on a business with 30 users whose PINs the typed one
// matches none of: every stored digest is checked before the attempt fails.
#include "auth/auth_service.h"
#include "bench_company.h"
#include "core/pin_digest.h"
#include "data/people/user_repository.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

constexpr int kUsers = 30;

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
    const QList<AppUser> candidates = UserRepository().inSignInOrder();
    for (auto _ : state) {
        bool any = false;
        for (const AppUser& user : candidates)
            any = PinDigest::matches(QStringLiteral("99999999"), user.pin) || any;
        benchmark::DoNotOptimize(any);
    }
}
BENCHMARK(BM_DigestsOneAfterAnother)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    BenchCompany company;
    QCoreApplication app(argc, argv);
    company.open();
    seedUsers();
    return BenchCompany::run(argc, argv);
}
