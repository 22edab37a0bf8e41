/*
 * Ties a form's callbacks to the dialog's main button: `ready` enables it, `actionLabel` may
 * rename it and `save` runs on a press.
 */
#include "ui/shared/dialogs/saving_form_dialog.h"

#include "ui/shared/actions/guarded.h"
#include "ui/shared/buttons/app_primary_button.h"

SavingFormDialog::SavingFormDialog(QWidget* context, const QString& icon, const QString& title,
                                   const QString& subtitle, QWidget* form, int width,
                                   const QString& actionLabel, const QString& actionIcon,
                                   Form behaviour)
    : AppDialog(context, icon, title, subtitle, form, width),
      form_(std::move(behaviour)),
      context_(context) {
    setCloseLabel(QStringLiteral("Cancelar"));
    // The dialog closes only when the form calls the function it receives here, which may be long
    // after `save` returned.
    setAction(actionLabel, actionIcon,
              [this] { guarded(body(), [this] { form_.save([this] { closeWith(true); }); }); });
    // Calls `ready` during construction, so the form must be able to answer before the dialog is
    // shown.
    formChanged();
}

void SavingFormDialog::formChanged() {
    if (form_.actionLabel)
        actionButton()->setText(form_.actionLabel());
    actionButton()->setEnabled(form_.ready());
}

bool SavingFormDialog::saved(const std::function<void(QWidget* context)>& announce) {
    if (!run())
        return false;
    // The pointer turns null if the context was destroyed while the dialog ran.
    if (context_)
        announce(context_);
    return true;
}
