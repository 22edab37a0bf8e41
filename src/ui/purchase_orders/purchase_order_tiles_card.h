#pragma once

#include "data/finance/recent_orders.h"
#include "data/models/purchase_order.h"
#include "ui/shared/pages/document_tiles_card.h"

#include <functional>

// "Pedidos recientes": a tile for each of the newest orders, and over them
// how many of all the orders are still to be received.
class PurchaseOrderTilesCard : public DocumentTilesCard {
    Q_OBJECT
public:
    static constexpr int kShown = 25;

    explicit PurchaseOrderTilesCard(std::function<void(const PurchaseOrder&)> onTap,
                                    QWidget* parent = nullptr);

    // A tile for each of the first `kShown` orders of `orders.shown`.
    void setOrders(const RecentOrders& orders);
    // The pill's text, empty when every order is received.
    QString pendingText() const { return pillText(); }

private:
    Tile tile(const PurchaseOrder& order) const;

    std::function<void(const PurchaseOrder&)> onTap_;
};
