/*
 * Builds the printed ticket of a charged sale: header data first, then one entry per cart line,
 * then the amounts of the saved sale, with the exempt amount worked out here.
 */
#include "ui/pos/sale_receipt.h"

#include "printing/receipt_header.h"

ReceiptData saleReceipt(const Sale& sale, const QList<CartLine>& cart, double cartTotal,
                        const Business& business, const SaleReceiptParties& parties,
                        const CheckoutResult& result) {
    double exemptGross = 0;
    double savings = 0;
    ReceiptData data = receiptHeaderFor(sale, business);
    for (const CartLine& line : cart) {
        if (line.product.exempt)
            exemptGross += line.total();
        savings += line.saving();
        data.lines.append({line.displayName(), line.qty, line.price, line.product.exempt,
                           line.code(), line.discount, line.promoName, line.serial});
    }
    // The tip is taken out first because the cart total does not hold it. A cart of 200 charged at
    // 190 with a tip of 10 keeps 0.9, so 50 of exempt goods print as 45. An empty or free cart
    // keeps 1 and avoids dividing by zero.
    const double kept = cartTotal > 0 ? (sale.total - sale.tip) / cartTotal : 1;
    data.customerName = parties.buyerName;
    data.customerRtn = parties.buyerRtn;
    data.cashier = parties.cashier;
    data.exempt = exemptGross * kept;
    data.taxable = sale.subtotal - data.exempt;
    data.tax = sale.tax;
    data.taxRate = business.taxRate;
    data.discount = sale.discount;
    data.savings = savings;
    data.tip = sale.tip;
    data.total = sale.total;
    data.paid = sale.paid;
    data.change = result.change;
    data.payments = result.payments;
    data.note = sale.note;
    return data;
}
