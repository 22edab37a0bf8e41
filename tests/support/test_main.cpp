// Main of the test executables with widgets: an offscreen QApplication whose
// folders point into a temporary one and whose network stays on this machine.
#include "core/app_version.h"
#include "support/test_environment.h"
#include "ui/companies/connect_dialog.h"
#include "ui/shared/inputs/wheel_guard.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    useTestHome(home);
    QApplication app(argc, argv);
    configureApplicationIdentity();
    // As the root application does at start-up.
    WheelGuard::install();
    keepNetworkOnThisMachine();
    ConnectDialog::setSearch([] { return QList<FoundPrincipal>(); });
    ::testing::InitGoogleTest(&argc, argv);
    guardWorkingFolder(home);
    return RUN_ALL_TESTS();
}
