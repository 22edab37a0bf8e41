#include "printing/receipt_header.h"

#include "core/money.h"
#include "data/models/business.h"
#include "data/models/sale.h"
#include "data/sales/sale_breakdown.h"

ReceiptData receiptHeaderFor(const Sale& sale, const Business& business) {
    ReceiptData data;
    data.businessName = business.name;
    data.businessRtn = business.rtn;
    data.businessAddress = business.address;
    data.businessPhone = business.phone;
    data.currencySymbol = business.currencySymbol;
    data.isInvoice = !sale.caiNumber.isEmpty();
    data.number = sale.printedNumber();
    data.cai = business.cai;
    data.rangeFrom = business.caiFrom;
    data.rangeTo = business.caiTo;
    data.limitDate = business.caiLimitDate;
    data.sarLegend = business.sarLegend;
    data.date = sale.date;
    return data;
}

namespace {

// The payments as the customer handed them over: the change back on the
// (last) cash payment.
QList<SalePayment> handedOver(QList<SalePayment> payments, double change) {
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
    const SaleBreakdown figures = SaleBreakdown::of(sale, items);
    data.exempt = figures.exempt;
    data.taxable = figures.taxed;
    data.tax = figures.isv;
    data.taxRate = business.taxRate;
    data.discount = figures.discount;
    data.tip = figures.tip;
    data.total = figures.total;
    data.paid = sale.paid;
    data.change = sale.change();
    data.payments = data.change > 0 ? handedOver(payments, data.change) : payments;
    data.note = sale.note;
    return data;
}
