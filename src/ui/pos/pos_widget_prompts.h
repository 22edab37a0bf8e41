#pragma once

#include "selling/selling_prompts.h"

#include <QPointer>
#include <QWidget>

#include <functional>

// The selling screen's questions as the kit's dialogs and toasts over the
// page; once the page is gone nothing shows and every question is declined.
// After each dialog `dialogClosed` runs (the page hands the keyboard back to
// its code box).
class PosWidgetPrompts : public SellingPrompts {
public:
    explicit PosWidgetPrompts(QWidget* page, std::function<void()> dialogClosed = {})
        : page_(page), dialogClosed_(std::move(dialogClosed)) {}

    void errorToast(const QString& message) override;
    void infoToast(const QString& message) override;
    void warningToast(const QString& message) override;
    void successToast(const QString& message) override;
    void titledToast(Tone tone, const QString& title, const QString& message) override;
    void actionToast(Tone tone, const QString& title, const QString& message,
                     const QString& actionLabel, const std::function<void()>& act) override;
    std::optional<CheckoutResult> checkout(const CheckoutInput& input) override;
    void ticketPreview(const QString& ticket, const std::function<void()>& print) override;
    std::optional<Customer> askRtn(const QList<Customer>& customers,
                                   const QString& chosenRtn) override;
    void chooseFiscal(Checkout& checkout) override;
    std::optional<QString> openingCash() override;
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
    std::optional<QList<WhatsAppOrderItem>> chatOrder(const QList<Product>& catalogue) override;
    std::optional<HoldForm> holdOrder(const HoldForm& start, bool updating) override;
    std::optional<HeldOrderChoice> heldOrders(const QList<HeldOrder>& orders) override;
    bool confirmAction(const QString& message, const QString& confirmLabel) override;

private:
    // What `ask` answers while the page lives; nothing once it is gone, even
    // when it went while the dialog was open.
    template <typename Ask>
    auto whileThere(Ask ask) -> decltype(ask());
    void afterDialog();

    QPointer<QWidget> page_;
    std::function<void()> dialogClosed_;
};
