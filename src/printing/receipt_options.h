#pragma once

#include <QString>

// What a sale ticket shows and how the printer finishes it, as a value the
// ticket is built with. `current` takes it from the company's and this PC's
// print settings; the designer and tests build their own.
struct ReceiptOptions {
    bool accents = true;
    QString header;
    QString noteTop;
    QString noteBottom;
    QString noteCredit;
    bool showBusiness = true;
    bool showSar = true;
    bool showTime = true;
    bool showCustomer = true;
    bool showCustomerRtn = true;
    bool showCashier = true;
    bool showProductCode = false;
    bool showExempt = true;
    bool showTax = true;
    bool showDiscounts = true;
    bool showWords = false;
    bool showMethod = true;
    bool showBalance = true;
    bool barcode = false;
    bool qr = false;
    bool openDrawer = false;
    bool cutPaper = true;
    int cutLines = 3;

    static ReceiptOptions current();
};
