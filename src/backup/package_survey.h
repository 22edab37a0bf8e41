#pragma once

#include "backup/migration_limits.h"

#include <QString>

#include <functional>

class QuaZip;

// A package's records read before a byte of it is inflated. Each record's
// sizes bound what unpacking it can produce (the reader never inflates past
// the size a record declares), so a package over the limits is refused here
// with nothing written; and records that share their data (one local entry
// named by several records, or overlapping data) are refused, since a few
// kilobytes of them could otherwise inflate without end.
class PackageSurvey {
public:
    // `unpacked` tells which entries unpacking writes out (and `isPicture`
    // which of those count against the per-picture cap). Throws UserError.
    static void check(QuaZip& zip, const MigrationLimits& limits,
                      const std::function<bool(const QString&)>& unpacked,
                      const std::function<bool(const QString&)>& isPicture);

    static QString tooLargeSentence();
    static QString pictureTooLargeSentence(const QString& entry);
    static QString sharedDataSentence();
};
