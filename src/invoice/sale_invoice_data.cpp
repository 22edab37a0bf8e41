#include "invoice/sale_invoice_data.h"

InvoiceData saleInvoiceData(const Sale& sale, const QList<SaleItem>& items,
                            const QList<SalePayment>& payments, const Business& business,
                            const QString& customerText, const QString& recordRtn,
                            const QString& cashier) {
    InvoiceData data;
    data.businessName = business.name;
    data.businessRtn = business.rtn;
    data.businessAddress = business.address;
    data.businessPhone = business.phone;
    data.currencySymbol = business.currencySymbol;
    data.isFiscal = !sale.caiNumber.isEmpty();
    data.subtitle = QString();
    data.partyLabel = QStringLiteral("Cliente");
    data.number = sale.printedNumber();
    data.cai = business.cai;
    data.rangeFrom = business.caiFrom;
    data.rangeTo = business.caiTo;
    data.limitDate = business.caiLimitDate;
    data.sarLegend = business.sarLegend;
    data.date = sale.date;
    data.partyName = sale.customerName.isEmpty() ? customerText : sale.customerName;
    data.partyRtn = sale.customerRtn.isEmpty() ? recordRtn : sale.customerRtn;
    data.cashier = cashier;
    for (const SaleItem& item : items)
        data.lines << InvoiceLine{item.name, item.qty,  item.price,
                                  item.exempt, item.code, item.discount};
    data.exempt = sale.exemptShare(items);
    data.taxable = sale.subtotal - data.exempt;
    data.tax = sale.tax;
    data.taxRate = business.taxRate;
    data.discount = sale.discount;
    data.total = sale.total;
    data.balance = sale.balance();
    for (const SalePayment& payment : payments)
        data.payments << InvoicePayment{payment.amount, payment.method};
    data.note = sale.note;
    return data;
}
