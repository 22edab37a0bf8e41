#pragma once

#include "support/support_report.h"

#include <QByteArray>
#include <QList>

#include <optional>

// The queue of support reports waiting to be sent: the folder "reportes" in
// the data folder, with "<id>.json" for each report and "<id>.png" for its
// screenshot. Files are replaced in one step, so a report is never found half
// written.
class ReportQueue {
public:
    // Created with its parents when missing.
    static QString folderPath();
    // Throws UserError when a file cannot be written.
    static void save(const SupportReport& report, const std::optional<QByteArray>& screenshot = {});
    // Every queued report, oldest first; files that do not hold a report are
    // deleted. The id is the file's name, whatever the file says.
    static QList<SupportReport> pending();
    // Whether the report's ".json" file is still in the queue.
    static bool isQueued(const QString& id);
    static void remove(const QString& id);
    static QString screenshotPath(const QString& id);

private:
    static QString pathOf(const QString& id, const char* extension);
};
