/*
 * Maps a stored sale, its items and payments, and the business onto the InvoiceData that the
 * painter draws. DocumentStamp fills the business, fiscal range and figures; the rest is copied
 * here.
 */
#include "invoice/sale_invoice_data.h"

#include "data/sales/document_stamp.h"

InvoiceData saleInvoiceData(const Sale& sale, const QList<SaleItem>& items,
                            const QList<SalePayment>& payments, const Business& business,
                            const QString& customerText, const QString& recordRtn,
                            const QString& cashier) {
    InvoiceData data;
    DocumentStamp::business(business, data);
    // The sale's own CAI decides this, not the business's: a sale stored without one stays
    // non-fiscal.
    data.isFiscal = !sale.caiNumber.isEmpty();
    data.subtitle = QString();
    data.partyLabel = QStringLiteral("Cliente");
    data.number = sale.printedNumber();
    DocumentStamp::fiscalRange(business, data);
    data.date = sale.date;
    // Name and RTN fall back separately, so a typed name can appear with the RTN of the customer
    // record.
    data.partyName = sale.customerName.isEmpty() ? customerText : sale.customerName;
    data.partyRtn = sale.customerRtn.isEmpty() ? recordRtn : sale.customerRtn;
    data.cashier = cashier;
    for (const SaleItem& item : items)
        data.lines << InvoiceLine{item.name,   item.qty,  item.price,
                                  item.exempt, item.code, item.discount};
    DocumentStamp::figures(SaleBreakdown::of(sale, items), business.taxRate, data);
    data.balance = sale.balance();
    for (const SalePayment& payment : payments)
        data.payments << InvoicePayment{payment.amount, payment.method};
    data.note = sale.note;
    return data;
}
