#pragma once

#include "core/machine_numbers.h"

#include <QString>

// The receipt printer of this PC, kept in the machine settings.
struct PrinterConfig {
    static constexpr int kDefaultPort = MachineNumbers::kPrinterPort.fallback;
    static constexpr int kDefaultWidth = MachineNumbers::kPrinterWidth.fallback;

    // "network", "windows", or anything else for no printer (tickets come
    // back as text). Compared exactly: "Network" is no printer.
    QString type = QStringLiteral("preview");
    QString ip;
    int port = kDefaultPort;
    // Characters per line.
    int width = kDefaultWidth;
    // The installed printer that takes raw jobs through the spooler.
    QString name;

    bool operator==(const PrinterConfig&) const = default;
};
