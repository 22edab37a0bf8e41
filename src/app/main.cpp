/*
 * Creates the Qt application, sets its identity and runs runTavrin().
 */
#include "app/startup.h"
#include "core/app_version.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    configureApplicationIdentity();
    return runTavrin(app);
}
