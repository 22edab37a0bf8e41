#pragma once

#include "core/promotion.h"
#include "data/models/combo_component.h"
#include "data/models/customer.h"
#include "data/models/product.h"
#include "data/models/product_unit.h"
#include "data/models/product_variant.h"
#include "data/models/sale.h"
#include "platform/sound_player.h"
#include "selling/selling_prompts.h"
#include "selling/selling_session.h"
#include "support/temp_company.h"

#include <QStringList>

#include <functional>

#include <memory>

// Answers the selling engine's questions from a script and writes down what it was told.
class ScriptedPrompts : public SellingPrompts {
public:
    void errorToast(const QString& message) override { toasts.append(message); }
    void infoToast(const QString& message) override { infos.append(message); }
    void warningToast(const QString& message) override { warnings.append(message); }
    void successToast(const QString& message) override { successes.append(message); }
    // Written down as "<title>: <message>".
    void titledToast(Tone tone, const QString& title, const QString& message) override;
    // Written down as a titled toast; its action is kept in `actions`.
    void actionToast(Tone tone, const QString& title, const QString& message,
                     const QString& actionLabel, const std::function<void()>& act) override;
    // The dialog's own state over the input, changed by `pay`; a `pay` that
    // answers false closes it without charging. Unconfirmable answers none.
    std::optional<CheckoutResult> checkout(const CheckoutInput& input) override;
    void ticketPreview(const QString& ticket, const std::function<void()>& print) override;
    std::optional<Customer> askRtn(const QList<Customer>&, const QString&) override {
        return rtnBuyer;
    }
    void chooseFiscal(Checkout&) override { asked.append(QStringLiteral("fiscal")); }
    std::optional<QString> openingCash() override { return openingCashText; }
    std::optional<ProductVariant> pickVariant(const Product& product,
                                              const QList<ProductVariant>& variants) override;
    std::optional<QString> pickSerial(const Product& product,
                                      const QList<Serial>& available) override;
    bool confirmSellShort(const Shortage& shortage) override;
    bool confirmChargeShort(const QList<Shortage>& shortages) override;
    std::optional<double> pickPrice(const CartLine& line,
                                    const QList<PriceOption>& options) override;
    std::optional<UnitChoice> pickUnit(const CartLine& line,
                                       const QList<ProductUnit>& units) override;
    std::optional<QString> editQty(const CartLine& line) override;
    std::optional<Customer> pickCustomer(const QList<Customer>& customers,
                                         const std::optional<Customer>& current,
                                         const QStringList& priceLabels) override;
    std::optional<QList<WhatsAppOrderItem>> chatOrder(const QList<Product>&) override {
        return whatsAppOrder;
    }
    // Written down as "guardar: <name>" or "actualizar: <name>", then
    // answered with `holdAnswer` over what the dialog opened with.
    std::optional<HoldForm> holdOrder(const HoldForm& start, bool updating) override;
    std::optional<HeldOrderChoice> heldOrders(const QList<HeldOrder>& orders) override;
    // Written down as "confirmar: <message>".
    bool confirmAction(const QString& message, const QString& confirmLabel) override;

    QStringList toasts;
    QStringList infos;
    QStringList warnings;
    QStringList successes;
    QList<PriceOption> offeredPrices;
    std::optional<double> priceToPick;
    std::optional<QString> unitToPick;  // by name; "" for the base unit
    std::optional<QString> qtyToType;
    std::optional<QString> customerToPick;  // by name
    QStringList asked;  // "variante", "serie: A, B", "vender: <text>", "cobrar: <list>"
    std::optional<QString> variantToPick;  // by name
    std::optional<QString> serialToPick;
    bool sellAnyway = false;
    bool chargeAnyway = false;
    std::optional<QList<WhatsAppOrderItem>> whatsAppOrder;
    QStringList titled;  // every titled toast, of every tone
    QStringList titledWarnings;
    QStringList titledErrors;
    struct ToastAction {
        QString label;
        std::function<void()> act;
    };
    QList<ToastAction> actions;  // of the action toasts, in order
    std::function<bool(CheckoutDialogState&)> pay;
    QList<CheckoutInput> checkouts;
    QStringList previews;
    bool printFromPreview = false;
    std::optional<Customer> rtnBuyer;
    std::optional<QString> openingCashText;
    QList<HoldForm> holdsOffered;
    // What the hold dialog changes before it is confirmed; none closes it.
    std::optional<std::function<void(HoldForm&)>> holdAnswer;
    QList<QList<HeldOrder>> listsShown;
    std::optional<HeldOrderChoice::Kind> heldAction;  // none closes the list
    qsizetype heldIndex = 0;
    bool confirm = false;
};

// Writes down every call as "open:<alias>", "play:<alias>", "alert" or "click".
class FakeSoundPlayer : public SoundPlayer {
public:
    bool open(const QString& alias, const QString& path) override;
    void play(const QString& alias) override { events.append(QStringLiteral("play:") + alias); }
    void systemAlert() override { events.append(QStringLiteral("alert")); }
    void systemClick() override { events.append(QStringLiteral("click")); }

    QStringList events;
    QStringList openedPaths;
    bool openFails = false;
};

// Official invoices on: the invoice range from 1 to `to`, next `next`.
void turnSarOn(qint64 to, qint64 next = 1);
// The next number of the invoice range as stored.
qint64 nextInvoiceNumber();

// The latest sale, or an empty one when none was saved.
Sale lastSale();

// The cart as "<name> <quantity>" per line, in order.
QStringList cartText(const SellingSession& session);

ProductVariant variant(const QString& name, double price, double stock, const QString& code = {});

// A fresh company, scripted prompts, a fake player and a selling session over
// them, with the settings at their defaults.
class SellingFixture {
public:
    SellingFixture();
    ~SellingFixture();

    SellingSession& session() { return *session_; }
    AppDb& db() { return company_.db(); }
    const TempCompany& company() const { return company_; }

    Product addProduct(const QString& code, double price, double stock, const QString& name = {});
    Product withVariants(const Product& product, const QList<ProductVariant>& variants);
    // A combo (a kit or a recipe) of those parts, each in base units per serving.
    Product addCombo(const QString& code, double price, const QList<ComboComponent>& parts,
                     const QString& name = {});
    ProductUnit addUnit(const Product& product, const QString& name, const QString& code,
                        double factor, double price = 0);
    // The product sold by serial number.
    Product serialized(Product product);
    void addSerials(const Product& product, const QStringList& numbers);
    // The stored status of one serial number of `product`, empty when unknown.
    static QString serialStatus(const Product& product, const QString& number);
    void setTaxRate(double rate);
    // A register open under the signed-in user, as the cash desk opens it.
    void openRegister();
    // An administrator signed in, so discounts and credit are allowed.
    void signInAdmin();
    // An administrator signed in, a register open and the session loaded.
    void readyToSell();
    // Charges the cart and returns once the checkout is over: a register
    // checks the cart and saves the sale off the UI thread. False when it
    // never ends.
    bool charge(const QString& method = CheckoutDialogState::kCash);
    Product reread(const Product& product);
    // Stored, and the promotion cache read again.
    Promotion addPromotion(const Promotion::Fields& fields,
                           const std::optional<ComboSet>& items = std::nullopt);
    Customer addCustomer(const QString& name, int priceLevel, const QString& rtn = {},
                         const QString& phone = {});

    ScriptedPrompts prompts;
    FakeSoundPlayer sounds;

private:
    TempCompany company_;
    std::unique_ptr<SellingSession> session_;
};
