#pragma once

#include "backup/backup_file.h"
#include "ui/datos/long_action_card.h"

#include <QList>

// "Respaldos guardados": the newest backups with their kind, size and actions.
class BackupsCard : public LongActionCard {
    Q_OBJECT
public:
    explicit BackupsCard(const QList<BackupFile>& backups, QWidget* parent = nullptr);

Q_SIGNALS:
    // "Respaldar ahora", offered while there is none.
    void backupRequested();
    void revealRequested(const BackupFile& backup);
    void restoreRequested(const QString& path);
    void deleteRequested(const BackupFile& backup);
};
