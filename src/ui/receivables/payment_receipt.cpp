/*
 * Prints the receipt of a payment on an invoice once that payment has been applied. print() builds
 * the slip with slipFor() and queues it; the outcome comes back to answer(), which shows a preview
 * or a warning. A failure here is reported and leaves the payment as it is.
 */
#include "ui/receivables/payment_receipt.h"

#include "auth/auth_service.h"
#include "core/clock.h"
#include "data/sales/document_stamp.h"
#include "data/settings/business_repository.h"
#include "data/settings/print_settings.h"
#include "db/error_sentence.h"
#include "printing/print_queue.h"
#include "printing/printer_service.h"
#include "ui/shared/dialogs/ticket_preview_dialog.h"
#include "ui/shared/feedback/app_toast.h"

#include <QPointer>

namespace {

// Opens both warnings, so the user knows the payment stands and need not be entered again.
const QString kRegistered = QStringLiteral("El abono quedó registrado, pero ");

void answer(QWidget* page, const PrintResult& result) {
    // The preview comes first: a result with both a preview and an error shows just the preview. A
    // plain success shows nothing.
    if (!result.printed && result.preview)
        showTicketPreview(page, *result.preview, QStringLiteral("Recibo de abono"),
                          QStringLiteral("Sin impresora configurada: así saldría"));
    else if (result.error)
        AppToast::warning(
            page, kRegistered + QStringLiteral("no se pudo imprimir el recibo: ") + *result.error);
}

}  // namespace

// The amount, charges, earlier payments and balance are copied from `applied` and not calculated
// again, so the slip agrees with what was recorded. Its date is the moment it is built.
PaymentSlipData PaymentReceipt::slipFor(const Business& business, const ReceivableRow& row,
                                        const AccountPaymentResult& payment,
                                        const AppliedPayment& applied, const QString& receivedBy) {
    PaymentSlipData slip;
    DocumentStamp::business(business, slip);
    slip.customerName = row.customerName;
    slip.invoiceReference = row.sale.reference;
    slip.date = Clock::now();
    slip.amount = applied.applied;
    slip.method = payment.method;
    slip.bank = payment.bank;
    slip.chequeNumber = payment.chequeNumber;
    slip.invoiceTotal = row.sale.total;
    slip.charges = applied.charges;
    slip.paidBefore = applied.paidBefore;
    slip.balanceAfter = applied.balance;
    slip.note = payment.note;
    slip.receivedBy = receivedBy;
    return slip;
}

void PaymentReceipt::print(QWidget* page, const ReceivableRow& row,
                           const AccountPaymentResult& payment, const AppliedPayment& applied) {
    // With the slip turned off, nothing is read or queued.
    if (!PrintSettings::paymentSlip)
        return;
    // Covers reading the business, building the slip and handing it to the queue; how the printing
    // went arrives as a PrintResult.
    try {
        const PaymentSlipData slip = slipFor(BusinessRepository().get(), row, payment, applied,
                                             AuthService::instance().currentUserName());
        PrintQueue::whenDone(PrinterService::instance().printPaymentSlip(slip), page,
                             [page](const PrintResult& result) { answer(page, result); });
    } catch (...) {
        AppToast::warning(page, kRegistered + QStringLiteral("el recibo falló: ") +
                                    errorSentence(std::current_exception()));
    }
}
