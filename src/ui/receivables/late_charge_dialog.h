#pragma once

#include "data/models/receivable_row.h"
#include "ui/shared/dialogs/app_dialog.h"

#include <QString>

#include <optional>

class QLineEdit;

// A late charge the business adds to an invoice: its amount and reason as
// typed. The reason starts as "Mora de N días" on an invoice N days late.
class LateChargeDialog : public AppDialog {
    Q_OBJECT
public:
    struct Typed {
        QString amount;
        QString reason;
    };

    LateChargeDialog(QWidget* context, const ReceivableRow& row, int creditDays);

    // What was typed, or none when the dialog was closed without "Cargar recargo".
    static std::optional<Typed> ask(QWidget* context, const ReceivableRow& row, int creditDays);
    // "Mora de 12 días", "Mora de 1 día"; empty when not late.
    static QString lateReason(qint64 daysLate);

    QLineEdit* amountField() const { return amount_; }
    QLineEdit* reasonField() const { return reason_; }

private:
    QLineEdit* amount_;
    QLineEdit* reason_;
};
