/*
 * Runs a database backup on a worker, follows it with a watcher, and records and shows the time of
 * the last one that succeeded. backupNow() picks the target name and starts the copy; when the
 * watcher reports the end, recordCopy() stores the time, then updates the draft and the label.
 * busy_ covers the time from start to end, and backupFinished is emitted on failure as well as on
 * success.
 */
#include "ui/config/copias_card.h"

#include "backup/backup_service.h"
#include "core/clock.h"
#include "data/company/local_db.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/feedback/app_toast.h"
#include "ui/shared/text/app_icon_label.h"
#include "ui/shared/text/app_label.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

const QString kFailure = QStringLiteral("No se pudo crear la copia: ");

}  // namespace

CopiasCard::CopiasCard(const SettingsDraft& d)
    : SettingsCard(d, QStringLiteral("backup"), QStringLiteral("Copias de seguridad"),
                   QStringLiteral("Mantén tus datos seguros.")),
      last_(new AppLabel({}, {13.5, 500})) {
    auto* line = new QHBoxLayout;
    line->setSpacing(8);
    line->addWidget(new AppIconLabel(QStringLiteral("history"), AppColorRole::muted, 18));
    line->addWidget(last_, 1);
    body()->addLayout(line);
    body()->addWidget(new AppPrimaryButton(QStringLiteral("cloud_upload"),
                                           QStringLiteral("Crear copia ahora"),
                                           [this] { backupNow(); }));
    fill();
}

QString CopiasCard::freeName(const QString& dir, const QString& suggested) {
    const QFileInfo name(suggested);
    QString candidate = suggested;
    // Each try is built from the original name, so the numbers do not stack: with x.db and x-2.db
    // taken, n goes from 2 to 3 and the result is x-3.db.
    for (int n = 2; QFileInfo::exists(QDir(dir).filePath(candidate)); ++n)
        candidate = name.completeBaseName() + QStringLiteral("-%1.").arg(n) + name.suffix();
    return QDir(dir).filePath(candidate);
}

void CopiasCard::backupNow() {
    if (busy_)
        return;
    QFuture<void> copy;
    const bool started = guarded(
        this,
        [&] {
            const QString dir = BackupService::instance().defaultDir();
            copy = BackupService::instance().backupToInBackground(
                freeName(dir, BackupService::suggestedName()));
        },
        kFailure);
    // When the copy could not start there is no watcher to report the end, so the signal is sent
    // here and busy_ stays false for a new try.
    if (!started) {
        Q_EMIT backupFinished();
        return;
    }
    busy_ = true;
    auto* watcher = new QFutureWatcher<void>(this);
    connect(watcher, &QFutureWatcher<void>::finished, this, [this, watcher] {
        watcher->deleteLater();
        busy_ = false;
        if (guarded(
                this,
                [&] {
                    // The future has already finished; waitForFinished() rethrows an exception
                    // from the worker, so guarded() can report it and recordCopy() is skipped.
                    watcher->future().waitForFinished();
                    recordCopy();
                },
                kFailure))
            AppToast::success(this, QStringLiteral("Copia de seguridad creada"));
        Q_EMIT backupFinished();
    });
    // Set after connect(), as Qt asks, so that the end of a quick copy is not missed.
    watcher->setFuture(copy);
}

void CopiasCard::recordCopy() {
    const QDateTime now = Clock::now();
    // Written first: if it throws, the draft and the label keep the earlier time.
    LocalDb::instance().setMeta(QStringLiteral("last_manual_backup"),
                                now.toString(Qt::ISODateWithMs));
    draft().lastManualBackup = now.toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    fill();
    announceEdit();
}

void CopiasCard::fill() {
    last_->setText(QStringLiteral("Último respaldo: ") + draft().lastManualBackup);
}
