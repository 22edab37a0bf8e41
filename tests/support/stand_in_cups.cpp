/*
 * Puts a spooler that uses two shell scripts behind the print service, and lets a test read back
 * what the lp script recorded.
 */
#include "support/stand_in_cups.h"

#include "printing/printer_service.h"

#include <QFile>

StandInCups::StandInCups() {
    write(QStringLiteral("lpstat"), QStringLiteral("#!/bin/sh\nprintf 'Caja-1\\nCocina\\n'\n"));
    // The lp script writes each argument on its own line to args and copies its standard input to
    // job; the next job overwrites both.
    write(QStringLiteral("lp"), QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1/args'\n"
                                               "cat > '%1/job'\n")
                                    .arg(dir_.path()));
    CupsSpooler::Programs programs;
    programs.lpstat = dir_.filePath(QStringLiteral("lpstat"));
    programs.lp = dir_.filePath(QStringLiteral("lp"));
    spooler_ = std::make_unique<CupsSpooler>(programs);
    PrinterService::instance().setSpooler(spooler_.get());
}

StandInCups::~StandInCups() {
    // Detached before the member spooler_ is destroyed, so the service is not left pointing at it.
    PrinterService::instance().setSpooler(nullptr);
}

QByteArray StandInCups::read(const QString& name) const {
    QFile file(dir_.filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void StandInCups::write(const QString& name, const QString& script) {
    QFile file(dir_.filePath(name));
    file.open(QIODevice::WriteOnly);
    file.write(script.toUtf8());
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
