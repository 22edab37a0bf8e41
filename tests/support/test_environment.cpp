#include "support/test_environment.h"

#include "core/app_paths.h"
#include "customer_display/customer_display_server.h"
#include "net/lan_server.h"
#include "support/maker_service.h"
#include "support/working_folder_guard.h"

#include <QDir>
#include <QTemporaryDir>

void useTestHome(const QTemporaryDir& home) {
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());
    qputenv("XDG_RUNTIME_DIR", home.path().toUtf8());
    // Each test process gets its own temporary folder, so checks on what is
    // left there do not see the files of tests running beside it.
    QDir().mkpath(home.filePath(QStringLiteral("tmp")));
    qputenv("TMPDIR", home.filePath(QStringLiteral("tmp")).toUtf8());
    // A test without a data folder of its own writes the machine's settings
    // here, never beside wherever the binary was started.
    AppPaths::useDataDir(home.filePath(QStringLiteral("appdata")));
}

void guardWorkingFolder(const QTemporaryDir& home) {
    ::testing::UnitTest::GetInstance()->listeners().Append(
        new WorkingFolderGuard(home.filePath(QStringLiteral("work"))));
}

void keepNetworkOnThisMachine() {
    LanServer::Network loopback;
    loopback.bindAddress = QStringLiteral("127.0.0.1");
    loopback.discoveryPort = 0;
    loopback.broadcastTargets = {QHostAddress(QHostAddress::LocalHost)};
    loopback.broadcastPort = 9;
    LanServer::instance().setNetwork(loopback);
    CustomerDisplayServer::instance().setBindAddress(QStringLiteral("127.0.0.1"));
    MakerService::useDefaultEndpoint(QStringLiteral("http://127.0.0.1:9"));
}
