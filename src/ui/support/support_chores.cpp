/*
 * Starts two independent background jobs on behalf of the shell: the update check and the sending
 * of queued reports. The check's answer is recorded first and then, if it calls for a notice,
 * shown.
 */
#include "ui/support/support_chores.h"

#include "core/installation_id.h"
#include "support/report_service.h"
#include "support/update_service.h"
#include "ui/shared/actions/background_task.h"
#include "ui/support/update_notice.h"

#include <QWidget>

namespace {

QString installationId() {
    // An id that cannot be read becomes an empty one, and the check goes ahead with it.
    try {
        return InstallationId::get();
    } catch (const std::exception&) {
        return {};
    }
}

void checkForUpdate(QWidget* shell) {
    UpdateService& service = UpdateService::instance();
    // A refused turn skips only the update check; afterFirstFrame() still goes on to the queued
    // reports.
    if (!service.takeStartupTurn())
        return;
    const QString endpoint = service.endpoint();
    const QString id = installationId();
    runInBackground<UpdateCheck>(
        shell, [endpoint, id] { return UpdateService::ask(endpoint, id); },
        [shell](const UpdateCheck& answer) {
            try {
                UpdateService::instance().record(answer);
            } catch (const std::exception&) {
                // The answer is simply not remembered.
            }
            // The shell may have been hidden while the worker waited; no notice is put over it
            // then.
            if (const std::optional<UpdateCheck> notice =
                    UpdateService::instance().noticeFor(answer);
                notice && shell->isVisible())
                UpdateNotice::show(shell, *notice);
        });
}

}  // namespace

void SupportChores::afterFirstFrame(QWidget* shell) {
    checkForUpdate(shell);
    runInBackground<int>(
        shell,
        [] {
            try {
                return ReportService::sendPending();
            } catch (const std::exception&) {
                return 0;
            }
        },
        [](int) {});
}
