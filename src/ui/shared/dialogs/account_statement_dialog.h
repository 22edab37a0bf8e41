#pragma once

#include "data/models/account_charge.h"
#include "data/models/account_payment.h"
#include "ui/shared/dialogs/account_payment_dialog.h"
#include "ui/shared/dialogs/app_dialog.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>

// The words of one side's statement: an invoice of a customer or a purchase
// from a supplier.
struct AccountStatementTexts {
    QString title;
    QString icon;
    QString subtitle;
    QString date;        // the line of the document's date
    QString total;       // the line of its total
    QString paid;        // the line of what was paid
    QString payments;    // the heading of the payments
    QString noPayments;  // what shows when there are none
};

// When a document on credit was made and falls due, and what it owes.
struct AccountStatementFigures {
    QDateTime date;
    QDateTime due;
    bool overdue = false;
    AccountFigures money;
};

// The state of one document on credit: its figures, its payments and its
// late charges, each charge with "Quitar recargo". An extra action, when
// given, stands under the lists.
class AccountStatementDialog : public AppDialog {
    Q_OBJECT
public:
    static inline const QString kDateFormat = QStringLiteral("dd/MM/yyyy");

    AccountStatementDialog(QWidget* context, const AccountStatementTexts& texts,
                           const AccountStatementFigures& figures,
                           const QList<AccountPayment>& payments,
                           const QList<AccountCharge>& charges,
                           std::function<void(const AccountCharge&)> onRemoveCharge,
                           QWidget* extra = nullptr);

private:
    QWidget* buildFigures(const AccountStatementTexts& texts,
                          const AccountStatementFigures& figures) const;
    QWidget* paymentLine(const AccountPayment& payment) const;
    QWidget* chargeLine(const AccountCharge& charge);

    std::function<void(const AccountCharge&)> onRemoveCharge_;
};
