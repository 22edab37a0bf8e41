/*
 * Asks about a document by its reference, then removes it under guarded().
 */
#include "ui/shared/actions/remove_document.h"

#include "ui/shared/actions/guarded.h"
#include "ui/shared/dialogs/confirm_dialogs.h"

#include <QPointer>
#include <QWidget>

bool removeDocument(QWidget* context, const QString& reference,
                    const std::function<void()>& remove) {
    const QPointer<QWidget> self(context);
    const std::optional<bool> confirmed =
        confirmDialog(context, QStringLiteral("¿Eliminar ") + reference + u'?');
    // A page that died while the dialog was open stops the removal, since `remove` may still use
    // it.
    if (!self || !confirmed)
        return false;
    return guarded(context, remove, QStringLiteral("No se pudo eliminar: "));
}
