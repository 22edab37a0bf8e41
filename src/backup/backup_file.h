#pragma once

#include <QDateTime>
#include <QString>

// One copy in the backups folder.
struct BackupFile {
    QString file;
    QDateTime modified;
    qint64 bytes = 0;
    bool automatic = false;

    static BackupFile at(const QString& path);

    QString name() const;
    // "1023 B", "2 KB", "1.0 MB".
    QString size() const;
    static QString sizeText(qint64 bytes);
};
