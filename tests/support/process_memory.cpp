/*
 * Reads and resets the kernel's record of this process's peak resident size through /proc. The
 * peak is -1 when the file or its line is unavailable.
 */
#include "support/process_memory.h"

#include <QFile>
#include <QRegularExpression>

qint64 ProcessMemory::peakMiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QRegularExpression line(QStringLiteral("^VmHWM:\\s*(\\d+) kB"),
                                  QRegularExpression::MultilineOption);
    const auto match = line.match(QString::fromLatin1(status.readAll()));
    // Whole MiB, rounded down: 2047 kB gives 1.
    return match.hasMatch() ? match.captured(1).toLongLong() / 1024 : -1;
}

void ProcessMemory::resetPeak() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}
