/*
 * Sets up the shared lines card for an order with its captions and column layout, and gives it
 * wholeQty() to write quantities, so 2.5 reads as 3.
 */
#include "ui/purchase_orders/purchase_order_lines_card.h"

#include "ui/purchase_orders/purchase_order_document.h"

PurchaseOrderLinesCard::PurchaseOrderLinesCard(QWidget* parent)
    : DocumentLinesCard(
          {.name = QStringLiteral("orderLines"),
           .title = QStringLiteral("Productos a pedir"),
           .emptyHint = QStringLiteral("Agregá lo que querés encargarle al proveedor."),
           .addLabel = QStringLiteral("Agregar productos"),
           .unitHeader = QStringLiteral("Costo unit."),
           .quantity = PurchaseOrderDocument::wholeQty,
           .figuresRight = true,
           .removeWidth = 56},
          parent) {}
