#pragma once

#include <QtGlobal>

// This process's resident memory, read from /proc/self/status.
class ProcessMemory {
public:
    // The highest resident size since the last reset, in MiB.
    static qint64 peakMiB();
    // Starts the peak over from the present size (when the kernel allows it).
    static void resetPeak();
};
