/*
 * Prints a stored sale again from its saved data. The sale, its lines and payments, the business
 * record and the buyer are gathered first, then go through receiptOf like any saved sale, and the
 * result pairs the printed number with the pending print.
 */
#include "printing/reprint.h"

#include "data/people/customer_repository.h"
#include "data/sales/sale_repository.h"
#include "data/settings/business_repository.h"
#include "printing/printer_service.h"
#include "printing/receipt_header.h"

namespace {

ReprintBuyer buyerOf(const Sale& sale, const std::optional<QString>& customerName) {
    ReprintBuyer buyer{customerName.value_or(sale.customerName), sale.customerRtn};
    // The customer record fills in what is empty and replaces nothing. A customerName given as an
    // empty string still wins over the sale's own name in value_or, so the name then comes from
    // the record.
    if ((buyer.name.isEmpty() || buyer.rtn.isEmpty()) && sale.customerId) {
        if (const std::optional<Customer> customer =
                CustomerRepository().findById(*sale.customerId)) {
            if (buyer.name.isEmpty())
                buyer.name = customer->name;
            if (buyer.rtn.isEmpty())
                buyer.rtn = customer->rtn;
        }
    }
    return buyer;
}

}  // namespace

ReceiptData reprintReceiptData(const Sale& sale, const QList<SaleItem>& items,
                               const QList<SalePayment>& payments, const Business& business,
                               const ReprintBuyer& buyer) {
    return receiptOf(sale, items, payments, business, {buyer.name, buyer.rtn, QString()});
}

Reprint reprintSale(const Sale& sale, const std::optional<QString>& customerName,
                    const std::optional<QList<SaleItem>>& items) {
    const SaleRepository sales;
    // A given list is used even when it is empty; just a missing one is read from the database.
    const QList<SaleItem> lines = items ? *items : sales.itemsOf(sale.id.value_or(0));
    const Business business = BusinessRepository().get();
    const ReprintBuyer buyer = buyerOf(sale, customerName);
    const QList<SalePayment> payments = sales.paymentsOf(sale.id.value_or(0));
    const ReceiptData data = reprintReceiptData(sale, lines, payments, business, buyer);
    return {data.number, PrinterService::instance().printReceipt(data, false)};
}
