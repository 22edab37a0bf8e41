#pragma once

#include "core/saltos_de_costo.h"
#include "ui/shared/dialogs/app_dialog.h"

#include <QList>

// Asks before a purchase overwrites costs that moved 15 % or more: each line
// with what it cost until now and what it is being entered at.
class PurchaseCostJumpDialog : public AppDialog {
    Q_OBJECT
public:
    PurchaseCostJumpDialog(QWidget* context, const QList<SaltosDeCosto::Salto>& jumps);

    // True for "Guardar así"; "Cancelar" or closing the dialog answer false.
    static bool confirm(QWidget* context, const QList<SaltosDeCosto::Salto>& jumps);
};
