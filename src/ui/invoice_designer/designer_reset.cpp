/*
 * Shows the warning and counts a dialog closed without an answer as a no.
 */
#include "ui/invoice_designer/designer_reset.h"

#include "ui/shared/dialogs/confirm_dialogs.h"

bool confirmDesignerReset(QWidget* parent) {
    return confirmActionDialog(
               parent,
               QStringLiteral(
                   "Se vuelve al diseño de fábrica y se pierde lo que acomodaste. ¿Seguir?"),
               QStringLiteral("Volver al original"), true)
        .value_or(false);
}
