/*
 * Collects the transfers switch and the backup dates, stopping early when the principal PC makes
 * the backups.
 */
#include "alerts/alert_inputs.h"

#include "backup/backup_service.h"
#include "data/settings/optional_modules.h"

AlertInputs AlertInputs::read() {
    AlertInputs inputs;
    inputs.transfersOn = OptionalModules::isOn(QStringLiteral("Traslados"));
    inputs.backupsOnPrincipal = BackupService::backupsOnPrincipal();
    // The backup fields keep their defaults; AlertService::backups() returns on this same flag
    // before looking at them.
    if (inputs.backupsOnPrincipal)
        return inputs;
    const BackupService& service = BackupService::instance();
    const QList<BackupFile> files = service.list();
    if (!files.isEmpty())
        inputs.newestBackup = files.first().modified;
    inputs.hasOffsite = service.hasOffsite();
    inputs.lastOffsite = service.lastOffsite();
    return inputs;
}
