#pragma once

#include "backup/backup_file.h"
#include "ui/shared/layout/app_responsive_widget.h"

#include <QList>

#include <optional>

class QVBoxLayout;

// The newest backups, one row each with its date and file name, its kind, its
// size and its actions. Wide, kind and size stand in columns of their own; on
// a phone they go under the date so the row fits the width.
class BackupsTable : public AppResponsiveWidget {
    Q_OBJECT
public:
    explicit BackupsTable(const QList<BackupFile>& backups, QWidget* parent = nullptr);

Q_SIGNALS:
    void revealRequested(const BackupFile& backup);
    void restoreRequested(const QString& path);
    void deleteRequested(const BackupFile& backup);

protected:
    void phoneChanged(bool phone) override;

private:
    QWidget* header(bool phone) const;
    QWidget* row(const BackupFile& backup, bool phone);
    QWidget* actions(const BackupFile& backup);

    QList<BackupFile> backups_;
    QVBoxLayout* rows_;
    // Which form the rows now have.
    std::optional<bool> built_;
};
