#pragma once

#include "data/models/repair_part.h"
#include "ui/shared/dialogs/fields_dialog.h"
#include "ui/shared/inputs/amount_pair.h"

class QLineEdit;

// A part bought outside the catalogue for this one job: it never touches stock.
class RepairLoosePartDialog : public FieldsDialog {
    Q_OBJECT
public:
    explicit RepairLoosePartDialog(QWidget* context);

    // One unit of the part, its name trimmed (empty when none was typed).
    RepairPart answer() const;

    QLineEdit* nameField() const { return name_; }
    QLineEdit* costField() const { return amounts_->first(); }
    QLineEdit* priceField() const { return amounts_->second(); }

private:
    QLineEdit* name_ = nullptr;
    AmountPair* amounts_ = nullptr;
};
