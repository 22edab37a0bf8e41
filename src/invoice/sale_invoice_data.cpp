#include "invoice/sale_invoice_data.h"

#include "data/sales/sale_breakdown.h"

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
    const SaleBreakdown figures = SaleBreakdown::of(sale, items);
    data.exempt = figures.exempt;
    data.taxable = figures.taxed;
    data.tax = figures.isv;
    data.taxRate = business.taxRate;
    data.discount = figures.discount;
    data.tip = figures.tip;
    data.total = figures.total;
    data.balance = sale.balance();
    for (const SalePayment& payment : payments)
        data.payments << InvoicePayment{payment.amount, payment.method};
    data.note = sale.note;
    return data;
}
