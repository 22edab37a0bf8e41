/*
 * Collects a diagnosis and two amounts in a form that starts out filled from the repair. The
 * constructor copies the repair's values into the fields and keeps no link to it, so edits stay in
 * the widgets until answer() reads them. Nothing is stored here: storing the Answer is up to
 * whoever opened the dialog.
 */
#include "ui/repairs/repair_diagnosis_dialog.h"

#include "core/typed_number.h"
#include "ui/shared/inputs/app_text_area.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 520;

// Zero or less leaves the field blank instead of showing "0.00", so an amount never set comes back
// from answer() as none. 1234.5 shows as "1234.50".
QString shownAmount(double amount) {
    return amount > 0 ? QString::number(amount, 'f', 2) : QString();
}

}  // namespace

RepairDiagnosisDialog::RepairDiagnosisDialog(QWidget* context, const Repair& repair)
    : FieldsDialog(context, QStringLiteral("search"), QStringLiteral("Diagnóstico"),
                   QStringLiteral("Qué encontraste de verdad y cuánto va a costar."), kWidth) {
    QVBoxLayout* layout = column();
    diagnosis_ = new AppTextArea(QStringLiteral("Qué tiene"), 3, 6);
    QPlainTextEdit* text = diagnosis_->field();
    text->setObjectName(QStringLiteral("diagnosis"));
    text->setPlaceholderText(QStringLiteral("Ej. Batería inflada, el puerto de carga suelto"));
    text->setPlainText(repair.diagnosis);
    layout->addWidget(diagnosis_);

    amounts_ =
        new AmountPair({QStringLiteral("quoted"), QStringLiteral("Cotizado"),
                        QStringLiteral("Lo que se le dice al cliente"), shownAmount(repair.quoted)},
                       {QStringLiteral("labor"), QStringLiteral("Mano de obra"),
                        QStringLiteral("Los repuestos van aparte"), shownAmount(repair.labor)});
    layout->addWidget(amounts_);
    setAnswerAction(QStringLiteral("Guardar diagnóstico"), QStringLiteral("save"));
    focusOnShow(text);
}

RepairDiagnosisDialog::Answer RepairDiagnosisDialog::answer() const {
    // Each amount is parsed on its own, so one can be none while the other carries a number.
    return {diagnosisField()->toPlainText().trimmed(), parseTypedNumber(quotedField()->text()),
            parseTypedNumber(laborField()->text())};
}
