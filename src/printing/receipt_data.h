#pragma once

#include "data/models/sale_payment.h"

#include <QDateTime>
#include <QList>
#include <QString>

// One item as the sale ticket prints it.
struct ReceiptLine {
    QString name;
    double qty = 0;
    double unitPrice = 0;  // tax included
    bool exempt = false;   // carried, not printed
    QString code;
    double discount = 0;  // combo, free unit or promotion
    QString promotion;    // the promotion that gave the discount, may be empty
    QString serial;
};

// Everything a sale ticket prints, filled after a sale, by a reprint or by the
// designer's sample. Amounts are in the business currency.
struct ReceiptData {
    QString businessName;
    QString businessRtn;
    QString businessAddress;
    QString businessPhone;
    QString currencySymbol = QStringLiteral("L");
    bool isInvoice = false;  // carries a fiscal number
    QString number;          // the fiscal number, or the sale reference
    QString cai;
    qint64 rangeFrom = 0;
    qint64 rangeTo = 0;
    QString limitDate;  // printed as stored
    QString sarLegend;
    QDateTime date;
    QString customerName;
    QString customerRtn;
    QString cashier;
    QList<ReceiptLine> lines;
    double taxable = 0;
    double exempt = 0;
    double tax = 0;
    double taxRate = 0;  // percent
    double discount = 0;
    double savings = 0;
    double tip = 0;
    double total = 0;
    double paid = 0;
    double change = 0;  // 0 or less: worked out from paid and total
    QList<SalePayment> payments;
    QString note;
};
