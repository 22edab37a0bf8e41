#include "data/models/sale.h"

#include "core/money.h"
#include "data/models/row_fields.h"

#include <algorithm>

Sale Sale::fromMap(const Row& row) {
    using F = RowFields;
    Sale s;
    s.readHeader(row, F::Take::required);
    s.customerId = F::optionalId(row, QStringLiteral("customer_id"));
    s.userId = F::optionalId(row, QStringLiteral("user_id"));
    s.subtotal = F::requiredNumber(row, QStringLiteral("subtotal"));
    s.discount = F::number(row, QStringLiteral("discount"));
    s.tax = F::number(row, QStringLiteral("tax"));
    s.total = F::requiredNumber(row, QStringLiteral("total"));
    s.paid = F::number(row, QStringLiteral("paid"));
    s.paymentMethod = F::text(row, QStringLiteral("payment_method"), QStringLiteral("Efectivo"));
    s.caiNumber = F::text(row, QStringLiteral("cai_number"));
    s.status = F::text(row, QStringLiteral("status"), kPaid);
    s.note = F::text(row, QStringLiteral("note"));
    s.customerName = F::text(row, QStringLiteral("customer_name"));
    s.customerRtn = F::text(row, QStringLiteral("customer_rtn"));
    s.voidedAt = F::text(row, QStringLiteral("voided_at"));
    s.voidReason = F::text(row, QStringLiteral("void_reason"));
    s.voidedBy = F::optionalId(row, QStringLiteral("voided_by"));
    s.tip = F::number(row, QStringLiteral("tip"));
    s.saleKey = F::text(row, QStringLiteral("sale_key"));
    return s;
}

Row Sale::toMap() const {
    Row row = headerColumns();
    row.insert(QStringLiteral("customer_id"), RowFields::idValue(customerId));
    row.insert(QStringLiteral("user_id"), RowFields::idValue(userId));
    row.insert(QStringLiteral("subtotal"), subtotal);
    row.insert(QStringLiteral("discount"), discount);
    row.insert(QStringLiteral("tax"), tax);
    row.insert(QStringLiteral("total"), total);
    row.insert(QStringLiteral("paid"), paid);
    row.insert(QStringLiteral("payment_method"), paymentMethod);
    row.insert(QStringLiteral("cai_number"), caiNumber);
    row.insert(QStringLiteral("status"), status);
    row.insert(QStringLiteral("note"), note);
    row.insert(QStringLiteral("customer_name"), customerName);
    row.insert(QStringLiteral("customer_rtn"), customerRtn);
    row.insert(QStringLiteral("voided_at"), voidedAt);
    row.insert(QStringLiteral("void_reason"), voidReason);
    row.insert(QStringLiteral("voided_by"), RowFields::idValue(voidedBy));
    row.insert(QStringLiteral("tip"), tip);
    if (!saleKey.isEmpty())
        row.insert(QStringLiteral("sale_key"), saleKey);
    return row;
}

double Sale::balance() const {
    if (isVoided())
        return 0;
    return std::clamp(total - paid, 0.0, std::max(total, 0.0));
}

double Sale::change() const {
    return std::max(0.0, Money::roundCents(paid - total));
}

double Sale::paidRatio(const QList<SaleItem>& items) const {
    double gross = 0;
    for (const SaleItem& item : items)
        gross += item.lineTotal();
    return gross > 0 ? (total - tip) / gross : 1;
}
