#pragma once

#include "data/models/recent_purchase.h"
#include "ui/shared/layout/app_box.h"

#include <QList>

class QVBoxLayout;

// "Compras recientes": the latest purchases, newest first, with what each
// still owes.
class PurchaseRecentCard : public AppBox {
    Q_OBJECT
public:
    static constexpr int kShown = 12;

    explicit PurchaseRecentCard(QWidget* parent = nullptr);

    void setPurchases(const QList<RecentPurchase>& recent);
    // The references listed, top first.
    QStringList references() const;

private:
    QWidget* row(const RecentPurchase& entry) const;

    QVBoxLayout* rows_;
    QStringList references_;
};
