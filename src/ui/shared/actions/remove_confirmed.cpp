/*
 * Asks first, then removes under guarded(), which tells a failure.
 */
#include "ui/shared/actions/remove_confirmed.h"

#include "ui/shared/actions/guarded.h"
#include "ui/shared/dialogs/confirm_dialogs.h"

#include <QPointer>
#include <QWidget>

bool removeConfirmed(QWidget* context, const QString& question,
                     const std::function<void()>& remove) {
    const QPointer<QWidget> alive(context);
    const std::optional<bool> sure = confirmDialog(context, question);
    // The page may be destroyed while the dialog is open, so it is tested before `remove` can run.
    return alive && sure && guarded(context, remove);
}
