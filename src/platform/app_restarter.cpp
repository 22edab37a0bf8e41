#include "platform/app_restarter.h"

#include "platform/single_instance.h"

#include <QCoreApplication>
#include <QProcess>

void AppRestarter::restart() {
    SingleInstance::instance().release();
    // When the new copy cannot start, this one still ends: the data on disk
    // is already the restored one and the next start opens it.
    QProcess::startDetached(QCoreApplication::applicationFilePath(), {});
    QCoreApplication::exit(0);
}
