/*
 * Turns a sale and its business record into the data a ticket prints. receiptOf begins with the
 * header that receiptHeaderFor fills, then adds the buyer and cashier, the lines, the figures and
 * the payments.
 */
#include "printing/receipt_header.h"

#include "core/money.h"
#include "data/models/business.h"
#include "data/models/sale.h"
#include "data/sales/document_stamp.h"

ReceiptData receiptHeaderFor(const Sale& sale, const Business& business) {
    ReceiptData data;
    DocumentStamp::business(business, data);
    data.isInvoice = !sale.caiNumber.isEmpty();
    data.number = sale.printedNumber();
    DocumentStamp::fiscalRange(business, data);
    data.date = sale.date;
    return data;
}

namespace {

// The payments as the customer handed them over: the change back on the
// (last) cash payment.
QList<SalePayment> handedOver(QList<SalePayment> payments, double change) {
    // Walks from the end and stops at the first cash payment found, so the change is added once.
    // Cash 50, card 20, cash 30 with change 5 becomes 50, 20, 35; without cash the copy returns
    // unchanged.
    for (auto payment = payments.rbegin(); payment != payments.rend(); ++payment) {
        if (payment->method == SalePayment::kCash) {
            payment->amount = Money::roundCents(payment->amount + change);
            break;
        }
    }
    return payments;
}

}  // namespace

ReceiptData receiptOf(const Sale& sale, const QList<SaleItem>& items,
                      const QList<SalePayment>& payments, const Business& business,
                      const ReceiptParties& parties) {
    ReceiptData data = receiptHeaderFor(sale, business);
    data.customerName =
        parties.buyerName.isEmpty() ? QStringLiteral("Consumidor Final") : parties.buyerName;
    data.customerRtn = parties.buyerRtn;
    data.cashier = parties.cashier;
    for (const SaleItem& item : items) {
        data.lines << ReceiptLine{item.name, item.qty,      item.price, item.exempt,
                                  item.code, item.discount, item.promo, item.serial};
        data.savings += item.saving();
    }
    DocumentStamp::figures(SaleBreakdown::of(sale, items), business.taxRate, data);
    data.paid = sale.paid;
    data.change = sale.change();
    // The amounts come in without the change, so a positive change is put back here; with zero or
    // less they are kept as stored.
    data.payments = data.change > 0 ? handedOver(payments, data.change) : payments;
    data.note = sale.note;
    return data;
}
