#include "ui/purchase_orders/purchase_order_tiles_card.h"

#include "core/money.h"
#include "ui/purchase_orders/purchase_order_document.h"
#include "ui/shared/buttons/app_tappable.h"
#include "ui/shared/layout/app_card_title.h"
#include "ui/shared/layout/app_empty_state.h"
#include "ui/shared/layout/clear_layout.h"
#include "ui/shared/text/app_icon_label.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/text/app_pill.h"
#include "ui/shared/text/app_tap_hint.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

PurchaseOrderTilesCard::PurchaseOrderTilesCard(std::function<void(const PurchaseOrder&)> onTap,
                                               QWidget* parent)
    : AppBox(parent), onTap_(std::move(onTap)) {
    setObjectName(QStringLiteral("recentOrders"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 18, 20, 20);
    layout->setSpacing(12);
    titleRow_ = new QHBoxLayout;
    titleRow_->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(titleRow_);
    rows_ = new QVBoxLayout;
    rows_->setSpacing(8);
    layout->addLayout(rows_);
    setOrders(RecentOrders{});
}

void PurchaseOrderTilesCard::clear() {
    clearLayout(titleRow_);
    clearLayout(rows_);
    references_.clear();
    tiles_.clear();
}

void PurchaseOrderTilesCard::addTitle(qint64 pending) {
    pendingText_ =
        pending > 0 ? QString::number(pending) + QStringLiteral(" por recibir") : QString();
    QList<QWidget*> trailing;
    if (pending > 0)
        trailing << new AppPill(pendingText_, AppColorRole::warning, QStringLiteral("schedule"));
    titleRow_->addWidget(new AppCardTitle(QStringLiteral("receipt_long"),
                                          QStringLiteral("Pedidos recientes"), AppColorRole::accent,
                                          trailing));
}

void PurchaseOrderTilesCard::setOrders(const RecentOrders& orders) {
    clear();
    addTitle(orders.pending);
    if (orders.shown.isEmpty()) {
        rows_->addWidget(
            new AppEmptyState(QStringLiteral("assignment"), QStringLiteral("Sin pedidos todavía"),
                              QStringLiteral("Los pedidos que guardés aparecen acá.")));
        return;
    }
    for (const PurchaseOrder& order : orders.shown.mid(0, kShown)) {
        references_ << order.reference;
        tiles_ << tile(order);
        rows_->addWidget(tiles_.last());
    }
    rows_->addWidget(
        appTapHint(QStringLiteral("Tocá un pedido para verlo en PDF, enviarlo por "
                                  "WhatsApp o recibirlo (se convierte en compra).")));
}

void PurchaseOrderTilesCard::showFailure(const QString& sentence) {
    clear();
    addTitle(0);
    rows_->addWidget(new AppEmptyState(QStringLiteral("error_outline"),
                                       QStringLiteral("No se pudieron leer los pedidos"), sentence));
}

QWidget* PurchaseOrderTilesCard::tileOf(const QString& reference) const {
    const qsizetype index = references_.indexOf(reference);
    return index < 0 ? nullptr : tiles_.at(index);
}

QWidget* PurchaseOrderTilesCard::tile(const PurchaseOrder& order) {
    const bool received = order.isReceived();
    const AppInk ink = received ? AppColorRole::teal : AppColorRole::warning;
    auto* body = new AppBox(nullptr, {.radius = 12});
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(8);
    row->addWidget(new AppIconLabel(
        received ? QStringLiteral("check_circle") : QStringLiteral("pending"), ink, 22));
    auto* middle = new QVBoxLayout;
    middle->setSpacing(2);
    // The reference is read whole: the date and supplier under it give way.
    auto* reference = new AppLabel(order.reference, {14, 700});
    middle->addWidget(reference);
    auto* under =
        new AppLabel(order.date.toString(PurchaseOrderDocument::kDateFormat) +
                         QStringLiteral("  ·  ") + PurchaseOrderDocument::supplierOf(order),
                     {12.5, 400, AppColorRole::muted});
    under->setMaxLines(1);
    middle->addWidget(under);
    row->addLayout(middle, 1);
    // The pill stands under the total, so a phone keeps room for the reference.
    auto* right = new QVBoxLayout;
    right->setSpacing(4);
    auto* total = new AppLabel(Money::format(order.total), {14, 700});
    total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    right->addWidget(total, 0, Qt::AlignRight);
    right->addWidget(
        new AppPill(received ? QStringLiteral("Recibido") : QStringLiteral("Pendiente"), ink), 0,
        Qt::AlignRight);
    row->addLayout(right);
    return new AppTappable([this, order] { onTap_(order); }, body);
}
