#pragma once

#include "data/models/repair.h"
#include "ui/shared/dialogs/fields_dialog.h"
#include "ui/shared/inputs/amount_pair.h"
#include "ui/shared/inputs/app_text_area.h"

#include <QString>

#include <optional>

class QLineEdit;
class QPlainTextEdit;

// What the technician found and what it will cost.
class RepairDiagnosisDialog : public FieldsDialog {
    Q_OBJECT
public:
    struct Answer {
        QString diagnosis;  // trimmed; empty says nothing was found
        // None when the field is empty or no number: the stored amount stays.
        std::optional<double> quoted;
        std::optional<double> labor;
    };

    RepairDiagnosisDialog(QWidget* context, const Repair& repair);

    Answer answer() const;

    QPlainTextEdit* diagnosisField() const { return diagnosis_->field(); }
    QLineEdit* quotedField() const { return amounts_->first(); }
    QLineEdit* laborField() const { return amounts_->second(); }

private:
    AppTextArea* diagnosis_ = nullptr;
    AmountPair* amounts_ = nullptr;
};
