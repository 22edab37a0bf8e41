#pragma once

#include "core/stock_sufficiency.h"
#include "data/models/customer.h"
#include "data/models/held_order.h"
#include "data/models/product.h"
#include "data/models/product_unit.h"
#include "data/models/product_variant.h"
#include "data/models/serial.h"
#include "selling/cart_line.h"
#include "selling/cart_pricing.h"
#include "selling/checkout_dialog_state.h"
#include "selling/whatsapp_order_item.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

// What the selling engine asks of the cashier and tells them: the page opens
// the kit's dialogs and toasts, tests answer from a script. A page that is
// gone shows nothing and answers as if dismissed.
class Checkout;

class SellingPrompts {
public:
    virtual ~SellingPrompts() = default;

    virtual void errorToast(const QString& message) = 0;
    virtual void infoToast(const QString& message) = 0;
    virtual void warningToast(const QString& message) = 0;
    virtual void successToast(const QString& message) = 0;
    enum class Tone { success, info, warning, error };
    virtual void titledToast(Tone tone, const QString& title, const QString& message) = 0;
    // A titled toast with one button, `actionLabel`: tapping it runs `act`.
    virtual void actionToast(Tone tone, const QString& title, const QString& message,
                             const QString& actionLabel, const std::function<void()>& act) = 0;
    // The chosen variant, or none when the dialog was closed.
    virtual std::optional<ProductVariant> pickVariant(const Product& product,
                                                      const QList<ProductVariant>& variants) = 0;
    // The number of the unit that leaves, among `available`, or none.
    virtual std::optional<QString> pickSerial(const Product& product,
                                              const QList<Serial>& available) = 0;
    // In the warning mode, whether to sell a line that stock does not cover.
    virtual bool confirmSellShort(const Shortage& shortage) = 0;
    // In the warning mode, whether to charge an order that stock does not cover.
    virtual bool confirmChargeShort(const QList<Shortage>& shortages) = 0;

    // The price picked for the line among `options`, or none.
    virtual std::optional<double> pickPrice(const CartLine& line,
                                            const QList<PriceOption>& options) = 0;
    // The presentation chosen for the line among `units` (`unit` empty for the
    // base unit), or none when the dialog was closed.
    struct UnitChoice {
        std::optional<ProductUnit> unit;
    };
    virtual std::optional<UnitChoice> pickUnit(const CartLine& line,
                                               const QList<ProductUnit>& units) = 0;
    // The quantity text applied in the quantity dialog, or none when closed.
    virtual std::optional<QString> editQty(const CartLine& line) = 0;
    // The customer tapped, or none.
    virtual std::optional<Customer> pickCustomer(const QList<Customer>& customers,
                                                 const std::optional<Customer>& current,
                                                 const QStringList& priceLabels) = 0;
    // A chat order read against the catalogue and loaded by the cashier, in
    // message order; none when it was cancelled.
    virtual std::optional<QList<WhatsAppOrderItem>> chatOrder(const QList<Product>& catalogue) = 0;

    // The payment dialog's answer, or none when it was closed without charging.
    virtual std::optional<CheckoutResult> checkout(const CheckoutInput& input) = 0;
    // The ticket as it would print; `print` runs when the cashier asks to print it.
    virtual void ticketPreview(const QString& ticket, const std::function<void()>& print) = 0;
    // The buyer found or registered by RTN, or none.
    virtual std::optional<Customer> askRtn(const QList<Customer>& customers,
                                           const QString& chosenRtn) = 0;
    // "Cómo sale esta venta", changing the checkout's fiscal choice as the cashier goes.
    virtual void chooseFiscal(Checkout& checkout) = 0;
    // The opening cash as typed in "Abrir caja", or none when cancelled.
    virtual std::optional<QString> openingCash() = 0;

    // What the hold dialog opens with and what it is confirmed with.
    struct HoldForm {
        QString name;
        QString note;
        bool sendTicket = false;  // "Mandar la comanda"
    };
    // The hold dialog ("Actualizar pedido" while `updating` an order): the
    // form as confirmed, or none when it was closed without saving.
    virtual std::optional<HoldForm> holdOrder(const HoldForm& start, bool updating) = 0;
    // "Pedidos abiertos": the order tapped to resume, or one whose deletion
    // the cashier confirmed in the list; none when it was closed.
    struct HeldOrderChoice {
        enum class Kind { resume, remove };
        Kind kind = Kind::resume;
        HeldOrder order;
    };
    virtual std::optional<HeldOrderChoice> heldOrders(const QList<HeldOrder>& orders) = 0;
    // A risky step confirmed in the danger style: true only for its button.
    virtual bool confirmAction(const QString& message, const QString& confirmLabel) = 0;
};
