/*
 * Shows the latest purchases as rows, or an empty state when there are none. Each call to
 * setPurchases() replaces the whole list and, alongside it, the references of the rows on show, so
 * the two stay in step.
 */
#include "ui/purchases/purchase_recent_card.h"

#include "core/money.h"
#include "ui/shared/layout/app_card_column.h"
#include "ui/shared/layout/app_card_title.h"
#include "ui/shared/layout/app_empty_state.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/layout/clear_layout.h"
#include "ui/shared/text/app_icon_label.h"
#include "ui/shared/text/app_label.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// The recent list names a purchase without a supplier this way.
const QString kNoSupplier = QStringLiteral("Sin proveedor");

bool hasSupplier(const RecentPurchase& entry) {
    return !entry.supplier.trimmed().isEmpty() &&
           !(entry.supplier == kNoSupplier && entry.purchase.supplier.trimmed().isEmpty());
}

QWidget* supplierLine(const RecentPurchase& entry) {
    const bool named = hasSupplier(entry);
    auto* line = new QWidget;
    auto* row = rowLayout(line, 5);
    row->addWidget(
        new AppIconLabel(named ? QStringLiteral("local_shipping") : QStringLiteral("help_outline"),
                         AppColorRole::muted, 14));
    auto* name =
        new AppLabel(named ? entry.supplier : kNoSupplier, {12.5, 400, AppColorRole::muted});
    name->setMaxLines(1);
    row->addWidget(name, 1);
    return line;
}

}  // namespace

PurchaseRecentCard::PurchaseRecentCard(QWidget* parent) : AppBox(parent) {
    setObjectName(QStringLiteral("recentPurchases"));
    QVBoxLayout* layout = appCardColumn(this);
    layout->addWidget(
        new AppCardTitle(QStringLiteral("history"), QStringLiteral("Compras recientes")));
    rows_ = new QVBoxLayout;
    rows_->setSpacing(10);
    layout->addLayout(rows_);
    // Starts with the empty state, so the card is not bare before the first list arrives.
    setPurchases({});
}

void PurchaseRecentCard::setPurchases(const QList<RecentPurchase>& recent) {
    // Rows and references are cleared before the early return below, so an empty list also drops
    // the old ones.
    clearLayout(rows_);
    references_.clear();
    if (recent.isEmpty()) {
        rows_->addWidget(new AppEmptyState(QStringLiteral("inventory_2"),
                                           QStringLiteral("Sin compras aún"),
                                           QStringLiteral("Acá vas a ver el historial de lo que "
                                                          "entra.")));
        return;
    }
    // mid() gives at most kShown entries, or the whole list if it is shorter. The order is the
    // caller's; nothing is sorted here.
    for (const RecentPurchase& entry : recent.mid(0, kShown)) {
        references_ << entry.purchase.reference;
        rows_->addWidget(row(entry));
    }
}

QStringList PurchaseRecentCard::references() const {
    return references_;
}

// The local layout named row hides the method's name inside this body.
QWidget* PurchaseRecentCard::row(const RecentPurchase& entry) const {
    auto* line = new QWidget;
    auto* row = rowLayout(line, 10);
    auto* left = new QVBoxLayout;
    left->setSpacing(2);
    left->addWidget(new AppLabel(entry.purchase.reference, {14, 700}));
    left->addWidget(supplierLine(entry));
    row->addLayout(left, 1);
    auto* right = new QVBoxLayout;
    right->setSpacing(2);
    auto* total = new AppLabel(Money::format(entry.purchase.total), {14, 600});
    total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    right->addWidget(total);
    // The debt line depends on isCredit() alone, so other purchases show just their total.
    if (entry.purchase.isCredit()) {
        auto* owed = new AppLabel(QStringLiteral("debe ") + Money::format(entry.purchase.balance()),
                                  {12.5, 600, AppColorRole::warning});
        owed->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        right->addWidget(owed);
    }
    row->addLayout(right);
    return line;
}
