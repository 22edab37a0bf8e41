#pragma once

#include <QDateTime>
#include <QString>

#include <nlohmann/json.hpp>

enum class ReportKind { problem, suggestion };

// One support report, as it is queued on disk and sent to the maker. It
// carries what the user wrote and a few facts about the installation, never a
// PIN, a pairing code or any other secret.
struct SupportReport {
    QString id;
    ReportKind kind = ReportKind::problem;
    QString text;
    QString contact;
    QString screen;
    bool hasScreenshot = false;
    QDateTime created;
    QString version;
    int build = 0;
    QString machine;
    QString businessKind;
    QString company;
    int attempts = 0;
    QString lastError;

    // The fourteen keys in their order; "creado" in UTC.
    nlohmann::ordered_json toJson() const;
    // Missing or null texts read as empty; an unreadable "creado" as now.
    static SupportReport fromJson(const nlohmann::json& json);

    static QString kindName(ReportKind kind);
    static ReportKind kindOf(const QString& name);
};
