#pragma once

#include <QtGlobal>

// Unpacking stops at these sizes, whatever the archive claims, so a crafted
// package cannot fill the disk.
struct MigrationLimits {
    qint64 totalBytes = qint64{4} * 1024 * 1024 * 1024;
    qint64 pictureBytes = qint64{64} * 1024 * 1024;
};
