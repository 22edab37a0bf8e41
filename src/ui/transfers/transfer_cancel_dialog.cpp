/*
 * Asks for a reason before the goods of an outgoing transfer return to this branch. The
 * constructor fills the shared dialog frame with a warning and one text field, and ask() runs it
 * and turns the outcome into an optional string.
 */
#include "ui/transfers/transfer_cancel_dialog.h"

#include "ui/shared/inputs/app_input.h"
#include "ui/shared/inputs/focus_on_show.h"
#include "ui/shared/layout/app_notice_box.h"
#include "ui/shared/layout/box_layouts.h"

#include <QLineEdit>
#include <QVBoxLayout>

TransferCancelDialog::TransferCancelDialog(QWidget* context, const QString& reference)
    : AppDialog(context, QStringLiteral("undo"), QStringLiteral("Devolver la mercadería"),
                reference, new QWidget, 460),
      reason_(new QLineEdit) {
    auto* layout = columnLayout(body(), 14);
    layout->addWidget(new AppNoticeBox(
        QStringLiteral("warning"), QString(),
        QStringLiteral("Hacelo sólo si la mercadería NO llegó a la otra sucursal. Si allá ya la "
                       "recibieron, devolverla acá la contaría dos veces."),
        AppColorRole::warning));
    layout->addWidget(appInput(reason_, QStringLiteral("Por qué se devuelve"),
                               {.helper = QStringLiteral("Después nadie se acuerda"),
                                .hint = QStringLiteral("Ej. la camioneta no salió")}));
    setAccent(AppColorRole::danger);
    setCloseLabel(QStringLiteral("Cancelar"));
    // Only the decision goes through closeWith(); the typed reason stays in the field until ask()
    // reads it.
    setAction(QStringLiteral("Devolver a esta sucursal"), QStringLiteral("undo"),
              [this] { closeWith(true); });
    focusOnShow(reason_);
}

std::optional<QString> TransferCancelDialog::ask(QWidget* context, const QString& reference) {
    TransferCancelDialog dialog(context, reference);
    if (!dialog.run())
        return std::nullopt;
    // An empty field comes back as an empty string, which the caller can tell apart from the
    // nullopt of a cancel.
    return dialog.reason_->text();
}
