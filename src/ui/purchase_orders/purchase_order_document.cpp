#include "ui/purchase_orders/purchase_order_document.h"

#include "core/money.h"

#include <QDate>

#include <cmath>

InvoiceData PurchaseOrderDocument::data(const PurchaseOrder& order,
                                        const QList<PurchaseOrderItem>& items,
                                        const Business& business, const QString& cashier) {
    InvoiceData data;
    data.businessName = business.name;
    data.businessRtn = business.rtn;
    data.businessAddress = business.address;
    data.businessPhone = business.phone;
    data.currencySymbol = business.currencySymbol;
    data.isFiscal = false;
    data.title = QStringLiteral("ORDEN DE COMPRA");
    const QDate expected = QDate::fromString(order.expectedDate, Qt::ISODate);
    if (expected.isValid())
        data.subtitle = QStringLiteral("Entrega esperada: ") + expected.toString(kDateFormat);
    data.partyLabel = QStringLiteral("Proveedor");
    data.number = order.reference;
    data.date = order.date;
    data.partyName = supplierOf(order);
    data.cashier = cashier;
    for (const PurchaseOrderItem& item : items) {
        InvoiceLine line;
        line.description = item.name;
        line.qty = item.qty;
        line.unitPrice = item.cost;
        data.lines.append(line);
    }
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
    return QString::number(std::floor(qty + 0.5), 'f', 0);
}
