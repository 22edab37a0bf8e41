/*
 * Builds a receivable from a joined sale row and dates when it falls due.
 */
#include "data/models/receivable_row.h"

#include "data/models/customer.h"
#include "data/models/row_fields.h"

ReceivableRow ReceivableRow::fromMap(const Row& row) {
    using F = RowFields;
    ReceivableRow receivable;
    receivable.sale = Sale::fromMap(row);
    const QVariant registered = row.value(QStringLiteral("registered_name"));
    // Only NULL takes the default name; an empty registered name stays empty.
    receivable.customerName = registered.isNull() ? Customer::kDefaultName : registered.toString();
    receivable.customerId = receivable.sale.customerId;
    receivable.customerPhone = F::text(row, QStringLiteral("customer_phone"));
    receivable.custDays = int(F::integer(row, QStringLiteral("cust_days")));
    receivable.charges = F::number(row, QStringLiteral("charges"));
    return receivable;
}

// Customer days of 0 or less count as unset: with a general term of 30, a customer with 15 days
// gets 15 and one with 0 gets 30.
QDateTime ReceivableRow::dueDate(int defaultDays) const {
    return sale.date.addDays(custDays > 0 ? custDays : defaultDays);
}
