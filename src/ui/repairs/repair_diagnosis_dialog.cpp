#include "ui/repairs/repair_diagnosis_dialog.h"

#include "core/typed_number.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/inputs/app_text_area.h"
#include "ui/shared/layout/app_fields_row.h"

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

    quoted_ = new QLineEdit(shownAmount(repair.quoted));
    quoted_->setObjectName(QStringLiteral("quoted"));
    labor_ = new QLineEdit(shownAmount(repair.labor));
    labor_->setObjectName(QStringLiteral("labor"));
    layout->addWidget(
        new AppFieldsRow({appMoneyInput(quoted_, QStringLiteral("Cotizado"),
                                        {.helper = QStringLiteral("Lo que se le dice al cliente"),
                                         .prefix = QStringLiteral("L ")}),
                          appMoneyInput(labor_, QStringLiteral("Mano de obra"),
                                        {.helper = QStringLiteral("Los repuestos van aparte"),
                                         .prefix = QStringLiteral("L ")})}));
    setAnswerAction(QStringLiteral("Guardar diagnóstico"), QStringLiteral("save"));
    focusOnShow(diagnosis_);
}

RepairDiagnosisDialog::Answer RepairDiagnosisDialog::answer() const {
    return {diagnosis_->toPlainText().trimmed(), parseTypedNumber(quoted_->text()),
            parseTypedNumber(labor_->text())};
}

std::optional<RepairDiagnosisDialog::Answer> RepairDiagnosisDialog::ask(QWidget* context,
                                                                        const Repair& repair) {
    RepairDiagnosisDialog dialog(context, repair);
    if (!dialog.run())
        return std::nullopt;
    Answer given = dialog.answer();
    if (given.diagnosis.isEmpty())
        return std::nullopt;
    return given;
}
