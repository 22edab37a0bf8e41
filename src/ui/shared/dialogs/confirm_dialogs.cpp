/*
 * Asks for confirmation before an action. Both public functions only pick the colour, icon and
 * texts, then pass them to confirm(), which builds the dialog, waits for it and turns the outcome
 * into true or none.
 */
#include "ui/shared/dialogs/confirm_dialogs.h"

#include "ui/shared/dialogs/app_dialog.h"

namespace {

std::optional<bool> confirm(QWidget* context, AppInk ink, const QString& icon, const QString& title,
                            const QString& message, const QString& mainLabel) {
    AppDialog dialog(context, icon, title, QString(), AppDialog::messageBody(message, 13.5, 1.5),
                     480);
    dialog.setAccent(ink);
    // The same icon marks the dialog's head and its main button.
    dialog.setAction(mainLabel, icon, [&dialog] { dialog.closeWith(true); });
    // The value needs no reading: this handler is the one place that closes with a result, and it
    // passes true.
    if (dialog.run())
        return true;
    return std::nullopt;
}

}  // namespace

std::optional<bool> confirmDialog(QWidget* context, const QString& message) {
    return confirm(context, AppColorRole::danger, QStringLiteral("delete_outline"),
                   QStringLiteral("¿Eliminar?"), message, QStringLiteral("Eliminar"));
}

std::optional<bool> confirmActionDialog(QWidget* context, const QString& message,
                                        const QString& confirmLabel, bool danger,
                                        const QString& title) {
    return confirm(context, danger ? AppColorRole::danger : AppColorRole::accent,
                   danger ? QStringLiteral("warning_amber") : QStringLiteral("help_outline"), title,
                   message, confirmLabel);
}
