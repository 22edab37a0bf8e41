// Main of the test executables that run without widgets: a QCoreApplication
// whose data and runtime folders point into a temporary folder, so no test
// ever touches the real user's data.
#include "customer_display/customer_display_server.h"
#include "net/lan_server.h"
#include "support/maker_service.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());
    qputenv("XDG_RUNTIME_DIR", home.path().toUtf8());
    // Each test process gets its own temporary folder, so checks on what is
    // left there do not see the files of tests running beside it.
    QDir().mkpath(home.filePath(QStringLiteral("tmp")));
    qputenv("TMPDIR", home.filePath(QStringLiteral("tmp")).toUtf8());
    QCoreApplication app(argc, argv);
    // The application's identity as the program sets it, for its data folders.
    QCoreApplication::setOrganizationName(QStringLiteral("Tavrin"));
    QCoreApplication::setApplicationName(QStringLiteral("TavrinRovizev"));
    // No test may broadcast beyond this machine.
    LanServer::Network loopback;
    loopback.bindAddress = QStringLiteral("127.0.0.1");
    loopback.discoveryPort = 0;
    loopback.broadcastTargets = {QHostAddress(QHostAddress::LocalHost)};
    loopback.broadcastPort = 9;
    LanServer::instance().setNetwork(loopback);
    CustomerDisplayServer::instance().setBindAddress(QStringLiteral("127.0.0.1"));
    // No test may reach the maker's service: nothing listens on this port.
    MakerService::useDefaultEndpoint(QStringLiteral("http://127.0.0.1:9"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
