#pragma once

#include "ui/shared/dialogs/app_dialog.h"

#include <QString>

#include <optional>

class QLineEdit;

// A late charge added to a document on credit, a purchase or an invoice: its
// amount and reason as typed. The reason starts as "Mora de N días" on a
// document N days late. Each side gives its own words.
class AccountChargeDialog : public AppDialog {
    Q_OBJECT
public:
    struct Texts {
        QString title;
        QString subtitle;
        QString action;  // the confirm button
        QString reasonHint;
        QString documentLabel;  // "Compra", "Factura"
        QString ownerLabel;     // "Proveedor", "Cliente"
    };
    struct Document {
        QString reference;
        QString owner;
        double owed = 0;
        qint64 daysLate = 0;
    };
    struct Typed {
        QString amount;
        QString reason;
    };

    AccountChargeDialog(QWidget* context, const Texts& texts, const Document& document);

    // What was typed, or none when the dialog was closed without its action.
    static std::optional<Typed> ask(QWidget* context, const Texts& texts, const Document& document);

    QLineEdit* amountField() const { return amount_; }
    QLineEdit* reasonField() const { return reason_; }

private:
    QLineEdit* amount_;
    QLineEdit* reason_;
};
