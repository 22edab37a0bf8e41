/*
 * Offers to restore from a file and shows the steps of a restore as it advances. The button only
 * emits a signal; the card starts no restore itself, and its progress follows the task line given
 * to the constructor. A fixed notice below explains how to move to another computer.
 */
#include "ui/datos/restore_card.h"

#include "backup/staged_restore.h"
#include "ui/shared/buttons/app_outlined_button.h"
#include "ui/shared/feedback/step_progress.h"
#include "ui/shared/layout/app_notice_box.h"

#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

RestoreCard::RestoreCard(const DatabaseTaskLine& restoreLine, QWidget* parent)
    : ExplainedActionCard(
          QStringLiteral("settings_backup_restore"), QStringLiteral("Restaurar"),
          AppColorRole::warning,
          QStringLiteral(
              "Recuperá tu información o pasala a otra computadora. Reemplaza todo lo de "
              "ahora y reinicia la app. Antes se guarda sola una copia de lo actual, por "
              "si elegiste el respaldo equivocado."),
          12, parent) {
    QVBoxLayout* layout = column();
    // Registered as a busy control, so that a second restore cannot be started from here while a
    // long action runs.
    layout->addWidget(waitingWhileBusy(appOutlinedButton(
        QStringLiteral("Restaurar desde un archivo"), [this] { Q_EMIT restoreFromFileRequested(); },
        QStringLiteral("folder_open"))));
    // The step names come from StagedRestore, which keeps the wording with the restore and not in
    // this card.
    auto* progress = new StepProgress(restoreLine, &StagedRestore::stepName);
    progress->setObjectName(QStringLiteral("restoreSteps"));
    progress->bar()->setObjectName(QStringLiteral("restoreProgress"));
    layout->addWidget(progress);

    auto* note = new AppNoticeBox(
        QStringLiteral("swap_horiz"), QString(),
        QStringLiteral("Para cambiar de computadora usá «Mudarme a otra computadora»: ese archivo "
                       "lleva la base Y las fotos. Lo copiás a una USB, instalás Tavrin en la "
                       "máquina nueva y lo restaurás acá mismo."),
        AppColorRole::warning);
    layout->addWidget(note);
}
