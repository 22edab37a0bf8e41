#pragma once

#include "data/models/repair.h"
#include "ui/shared/dialogs/fields_dialog.h"
#include "ui/shared/inputs/app_text_area.h"

#include <QString>

class QLineEdit;
class QPlainTextEdit;

// Closing without delivery, as "unrepaired" or "unclaimed": why, and how much
// of the advance goes back.
class RepairCloseDialog : public FieldsDialog {
    Q_OBJECT
public:
    struct Answer {
        QString reason;     // trimmed, may be empty
        double refund = 0;  // 0 without an advance or when the field is no number
    };

    RepairCloseDialog(QWidget* context, const Repair& repair, const QString& status);

    Answer answer() const;

    QPlainTextEdit* reasonField() const { return reason_->field(); }
    // Null when the repair had no advance.
    QLineEdit* refundField() const { return refund_; }

private:
    AppTextArea* reason_ = nullptr;
    QLineEdit* refund_ = nullptr;
};
