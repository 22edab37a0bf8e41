/*
 * Presents the recent orders in the shared tiles card. setOrders() turns each order into a generic
 * tile with its supplier, total and received or pending mark, and writes the pill above them; a
 * tap hands that tile's order to the callback given at construction.
 */
#include "ui/purchase_orders/purchase_order_tiles_card.h"

#include "ui/purchase_orders/purchase_order_document.h"
#include "ui/shared/text/app_icon_label.h"

PurchaseOrderTilesCard::PurchaseOrderTilesCard(std::function<void(const PurchaseOrder&)> onTap,
                                               QWidget* parent)
    : DocumentTilesCard(
          {.name = QStringLiteral("recentOrders"),
           .heading = {QStringLiteral("receipt_long"), QStringLiteral("Pedidos recientes"),
                       QStringLiteral("schedule")},
           .empty = {QStringLiteral("assignment"), QStringLiteral("Sin pedidos todavía"),
                     QStringLiteral("Los pedidos que guardés aparecen acá.")},
           .tapHint = QStringLiteral("Tocá un pedido para verlo en PDF, enviarlo por "
                                     "WhatsApp o recibirlo (se convierte en compra)."),
           .failureTitle = QStringLiteral("No se pudieron leer los pedidos"),
           .markGap = 8},
          parent),
      onTap_(std::move(onTap)) {}

void PurchaseOrderTilesCard::setOrders(const RecentOrders& orders) {
    QList<Tile> tiles;
    for (const PurchaseOrder& order : orders.shown.mid(0, kShown))
        tiles << tile(order);
    // The count comes with the read and isn't taken from the tiles: with 40 orders pending and 25
    // tiles, the pill still says 40. At zero the text is empty.
    const qint64 pending = orders.pending;
    showTiles(pending > 0 ? QString::number(pending) + QStringLiteral(" por recibir") : QString(),
              tiles);
}

// The tap captures its own copy of the order, so it doesn't depend on the list passed to
// setOrders() staying alive.
DocumentTilesCard::Tile PurchaseOrderTilesCard::tile(const PurchaseOrder& order) const {
    const bool received = order.isReceived();
    const AppInk ink = received ? AppColorRole::teal : AppColorRole::warning;
    return {.reference = order.reference,
            .date = order.date,
            .party = PurchaseOrderDocument::supplierOf(order),
            .total = order.total,
            .status = received ? QStringLiteral("Recibido") : QStringLiteral("Pendiente"),
            .ink = ink,
            .mark = new AppIconLabel(
                received ? QStringLiteral("check_circle") : QStringLiteral("pending"), ink, 22),
            .onTap = [this, order] { onTap_(order); }};
}
