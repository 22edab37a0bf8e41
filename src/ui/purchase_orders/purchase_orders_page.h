#pragma once

#include "data/catalogue/serial_intake.h"
#include "data/finance/recent_orders.h"
#include "data/finance/saved_purchase.h"
#include "data/models/purchase_order.h"
#include "data/models/purchase_order_item.h"
#include "data/models/supplier.h"
#include "ui/shared/pages/document_page.h"

#include <QHash>
#include <QList>

#include <optional>

class AppComboBox;
class AppPrimaryButton;
class AppDb;
class DatabaseTaskLine;
class DocumentLinesCard;
class FirstLoadSwitch;
class PurchaseOrderEditor;
class PurchaseOrderTilesCard;
class QPushButton;

// The module "Pedidos": an order for a supplier is put together and saved;
// saved orders are printed, sent by WhatsApp, received as a purchase or
// deleted.
class PurchaseOrdersPage : public DocumentPage {
    Q_OBJECT
public:
    static inline const QString kModuleLabel = QStringLiteral("Pedidos");

    explicit PurchaseOrdersPage(QWidget* parent = nullptr);

    // What one reload reads: the suppliers the form offers and the orders
    // the tiles show.
    struct Loaded {
        QList<Supplier> suppliers;
        RecentOrders orders;
    };
    static Loaded read(AppDb& db);

    // Reads the suppliers and the recent orders again, as a job; the order
    // being put together stays, and a failed read keeps what is shown.
    void reload();
    // True until the newest reload has answered.
    bool loading() const;
    void actions(const PurchaseOrder& order);
    void print(const PurchaseOrder& order);
    void sendByWhatsApp(const PurchaseOrder& order);
    // Asks for the serial numbers the order's goods bring, then records it.
    void receive(const PurchaseOrder& order);
    void received(const PurchaseOrder& order, const SavedPurchase& saved);
    void remove(const PurchaseOrder& order);

    QList<PurchaseOrderItem> items() const;
    // Appends a line per picked product, as the picker returns them.
    void appendItems(const QList<PurchaseOrderItem>& items);
    double total() const;
    // The orders with a tile, newest first.
    const QList<PurchaseOrder>& orders() const { return orders_.shown; }
    PurchaseOrderEditor* editor() const { return editor_; }
    AppComboBox* supplierBox() const;
    QPushButton* expectedButton() const;
    AppPrimaryButton* saveButton() const;
    DocumentLinesCard* linesCard() const;
    PurchaseOrderTilesCard* tilesCard() const { return tilesCard_; }

private:
    void take(const Loaded& loaded);
    void loadFailed(const QString& sentence);
    void receiveWith(const PurchaseOrder& order, const QList<SerialNeed>& needs);

    RecentOrders orders_;
    // The serial numbers typed for an order, by its id and the line's code,
    // kept until it is received so a refused receipt loses none.
    QHash<qint64, QHash<QString, QStringList>> typedSerials_;

    DatabaseTaskLine* loads_;
    // Receiving records a purchase and refreshes the recipe costs: its own
    // line, so a save or a picker read meanwhile never drops its answer.
    DatabaseTaskLine* receives_;
    PurchaseOrderEditor* editor_ = nullptr;
    PurchaseOrderTilesCard* tilesCard_ = nullptr;
    FirstLoadSwitch* firstLoad_ = nullptr;
};
