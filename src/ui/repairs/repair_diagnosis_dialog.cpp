#include "ui/repairs/repair_diagnosis_dialog.h"

#include "core/typed_number.h"
#include "ui/shared/inputs/app_text_area.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 520;

QString shownAmount(double amount) {
    return amount > 0 ? QString::number(amount, 'f', 2) : QString();
}

}  // namespace

RepairDiagnosisDialog::RepairDiagnosisDialog(QWidget* context, const Repair& repair)
    : FieldsDialog(context, QStringLiteral("search"), QStringLiteral("Diagnóstico"),
                   QStringLiteral("Qué encontraste de verdad y cuánto va a costar."), kWidth) {
    QVBoxLayout* layout = column();
    auto* area = new AppTextArea(QStringLiteral("Qué tiene"), 3, 6);
    diagnosis_ = area->field();
    diagnosis_->setObjectName(QStringLiteral("diagnosis"));
    diagnosis_->setPlaceholderText(
        QStringLiteral("Ej. Batería inflada, el puerto de carga suelto"));
    diagnosis_->setPlainText(repair.diagnosis);
    layout->addWidget(area);

    amounts_ =
        new AmountPair({QStringLiteral("quoted"), QStringLiteral("Cotizado"),
                        QStringLiteral("Lo que se le dice al cliente"), shownAmount(repair.quoted)},
                       {QStringLiteral("labor"), QStringLiteral("Mano de obra"),
                        QStringLiteral("Los repuestos van aparte"), shownAmount(repair.labor)});
    layout->addWidget(amounts_);
    setAnswerAction(QStringLiteral("Guardar diagnóstico"), QStringLiteral("save"));
    focusOnShow(diagnosis_);
}

RepairDiagnosisDialog::Answer RepairDiagnosisDialog::answer() const {
    return {diagnosis_->toPlainText().trimmed(), parseTypedNumber(quotedField()->text()),
            parseTypedNumber(laborField()->text())};
}
