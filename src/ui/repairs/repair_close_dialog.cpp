/*
 * Builds the form that ends a repair without an invoice and reads back what was typed. The
 * constructor picks the wording from the status, then stacks the reason, the refund and a note
 * about the parts in the base dialog's column. Whether the repair had an advance decides if the
 * refund field exists, and answer() relies on that same pointer. Nothing is stored here: the
 * caller takes the answer and does the writing.
 */
#include "ui/repairs/repair_close_dialog.h"

#include "core/money.h"
#include "core/typed_number.h"
#include "ui/shared/inputs/app_text_area.h"
#include "ui/shared/inputs/lempira_input.h"
#include "ui/shared/text/app_label.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 480;

// Any status other than kUnrepaired gets the unclaimed wording, here and in subtitleOf().
QString titleOf(const QString& status) {
    return status == Repair::kUnrepaired ? QStringLiteral("Cerrar sin arreglo")
                                         : QStringLiteral("Marcar como no reclamado");
}

QString subtitleOf(const QString& status) {
    return status == Repair::kUnrepaired
               ? QStringLiteral("El cliente se lo lleva como estaba. No se genera factura.")
               : QStringLiteral("Nadie vino a recogerlo. No se genera factura.");
}

}  // namespace

RepairCloseDialog::RepairCloseDialog(QWidget* context, const Repair& repair, const QString& status)
    : FieldsDialog(context, QStringLiteral("cancel"), titleOf(status), subtitleOf(status), kWidth) {
    setAccent(AppColorRole::danger);
    QVBoxLayout* layout = column();
    reason_ = new AppTextArea(QStringLiteral("Por qué"), 2, 5);
    reasonField()->setObjectName(QStringLiteral("reason"));
    reasonField()->setPlaceholderText(QStringLiteral("Ej. No hay repuesto en el país"));
    layout->addWidget(reason_);
    if (repair.deposit > 0) {
        // Starts at the whole advance: 350 shows as "350.00", and left alone it returns all of it.
        // Without an advance refund_ stays null.
        refund_ = new QLineEdit(QString::number(repair.deposit, 'f', 2));
        refund_->setObjectName(QStringLiteral("refund"));
        layout->addWidget(lempiraInput(refund_, QStringLiteral("Cuánto se le devuelve"),
                                       QStringLiteral("Adelantó ") + Money::format(repair.deposit) +
                                           QStringLiteral(". Si cobrás la revisión, poné menos.")));
    }
    auto* note = everyLineLabel(QStringLiteral("Los repuestos que se le pusieron vuelven al "
                                               "inventario: si no se cobran, no se pueden perder "
                                               "también."),
                                {12.5, 400, AppColorRole::muted});
    layout->addWidget(note);
    setAnswerAction(QStringLiteral("Cerrar"), QStringLiteral("save"));
    focusOnShow(reasonField());
}

// Reads the fields as they stand at the call. The null test is needed because a repair without an
// advance never got a refund field.
RepairCloseDialog::Answer RepairCloseDialog::answer() const {
    return {reasonField()->toPlainText().trimmed(),
            refund_ ? readTypedNumber(refund_->text()) : 0.0};
}
