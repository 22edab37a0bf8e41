#pragma once

#include "data/finance/purchase_details.h"
#include "data/finance/saved_purchase.h"
#include "data/models/purchase_item.h"
#include "data/models/recent_purchase.h"
#include "data/repository.h"

#include <QList>

#include <optional>

class AppDb;

// Goods bought from a supplier and received into stock. Recording one stores
// in one transaction the purchase, its lines, its initial cash payment, each
// product's new stock and cost (the landed cost of one base unit, never an
// average), the serial numbers and one stock movement per line.
class PurchaseRepository : public Repository {
public:
    static inline const QString kReferencePrefix = QStringLiteral("C-");
    static constexpr int kRecentLimit = 50;

    // Given a transaction's executor, also give the database it belongs to:
    // the recipe costs are refreshed there once the transaction commits.
    explicit PurchaseRepository(AppExec* exec = nullptr, AppDb* owner = nullptr)
        : Repository(exec), owner_(owner) {}

    // `paid`: what is paid now, none for paid in full; kept within 0 and the
    // total. Refuses no lines, a negative or non-finite quantity or cost and
    // serial numbers that do not match the units or are already stored,
    // writing nothing. The reference is drawn before the purchase's
    // transaction and stays used when that fails.
    SavedPurchase create(const QString& dueDate, const QList<PurchaseItem>& items,
                         std::optional<double> paid, std::optional<qint64> supplierId,
                         const PurchaseDetails& details = {}) const;
    // Copies of the lines with their landed cost: the freight shared out in
    // whole cents by each line's value, the remainder to the first of the
    // largest lines.
    static QList<PurchaseItem> prorateFreight(const QList<PurchaseItem>& items, double freight);
    // The latest purchases, newest first.
    QList<RecentPurchase> recentDetailed() const;

private:
    AppDb* owner_;

    static void checkValues(const QList<PurchaseItem>& items);
    void checkSerials(const QList<PurchaseItem>& items) const;
    static qint64 store(AppExec& exec, const Purchase& purchase, const QList<PurchaseItem>& landed);
    void refreshRecipeCosts(AppExec& exec, const SavedPurchase& saved) const;
};
