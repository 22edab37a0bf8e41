#pragma once

#include <QDateTime>
#include <QString>

// What the payment slip of a credit invoice shows; every text may be empty.
struct PaymentSlipData {
    QString businessName;
    QString businessRtn;
    // May hold line breaks.
    QString businessAddress;
    QString businessPhone;
    QString currencySymbol;
    QString customerName;
    QString invoiceReference;
    QDateTime date;
    double amount = 0;
    QString method;
    QString bank;
    QString chequeNumber;
    double invoiceTotal = 0;
    // The late charges added to the invoice: total and charges less what was
    // paid before and now is the balance after.
    double charges = 0;
    double paidBefore = 0;
    double balanceAfter = 0;
    // May hold line breaks.
    QString note;
    QString receivedBy;
};
