#pragma once

#include "invoice/invoice_data.h"

// The business's header data that a sample document shows.
struct SampleBusiness {
    QString name;
    QString rtn;
    QString address;
    QString phone;
    QString currencySymbol;
    // Percent.
    double taxRate = 15;
    bool isFiscal = false;
    QString cai;
    qint64 rangeFrom = 0;
    qint64 rangeTo = 0;
    QString limitDate;
    QString legend;
};

// A sample invoice with four fixed lines, taxed at the business's rate, for
// the invoice designer's preview and sample PDF.
InvoiceData sampleInvoice(const SampleBusiness& business);
