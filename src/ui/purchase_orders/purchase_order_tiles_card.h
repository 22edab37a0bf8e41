#pragma once

#include "data/finance/recent_orders.h"
#include "data/models/purchase_order.h"
#include "ui/shared/layout/app_box.h"

#include <QList>

#include <functional>

class QHBoxLayout;
class QVBoxLayout;

// "Pedidos recientes": a tile for each of the newest orders, and over them
// how many of all the orders are still to be received.
class PurchaseOrderTilesCard : public AppBox {
    Q_OBJECT
public:
    static constexpr int kShown = 25;

    explicit PurchaseOrderTilesCard(std::function<void(const PurchaseOrder&)> onTap,
                                    QWidget* parent = nullptr);

    // A tile for each of the first `kShown` orders of `orders.shown`.
    void setOrders(const RecentOrders& orders);
    // Why the orders could not be read, in place of the tiles.
    void showFailure(const QString& sentence);
    // The references with a tile, top first.
    QStringList references() const { return references_; }
    // The pill's text, empty when every order is received.
    QString pendingText() const { return pendingText_; }
    // The tile of `reference`, or null.
    QWidget* tileOf(const QString& reference) const;

private:
    void clear();
    void addTitle(qint64 pending);
    QWidget* tile(const PurchaseOrder& order);

    std::function<void(const PurchaseOrder&)> onTap_;
    QHBoxLayout* titleRow_;
    QVBoxLayout* rows_;
    QStringList references_;
    QList<QWidget*> tiles_;
    QString pendingText_;
};
