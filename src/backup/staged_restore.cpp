#include "backup/staged_restore.h"

#include "backup/backup_names.h"
#include "backup/backup_validator.h"
#include "backup/database_copier.h"
#include "backup/restore_check.h"
#include "backup/stream_copy.h"
#include "core/file_failure.h"
#include "core/user_error.h"
#include "db/db_error.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>

namespace {

QString nothingChanged(const QString& reason) {
    return reason + QStringLiteral(" No se cambió nada.");
}

}  // namespace

QString StagedRestore::stepName(int step) {
    switch (step) {
        case 1:
            return QStringLiteral("Revisando el respaldo");
        case 2:
            return QStringLiteral("Guardando una copia de lo actual");
        default:
            return QStringLiteral("Copiando el respaldo");
    }
}

StagedRestore::StagedRestore(const Plan& plan, const QString& backupPath,
                             const std::function<void(int step)>& stepDone)
    : plan_(plan) {
    const auto done = [&stepDone](int step) {
        if (stepDone)
            stepDone(step);
    };
    if (!BackupValidator::isValidBackup(backupPath))
        throw UserError(nothingChanged(QStringLiteral(
            "Ese archivo no es un respaldo que se pueda usar: está dañado o no es una base de "
            "Tavrin.")));
    const RestoreCheck checked(backupPath);
    done(1);
    keepSafetyCopy();
    done(2);
    copyBesideDatabase(checked.checkedFile());
    done(3);
}

StagedRestore::~StagedRestore() {
    if (beside_)
        beside_->cancelWriting();
}

// The data about to be replaced is kept first; without that copy nothing is
// replaced. A database too damaged for a consistent copy (often the reason
// for the restore) is kept as its files stand on disk.
void StagedRestore::keepSafetyCopy() const {
    const QString kind = QLatin1String(BackupNames::kBeforeRestore);
    QString reason;
    try {
        DatabaseCopier::copyInto(plan_.database, plan_.backupsFolder, kind, plan_.moment);
        return;
    } catch (const DbError& error) {
        reason = error.message();
    } catch (const UserError& error) {
        reason = error.message();
    }
    try {
        DatabaseCopier::copyAsItIs(plan_.database, plan_.backupsFolder, kind, plan_.moment);
    } catch (const UserError&) {
        throw UserError(nothingChanged(
            QStringLiteral(
                "No se pudo guardar una copia de los datos actuales antes de restaurar (%1).")
                .arg(reason)));
    }
}

// Written beside the database and only renamed over it by `commit`, so a
// failure at any point leaves either the old or the new data whole.
void StagedRestore::copyBesideDatabase(const QString& checkedFile) {
    QFile in(checkedFile);
    beside_ = std::make_unique<QSaveFile>(plan_.database);
    if (!in.open(QIODevice::ReadOnly) || !beside_->open(QIODevice::WriteOnly) ||
        StreamCopy::copy(in, *beside_) != StreamCopy::Result::ok) {
        beside_->cancelWriting();
        beside_.reset();
        throw UserError(nothingChanged(
            QStringLiteral("No se pudo copiar el respaldo junto a la base. Revisá que haya "
                           "espacio en el disco.")));
    }
    // The UI thread commits it.
    if (QCoreApplication::instance())
        beside_->moveToThread(QCoreApplication::instance()->thread());
}

QString StagedRestore::commit() {
    if (!beside_ || !beside_->commit())
        return QStringLiteral("No se pudo poner el respaldo en lugar de la base: %1.")
            .arg(beside_ ? FileFailure::reasonOf(*beside_) : QString());
    beside_.reset();
    return {};
}
