/*
 * Picks the platform's spooler and words the shared failure messages; the one spooler object is
 * created on first use and serves later callers too.
 */
#include "platform/raw_spooler.h"

#include "platform/cups_spooler.h"
#include "platform/windows_spooler.h"

RawSpooler& RawSpooler::system() {
#ifdef Q_OS_WIN
    static WindowsSpooler spooler;
#else
    static CupsSpooler spooler;
#endif
    return spooler;
}

QString RawSpooler::openFailure(const QString& printer) {
    return QStringLiteral("No se pudo abrir la impresora \"%1\".").arg(printer);
}

QString RawSpooler::printFailure(const QString& reason) {
    return QStringLiteral("Error de impresión: ") + reason;
}
