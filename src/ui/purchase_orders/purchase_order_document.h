#pragma once

#include "data/models/business.h"
#include "data/models/purchase_order.h"
#include "data/models/purchase_order_item.h"
#include "invoice/invoice_data.h"

#include <QList>
#include <QString>

// What an order prints and says: a page-sized document without fiscal data,
// and the WhatsApp text that goes with it.
class PurchaseOrderDocument {
public:
    static inline const QString kNoSupplier = QStringLiteral("Sin proveedor");

    static InvoiceData data(const PurchaseOrder& order, const QList<PurchaseOrderItem>& items,
                            const Business& business, const QString& cashier);
    static QString message(const PurchaseOrder& order, const QString& businessName);
    // The supplier's name, or "Sin proveedor".
    static QString supplierOf(const PurchaseOrder& order);
    // A quantity as the page shows it: the nearest whole number, halves up.
    static QString wholeQty(double qty);
};
