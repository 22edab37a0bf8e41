#pragma once

#include "ui/shared/dialogs/app_dialog.h"
#include "ui/shared/layout/app_figures_box.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class AppInput;
class QComboBox;
class QLineEdit;
class QPushButton;

// What is owed on one document on credit, as its statement and its payment show it.
struct AccountFigures {
    double total = 0;
    double charges = 0;
    double paid = 0;
    double owed = 0;
};

// What the payment dialog hands back: the amount held to what is owed, and
// the cheque's bank and number only when paid by cheque.
struct AccountPaymentResult {
    double amount = 0;
    QString method;
    QString note;
    QString bank;
    QString chequeNumber;
};

// The words of one side's payment dialog: a customer paying on account or
// the business paying a supplier.
struct AccountPaymentTexts {
    QString title;
    QString icon;
    QString subtitle;
    QString total;        // the line of the document's total
    QString paid;         // the line of what was already paid
    QString owedNow;      // the line of what is owed
    QString rest;         // the line of what would remain
    QString amount;       // the amount field's label
    QString overpaid;     // %1 is what is owed
    QString tooMuch;      // the button while the amount is too much
    QString pay;          // the button's words before the amount
    QStringList methods;  // the first is chosen at the start
};

// Pays all or part of what a document owes. The amount is read with commas
// as thousands separators; more than what is owed (beyond the paid
// tolerance) cannot be confirmed. Confirming runs `commit`: when it throws,
// its sentence shows under the amount and the dialog stays open.
class AccountPaymentDialog : public AppDialog {
    Q_OBJECT
public:
    static inline const QString kCheque = QStringLiteral("Cheque");

    AccountPaymentDialog(QWidget* context, const AccountPaymentTexts& texts,
                         const AccountFigures& figures,
                         std::function<void(const AccountPaymentResult&)> commit);

    // The payment committed, or none when the dialog was closed without one.
    static std::optional<AccountPaymentResult> ask(
        QWidget* context, const AccountPaymentTexts& texts, const AccountFigures& figures,
        std::function<void(const AccountPaymentResult&)> commit);

    // The amount as typed, 0 when it is not a number.
    double typed() const;
    // The amount held between 0 and what is owed.
    double held() const;
    bool exceeds() const;
    AccountPaymentResult result() const;

    AppInput* amountInput() const { return amountInput_; }
    QLineEdit* amountField() const { return amount_; }
    QPushButton* allButton() const { return all_; }
    QComboBox* methodBox() const { return method_; }
    QWidget* chequeFields() const { return cheque_; }
    QLineEdit* bankField() const { return bank_; }
    QLineEdit* chequeNumberField() const { return chequeNumber_; }
    QLineEdit* noteField() const { return note_; }
    const AppFiguresBox::Line& restLine() const { return rest_; }

private:
    QWidget* buildFigures();
    QWidget* buildAmount();
    QWidget* buildCheque();
    void refresh();
    void confirm();

    AccountPaymentTexts texts_;
    AccountFigures figures_;
    std::function<void(const AccountPaymentResult&)> commit_;
    AppFiguresBox::Line rest_;
    AppInput* amountInput_ = nullptr;
    QLineEdit* amount_ = nullptr;
    QPushButton* all_ = nullptr;
    QComboBox* method_ = nullptr;
    QWidget* cheque_ = nullptr;
    QLineEdit* bank_ = nullptr;
    QLineEdit* chequeNumber_ = nullptr;
    QLineEdit* note_ = nullptr;
    AccountPaymentResult committed_;
};
