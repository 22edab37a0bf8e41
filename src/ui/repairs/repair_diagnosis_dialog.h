#pragma once

#include "data/models/repair.h"
#include "ui/shared/dialogs/fields_dialog.h"

#include <QString>

#include <optional>

class QLineEdit;
class QPlainTextEdit;

// What the technician found and what it will cost.
class RepairDiagnosisDialog : public FieldsDialog {
    Q_OBJECT
public:
    struct Answer {
        QString diagnosis;  // trimmed, never empty
        // None when the field is empty or no number: the stored amount stays.
        std::optional<double> quoted;
        std::optional<double> labor;
    };

    RepairDiagnosisDialog(QWidget* context, const Repair& repair);

    // None when cancelled or when "Qué tiene" was left empty.
    static std::optional<Answer> ask(QWidget* context, const Repair& repair);

    Answer answer() const;

    QPlainTextEdit* diagnosisField() const { return diagnosis_; }
    QLineEdit* quotedField() const { return quoted_; }
    QLineEdit* laborField() const { return labor_; }

private:
    QPlainTextEdit* diagnosis_ = nullptr;
    QLineEdit* quoted_ = nullptr;
    QLineEdit* labor_ = nullptr;
};
