/*
 * Walks the archive's records once and throws at the first that shares data with another or breaks
 * a size limit. For each record, dataStart finds where the compressed bytes begin and DataRanges
 * compares that span with those already seen. Entries due to be unpacked then add their declared
 * size to a running total. The archive must be open for reading, and its current entry has moved
 * afterwards, so the caller has to reposition it.
 */
#include "backup/package_survey.h"

#include "core/user_error.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>
#include <quazip/unzip.h>

#include <map>

namespace {

// Where each record's compressed data lies in the archive, kept to find two
// records whose data meet.
class DataRanges {
public:
    // False when [start, end) meets a range already added, or starts where one does.
    bool add(quint64 start, quint64 end) {
        // Stored ranges never overlap, so checking the two neighbours is enough. With [100, 200)
        // stored, [50, 120) fails against the next range and [150, 180) against the previous one,
        // while [200, 250) fits. The equal-start test also catches an empty range such as [100,
        // 100).
        const auto next = ranges_.lower_bound(start);
        if (next != ranges_.end() && (next->first == start || next->first < end))
            return false;
        if (next != ranges_.begin() && std::prev(next)->second > start)
            return false;
        ranges_.emplace(start, end);
        return true;
    }

private:
    // Maps each range's start to its end, which is exclusive.
    std::map<quint64, quint64> ranges_;
};

// The offset of the current record's compressed data, read from its local
// header; opening in raw mode inflates nothing.
quint64 dataStart(QuaZip& zip) {
    QuaZipFile entry(&zip);
    int method = 0;
    int level = 0;
    if (!entry.open(QIODevice::ReadOnly, &method, &level, true))
        throw UserError(QStringLiteral("El paquete está dañado."));
    // The position belongs to the open entry, so it is taken before closing.
    const quint64 start = unzGetCurrentFileZStreamPos64(zip.getUnzFile());
    entry.close();
    return start;
}

}  // namespace

QString PackageSurvey::tooLargeSentence() {
    return QStringLiteral("El paquete es demasiado grande para abrirlo.");
}

QString PackageSurvey::pictureTooLargeSentence(const QString& entry) {
    return QStringLiteral("El paquete trae una foto demasiado grande para abrirlo (\"%1\").")
        .arg(entry);
}

QString PackageSurvey::sharedDataSentence() {
    return QStringLiteral(
        "El paquete está dañado: varias de sus entradas apuntan a los mismos datos.");
}

void PackageSurvey::check(QuaZip& zip, const MigrationLimits& limits,
                          const std::function<bool(const QString&)>& unpacked,
                          const std::function<bool(const QString&)>& isPicture) {
    DataRanges ranges;
    quint64 total = 0;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFileInfo64 info;
        if (!zip.getCurrentFileInfo(&info))
            throw UserError(QStringLiteral("El paquete está dañado."));
        const quint64 start = dataStart(zip);
        // ~start is the room left up to the 64-bit maximum. A larger size would make the end wrap
        // round to a small number and slip past the overlap test.
        if (info.compressedSize > ~start)
            throw UserError(QStringLiteral("El paquete está dañado."));
        // Done before the filter below, so entries that are not unpacked are compared too.
        if (!ranges.add(start, start + info.compressedSize))
            throw UserError(sharedDataSentence());
        if (!unpacked(info.name))
            continue;
        if (isPicture(info.name) && info.uncompressedSize > quint64(limits.pictureBytes))
            throw UserError(pictureTooLargeSentence(info.name));
        // Subtracting cannot wrap, since the total never passes the limit, whereas adding a huge
        // declared size could. With 3 GiB of 4 used, exactly 1 GiB more still passes.
        if (info.uncompressedSize > quint64(limits.totalBytes) - total)
            throw UserError(tooLargeSentence());
        total += info.uncompressedSize;
    }
    if (zip.getZipError() != UNZ_OK)
        throw UserError(QStringLiteral("El paquete está dañado."));
}
