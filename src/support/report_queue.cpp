/*
 * Keeps support reports on disk until they have been sent, with the file system as the only state:
 * no list is held in memory. Each call works out its paths from the report id through pathOf,
 * which also rejects ids that are not bare file names, so even isQueued and remove can throw
 * UserError. A report counts as queued while its ".json" exists; the ".png" is an attachment that
 * is never looked at on its own when listing.
 */
#include "support/report_queue.h"

#include "core/app_paths.h"
#include "core/atomic_file.h"
#include "core/user_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

const QString kFolder = QStringLiteral("reportes");

std::optional<SupportReport> readReport(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    // With exceptions off, bad JSON gives a discarded value, which is not an object and so fails
    // the next test.
    const nlohmann::json json = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (!json.is_object())
        return std::nullopt;
    SupportReport report = SupportReport::fromJson(json);
    // remove and isQueued build paths from the id, so it has to match the file that was read:
    // "r17.json" gives "r17".
    report.id = QFileInfo(path).completeBaseName();
    return report;
}

}  // namespace

QString ReportQueue::folderPath() {
    if (AppPaths::dataDir().isEmpty())
        AppPaths::init();
    const QString folder = QDir(AppPaths::dataDir()).filePath(kFolder);
    QDir().mkpath(folder);
    return folder;
}

QString ReportQueue::pathOf(const QString& id, const char* extension) {
    // Ids name files inside the queue folder and nothing else.
    if (!AppPaths::isBareFileName(id))
        throw UserError(QStringLiteral("El reporte no tiene un nombre válido."));
    return QDir(folderPath()).filePath(id + QLatin1String(extension));
}

void ReportQueue::save(const SupportReport& report, const std::optional<QByteArray>& screenshot) {
    QString error;
    const std::string json =
        report.toJson().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // The picture goes first because pending lists ".json" files: a report that shows up there
    // already has its screenshot in place. Without a screenshot, a ".png" from an earlier save is
    // left alone.
    if (screenshot && !AtomicFile::write(pathOf(report.id, ".png"), *screenshot, &error))
        throw UserError(QStringLiteral("No se pudo guardar el reporte: ") + error);
    if (!AtomicFile::write(pathOf(report.id, ".json"), QByteArray::fromStdString(json), &error))
        throw UserError(QStringLiteral("No se pudo guardar el reporte: ") + error);
}

QList<SupportReport> ReportQueue::pending() {
    QList<SupportReport> reports;
    const QDir folder(folderPath());
    for (const QFileInfo& file : folder.entryInfoList({QStringLiteral("*.json")}, QDir::Files)) {
        if (std::optional<SupportReport> report = readReport(file.filePath()))
            reports.append(*report);
        else
            QFile::remove(file.filePath());
    }
    // Reports with the same time keep the order of the folder listing.
    std::stable_sort(
        reports.begin(), reports.end(),
        [](const SupportReport& a, const SupportReport& b) { return a.created < b.created; });
    return reports;
}

bool ReportQueue::isQueued(const QString& id) {
    return QFileInfo::exists(pathOf(id, ".json"));
}

void ReportQueue::remove(const QString& id) {
    // Once the ".json" is gone the report is out of the queue, even if deleting the picture fails.
    QFile::remove(pathOf(id, ".json"));
    QFile::remove(pathOf(id, ".png"));
}

QString ReportQueue::screenshotPath(const QString& id) {
    return pathOf(id, ".png");
}
