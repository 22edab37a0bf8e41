#pragma once

#include <QDateTime>
#include <QString>

// The names of backup copies: "<kind>-yyyyMMdd-HHmm.db", with "-2", "-3", ...
// before ".db" when that name is taken.
class BackupNames {
public:
    static constexpr const char* kAuto = "auto";
    static constexpr const char* kManual = "manual";
    static constexpr const char* kBeforeRestore = "antes-de-restaurar";

    static QString stamp(const QDateTime& moment);
    // The first name of that kind and moment that is free in `folder`.
    static QString freePath(const QString& folder, const QString& kind, const QDateTime& moment);
    static bool isAutomatic(const QString& fileName);

    // "Tavrin-respaldo-<stamp>.db", offered for a copy saved elsewhere.
    static QString suggestedName();
    // "Tavrin-mudanza-<stamp>.tavrin", offered for a migration package.
    static QString suggestedMigrationName();
};
