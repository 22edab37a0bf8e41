/*
 * Asks for the cash in the drawer at the start of a shift and returns it as text. The input, its
 * checking and the closing are left to FigureDialog; this class supplies the wording, the amount
 * rule and a note on why the figure matters.
 */
#include "ui/pos/opening_cash_dialog.h"

#include "ui/shared/inputs/app_input.h"
#include "ui/shared/text/app_icon_label.h"
#include "ui/shared/text/app_label.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

OpeningCashDialog::OpeningCashDialog(QWidget* context)
    : FigureDialog(context, QStringLiteral("lock_open"), QStringLiteral("Abrir caja"),
                   QStringLiteral("Contá el efectivo con el que arrancás el turno (el fondo de "
                                  "cambio)."),
                   440, QStringLiteral("0"), 10) {
    setCloseLabel(QStringLiteral("Cancelar"));
    // What cannot open the register stays in the field with the reason under it.
    setAction(QStringLiteral("Abrir caja"), QStringLiteral("lock_open"), [this] { answer(); });
    // TypedRule::amount() is handed over together with the input, so the rule applies to this same
    // field.
    placeInput(appMoneyInput(field(), QStringLiteral("Efectivo inicial"),
                             {.prefix = QStringLiteral("L ")}),
               TypedRule::amount());
    auto* note = new QHBoxLayout;
    note->setSpacing(8);
    note->addWidget(new AppIconLabel(QStringLiteral("info"), AppColorRole::muted, 18), 0,
                    Qt::AlignTop);
    auto* text = wrappedLabel(
        QStringLiteral("Este número es contra el que se va a comparar el conteo al cerrar. Si lo "
                       "pones mal, el corte va a salir con faltante o sobrante sin que nadie se "
                       "haya robado nada."),
        {12.5, 400, AppColorRole::muted});
    note->addWidget(text, 1);
    column()->addLayout(note);
    focusFieldOnShow();
}

// Returns the text unconverted, so the caller has to parse it into an amount. The dialog lives
// only for this call.
std::optional<QString> OpeningCashDialog::ask(QWidget* context) {
    OpeningCashDialog dialog(context);
    return dialog.askText();
}
