#pragma once

#include "ui/pos/pos_cart_actions.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <utility>

class AppLabel;
class AppPrimaryButton;
class AppProgressRing;
class AppTappable;
class CartLineRow;
class SellingSession;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class WhatsAppOrderButton;

// The order on the selling page: its title with the WhatsApp and clear
// buttons, the held orders, the customer, the lines, and the totals with the
// charge, save and payment-method buttons. It only shows the selling session
// and calls the actions; each refresh draws again what one part changed.
class PosCartPanel : public QWidget {
    Q_OBJECT
public:
    // "ISV (15%)".
    static QString isvLabel(double taxRate);

    PosCartPanel(const SellingSession& session, PosCartActions actions, QWidget* parent = nullptr);

    // On a phone the payment tiles' tooltips leave out the keys.
    void setPhone(bool phone);
    bool isPhone() const { return phone_; }
    // Everything: after a change of the cart, whose lines, totals and
    // customer touch every part of the panel.
    void refresh();
    // The held-order bar and the save button.
    void refreshHeld();
    // The charge and payment buttons.
    void refreshButtons();

    AppLabel* title() const { return title_; }
    WhatsAppOrderButton* whatsAppButton() const { return whatsApp_; }
    // "Limpiar", hidden while the cart is empty.
    QPushButton* clearButton() const { return clear_; }
    // Hidden while no held order is edited and none is parked.
    QWidget* heldBar() const { return heldBar_; }
    // The amber `Editando "name"` box and its text.
    QWidget* editingBox() const { return editingBox_; }
    AppLabel* editingLabel() const { return editingLabel_; }
    // "Pedidos (n)" in the held-orders bar.
    QPushButton* heldButton() const { return held_; }
    AppTappable* customerBox() const { return customerBox_; }
    AppLabel* customerName() const { return customerName_; }
    const QList<CartLineRow*>& lines() const { return rows_; }
    // "Carrito vacío"; null while the cart has lines.
    QWidget* emptyCart() const { return empty_; }
    // The rows shown above the total, as (label, value): "Exento", "Gravado", "ISV (r%)".
    QList<std::pair<QString, QString>> breakdown() const;
    AppLabel* totalLabel() const { return total_; }
    // "Cobrar"; while a checkout runs it shows only `chargeRing` and
    // `chargeStatus`; "Preguntar de nuevo" while a sale waits for its answer.
    AppPrimaryButton* chargeButton() const { return charge_; }
    AppProgressRing* chargeRing() const { return ring_; }
    // "Guardando la venta…", inside the charge button while a checkout runs;
    // "Revisando la caja y la existencia…" while the checks before the dialog read.
    AppLabel* chargeStatus() const { return saving_; }
    // Over the charge button while the principal PC keeps a sale waiting or
    // never answered for it: what is going on and what to do.
    AppLabel* waitNotice() const { return waitNotice_; }
    // "F12", shown while the charge button is enabled.
    AppLabel* chargeKey() const { return chargeKey_; }
    // "Guardar" or "Actualizar", hidden while the cart is empty.
    QPushButton* saveButton() const { return save_; }
    // By method: "Efectivo", "Tarjeta", "Transferencia" or "Otro".
    QToolButton* payTile(const QString& method) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct SumRow {
        QWidget* row;
        AppLabel* label;
        AppLabel* value;
    };
    struct PayTile {
        QString method;
        QString key;
        QToolButton* button;
    };

    QWidget* buildHeader();
    QWidget* buildHeldBar();
    QWidget* buildCustomerBox();
    QWidget* buildLines();
    QWidget* buildSummary();
    SumRow sumRow(const QString& label, QWidget* parent);
    QWidget* buildButtons(QWidget* parent);
    QWidget* buildPayTiles(QWidget* parent);
    QToolButton* payTileButton(const QString& icon, const QString& label, const QString& method,
                               QWidget* parent);

    void refreshHeader();
    void refreshLines();
    // Every row's total and price take the width of the widest, so that the
    // steppers stand in one column.
    void alignAmounts();
    void refreshSummary();
    // Runs an action through `guarded`; nothing when it is empty.
    void run(const std::function<void()>& action);

    const SellingSession& session_;
    PosCartActions actions_;
    bool phone_ = false;

    AppLabel* title_;
    WhatsAppOrderButton* whatsApp_;
    QPushButton* clear_;
    QWidget* heldBar_;
    QWidget* editingBox_;
    AppLabel* editingLabel_;
    QPushButton* held_;
    AppTappable* customerBox_;
    AppLabel* customerName_;
    QVBoxLayout* linesLayout_;
    QWidget* linesArea_;
    QList<CartLineRow*> rows_;
    QWidget* empty_ = nullptr;
    SumRow exempt_;
    SumRow taxed_;
    SumRow isv_;
    AppLabel* total_;
    AppPrimaryButton* charge_;
    AppProgressRing* ring_;
    AppLabel* saving_;
    AppLabel* chargeKey_;
    AppLabel* waitNotice_;
    QPushButton* save_;
    QList<PayTile> tiles_;
};
