// Main of the test executables that run without widgets: a QCoreApplication
// whose folders point into a temporary one and whose network stays on this
// machine.
#include "core/app_version.h"
#include "support/test_environment.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    QTemporaryDir home;
    useTestHome(home);
    QCoreApplication app(argc, argv);
    configureApplicationIdentity();
    keepNetworkOnThisMachine();
    ::testing::InitGoogleTest(&argc, argv);
    guardWorkingFolder(home);
    return RUN_ALL_TESTS();
}
