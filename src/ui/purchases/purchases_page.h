#pragma once

#include "data/models/purchase.h"
#include "data/models/recent_purchase.h"
#include "data/models/supplier.h"
#include "ui/purchases/purchase_entry.h"
#include "ui/shared/pages/document_page.h"

#include <QList>

class AppPageHeader;
class DatabaseTaskLine;
class PurchaseItemsCard;
class PurchasePaymentCard;
class PurchaseRecentCard;
class PurchaseSupplierCard;
class QPushButton;

// The module "Compras": goods that arrive from a supplier are entered line by
// line, paid now or owed, and registered into stock; the latest purchases
// stand beside the form.
class PurchasesPage : public DocumentPage {
    Q_OBJECT
public:
    static inline const QString kModuleLabel = QStringLiteral("Compras");

    explicit PurchasesPage(QWidget* parent = nullptr);

    // Reads the recent purchases and the suppliers again; the form stays.
    void reload();
    // Serial check, cost-jump question, then the purchase as a job.
    void registerPurchase();
    void newSupplier();
    void pickSerials(int index);
    void pickDue();

    const PurchaseEntry& entry() const { return entry_; }
    // The state the cards draw; after changing it, call `redraw`.
    PurchaseEntry& entry() { return entry_; }
    // Draws the lines, totals and payment again.
    void redraw();
    // Whether a registration is out.
    bool saving() const { return entry_.saving; }
    const QList<Supplier>& suppliers() const { return suppliers_; }
    PurchaseSupplierCard* supplierCard() const { return supplierCard_; }
    PurchaseItemsCard* itemsCard() const { return itemsCard_; }
    PurchasePaymentCard* paymentCard() const { return paymentCard_; }
    PurchaseRecentCard* recentCard() const { return recentCard_; }
    QPushButton* addProductsButton() const { return addProducts_; }

private:
    // What a registration left once it is stored: the purchase, and what
    // failed after it (empty when nothing did).
    struct Registered {
        Purchase purchase;
        QString failure;
    };

    void buildCards();
    void loadRecent();
    void loadSuppliers();
    void paymentChanged();
    void startRegistration();
    void registered(const Registered& done);
    void registrationFailed(const QString& sentence);
    QString supplierName() const;

    PurchaseEntry entry_;
    QList<Supplier> suppliers_;
    DatabaseTaskLine* saves_;
    QPushButton* addProducts_ = nullptr;
    QWidget* formColumn_ = nullptr;
    PurchaseSupplierCard* supplierCard_ = nullptr;
    PurchaseItemsCard* itemsCard_ = nullptr;
    PurchasePaymentCard* paymentCard_ = nullptr;
    PurchaseRecentCard* recentCard_ = nullptr;
};
