// A principal left alone on a PC without a network, for the test that runs it
// in a namespace with only loopback. Usage: tavrin_lan_quiet_probe <seconds>
// Serves a fresh company as a shop's principal does (every address, the
// discovery port, broadcasts to 255.255.255.255), stays idle for the given
// time, then searches for itself on loopback beside the general broadcast.
// Prints, one per line: "idle_cpu <percent of a core>", "answered <0|1>",
// "search_cpu <percent of a core>".
#include "core/app_version.h"
#include "db/company_db_opener.h"
#include "db/sqlite_db.h"
#include "net/lan_discovery.h"
#include "net/lan_server.h"
#include "net/lan_settings.h"
#include "support/temp_data_dir.h"
#include "support/test_environment.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <thread>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

std::chrono::microseconds cpuUsed() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto micros = [](const timeval& t) {
        return std::chrono::seconds(t.tv_sec) + std::chrono::microseconds(t.tv_usec);
    };
    return micros(usage.ru_utime) + micros(usage.ru_stime);
}

// The share of one core that the process used while `work` ran, in percent.
double cpuPercentOf(const std::function<void()>& work) {
    const auto cpuBefore = cpuUsed();
    const auto wallBefore = Clock::now();
    work();
    const auto cpu = cpuUsed() - cpuBefore;
    const auto wall =
        std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - wallBefore);
    return wall.count() > 0 ? 100.0 * double(cpu.count()) / double(wall.count()) : 0.0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2)
        return 2;
    const auto idle = std::chrono::seconds(std::atoi(argv[1]));
    QTemporaryDir home;
    useTestHome(home);
    QCoreApplication app(argc, argv);
    configureApplicationIdentity();
    TempDataDir data;
    const QString dbPath = data.filePath(QStringLiteral("empresa.db"));
    CompanyDbOpener::open(dbPath, false)->close();
    LanSettings::setToken(QStringLiteral("ABC-DEF-GH2"));

    LanServer& server = LanServer::instance();
    server.setNetwork(LanServer::Network{});
    server.start(0, dbPath, QStringLiteral("Tienda sin red"));
    if (!server.isRunning() || server.discoveryPort() == 0) {
        std::printf("not started\n");
        return 3;
    }
    const double idleCpu = cpuPercentOf([idle] { std::this_thread::sleep_for(idle); });

    LanDiscovery::Plan plan;
    plan.targets = {QHostAddress(QHostAddress::Broadcast), QHostAddress(QHostAddress::LocalHost)};
    plan.port = server.discoveryPort();
    plan.linger = 1000ms;
    QList<FoundPrincipal> found;
    const double searchCpu = cpuPercentOf([&] { found = LanDiscovery::search(plan); });
    const bool answered = found.size() == 1 && found.first().port == server.port();
    server.stop();

    std::printf("idle_cpu %.2f\nanswered %d\nsearch_cpu %.2f\n", idleCpu, answered ? 1 : 0,
                searchCpu);
    return 0;
}
