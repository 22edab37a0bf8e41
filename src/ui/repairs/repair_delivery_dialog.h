#pragma once

#include "data/models/repair.h"
#include "data/models/repair_totals.h"
#include "ui/shared/dialogs/fields_dialog.h"

#include <optional>

class QLineEdit;

// The hand-over: the account, what the customer pays now and the warranty
// the invoice fixes.
class RepairDeliveryDialog : public FieldsDialog {
    Q_OBJECT
public:
    struct Answer {
        double paidNow = 0;  // 0 when the field is no number
        // None when the field is not a whole number: the company's default.
        std::optional<int> warrantyDays;
    };

    RepairDeliveryDialog(QWidget* context, const Repair& repair, const RepairTotals& totals,
                         int defaultWarrantyDays);

    Answer answer() const;

    QLineEdit* paidField() const { return paid_; }
    QLineEdit* warrantyField() const { return warranty_; }

private:
    QLineEdit* paid_ = nullptr;
    QLineEdit* warranty_ = nullptr;
};
