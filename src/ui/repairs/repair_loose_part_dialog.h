#pragma once

#include "data/models/repair_part.h"
#include "ui/shared/dialogs/fields_dialog.h"

#include <optional>

class QLineEdit;

// A part bought outside the catalogue for this one job: it never touches stock.
class RepairLoosePartDialog : public FieldsDialog {
    Q_OBJECT
public:
    explicit RepairLoosePartDialog(QWidget* context);

    // One unit of the part; none when cancelled or when it has no name.
    static std::optional<RepairPart> ask(QWidget* context);

    RepairPart part() const;

    QLineEdit* nameField() const { return name_; }
    QLineEdit* costField() const { return cost_; }
    QLineEdit* priceField() const { return price_; }

private:
    QLineEdit* name_ = nullptr;
    QLineEdit* cost_ = nullptr;
    QLineEdit* price_ = nullptr;
};
