#pragma once

#include "platform/cups_spooler.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// Stand-ins for `lpstat` (lists two printers, "Caja-1" and "Cocina") and `lp`
// (keeps the last job and its arguments) in a temporary folder, put behind the
// print service's spooler for the life of the object.
class StandInCups {
public:
    StandInCups();
    ~StandInCups();

    // "job" for the bytes of the last job, "args" for its arguments, one a line.
    QByteArray read(const QString& name) const;

private:
    void write(const QString& name, const QString& script);

    QTemporaryDir dir_;
    std::unique_ptr<CupsSpooler> spooler_;
};
