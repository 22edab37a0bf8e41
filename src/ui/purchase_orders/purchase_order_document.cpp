/*
 * Turns a supplier order into the invoice data of a page-sized document and into the short text
 * sent along with it. data() starts from the plain document's base and adds what belongs to an
 * order, while supplierOf() gives the same fallback name wherever an order is shown.
 */
#include "ui/purchase_orders/purchase_order_document.h"

#include "core/money.h"
#include "ui/shared/pages/plain_document.h"

#include <cmath>

InvoiceData PurchaseOrderDocument::data(const PurchaseOrder& order,
                                        const QList<PurchaseOrderItem>& items,
                                        const Business& business, const QString& cashier) {
    InvoiceData data = PlainDocument::of(business, QStringLiteral("ORDEN DE COMPRA"),
                                         order.reference, order.date, cashier);
    const QString expected = PlainDocument::dayText(order.expectedDate);
    // An empty day text leaves the subtitle unset, so the caption never stands with nothing after
    // it.
    if (!expected.isEmpty())
        data.subtitle = QStringLiteral("Entrega esperada: ") + expected;
    data.partyLabel = QStringLiteral("Proveedor");
    data.partyName = supplierOf(order);
    for (const PurchaseOrderItem& item : items) {
        InvoiceLine line;
        line.description = item.name;
        line.qty = item.qty;
        line.unitPrice = item.cost;
        data.lines.append(line);
    }
    // The total is the order's own figure and is not added up again from the lines.
    data.total = order.total;
    data.note = order.note;
    return data;
}

QString PurchaseOrderDocument::message(const PurchaseOrder& order, const QString& businessName) {
    return QStringLiteral("Hola, le enviamos el pedido ") + order.reference +
           QStringLiteral(" de ") + businessName + QStringLiteral(" por ") +
           Money::format(order.total) + QStringLiteral(". Quedamos atentos. ¡Gracias!");
}

QString PurchaseOrderDocument::supplierOf(const PurchaseOrder& order) {
    return order.supplierName.isEmpty() ? kNoSupplier : order.supplierName;
}

QString PurchaseOrderDocument::wholeQty(double qty) {
    // 2.5 gives floor(3.0) = 3, while 0.4 gives floor(0.9) = 0.
    return QString::number(std::floor(qty + 0.5), 'f', 0);
}
