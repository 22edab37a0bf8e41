#pragma once

#include "data/models/applied_payment.h"
#include "data/models/business.h"
#include "data/models/receivable_row.h"
#include "printing/payment_slip_data.h"
#include "ui/shared/dialogs/account_payment_dialog.h"

class QWidget;

// The slip a customer takes home after paying on account.
class PaymentReceipt {
public:
    // The slip with what the payment did as stored, not the row read before it.
    static PaymentSlipData slipFor(const Business& business, const ReceivableRow& row,
                                   const AccountPaymentResult& payment,
                                   const AppliedPayment& applied, const QString& receivedBy);

    // Prints the slip when the print settings ask for one: without a printer
    // it shows as it would print, and a printer's failure is a warning over
    // `page` (the payment stays recorded either way).
    static void print(QWidget* page, const ReceivableRow& row, const AccountPaymentResult& payment,
                      const AppliedPayment& applied);
};
