#pragma once

#include "ui/payables/payable_line.h"
#include "ui/shared/dialogs/app_dialog.h"

#include <QString>

#include <optional>

class QLineEdit;

// A late charge a supplier added to a purchase: its amount and reason as
// typed. The reason starts as "Mora de N días" on a purchase N days late.
class SupplierChargeDialog : public AppDialog {
    Q_OBJECT
public:
    struct Typed {
        QString amount;
        QString reason;
    };

    SupplierChargeDialog(QWidget* context, const PayableLine& line);

    // What was typed, or none when closed without "Registrar recargo".
    static std::optional<Typed> ask(QWidget* context, const PayableLine& line);

    QLineEdit* amountField() const { return amount_; }
    QLineEdit* reasonField() const { return reason_; }

private:
    QLineEdit* amount_;
    QLineEdit* reason_;
};
