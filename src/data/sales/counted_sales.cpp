#include "data/sales/counted_sales.h"

QString CountedSales::sale(const QString& alias) {
    return (alias.isEmpty() ? QString() : alias + u'.') + QStringLiteral("voided_at = ''");
}

QString CountedSales::payment() {
    // The sale is looked up by its id for each payment row, so a sum over a
    // few hours of payments never walks the whole table of sales.
    return QStringLiteral(
        "NOT EXISTS (SELECT 1 FROM sales voided WHERE voided.id = "
        "sale_payments.sale_id AND voided.voided_at <> '')");
}
