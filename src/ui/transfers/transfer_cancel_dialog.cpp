#include "ui/transfers/transfer_cancel_dialog.h"

#include "ui/shared/inputs/app_input.h"
#include "ui/shared/layout/app_notice_box.h"

#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

TransferCancelDialog::TransferCancelDialog(QWidget* context, const QString& reference)
    : AppDialog(context, QStringLiteral("undo"), QStringLiteral("Devolver la mercadería"),
                reference, new QWidget, 460),
      reason_(new QLineEdit) {
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);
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
    setAction(QStringLiteral("Devolver a esta sucursal"), QStringLiteral("undo"),
              [this] { closeWith(true); });
    QTimer::singleShot(0, reason_, [this] { reason_->setFocus(Qt::OtherFocusReason); });
}

std::optional<QString> TransferCancelDialog::ask(QWidget* context, const QString& reference) {
    TransferCancelDialog dialog(context, reference);
    if (!dialog.run())
        return std::nullopt;
    return dialog.reason_->text();
}
