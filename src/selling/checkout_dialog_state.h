#pragma once

#include "core/tip_result.h"
#include "core/typed_value.h"
#include "data/models/sale_payment.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// One cart line as the payment dialog lists it.
struct CheckoutItem {
    QString name;
    double qty = 0;
    double price = 0;
    double lineTotal = 0;  // price × qty − the line's discount
    QString imagePath;     // the product's stored picture, may be empty
};

// What the payment dialog is opened with; fixed while it is open.
struct CheckoutInput {
    double cartTotal = 0;  // ISV included, before anything the dialog takes off
    QString symbol = QStringLiteral("L");
    bool hasCustomer = false;  // a customer other than the walk-in one
    int customerPoints = 0;
    double pointValue = 0;
    bool loyaltyOn = false;
    int minRedeem = 0;
    QList<CheckoutItem> items;
    QString customerName = QStringLiteral("Consumidor Final");
    QString sellerName;
    double isv = 0;     // the ISV inside cartTotal
    double exempt = 0;  // the exempt lines inside cartTotal
    double taxRate = 0;
    bool tipOn = false;
    double tipRate = 0;
    bool tipTaxed = false;
    QString method = QStringLiteral("Efectivo");
    // The signed-in user's rights and the unpaid-sale setting, read by the caller.
    bool canDiscount = false;
    bool canSellCredit = false;
    bool allowUnpaid = false;
};

// What a confirmed payment dialog answers.
struct CheckoutResult {
    double discount = 0;  // the discount given plus the redeemed points' value
    QString note;
    QList<SalePayment> payments;  // one, or none when nothing was paid
    double change = 0;
    int pointsRedeemed = 0;
    double tip = 0;
};

// The payment dialog without its widgets: the typed fields, the method and the
// switches, and every amount worked out from them. Nothing is rounded but the
// discount, the ISV and the suggested tip. A typed field its rule refuses
// counts as 0 and keeps the sale from being confirmed (`typedRefusal`).
class CheckoutDialogState {
public:
    static inline const QString kCash = QStringLiteral("Efectivo");
    static inline const QString kCard = QStringLiteral("Tarjeta");
    static inline const QString kTransfer = QStringLiteral("Transferencia");
    static inline const QString kOther = QStringLiteral("Otro");
    static const QStringList& methods();
    // What "Otro" may stand for.
    static const QStringList& otherMethods();

    // Fills the tip with the suggestion, then received and amount with the total.
    explicit CheckoutDialogState(CheckoutInput input);

    const CheckoutInput& input() const { return input_; }

    QString discountText;
    QString tipText;
    QString receivedText;
    QString amountText;
    QString last4Text;
    QString referenceText;
    QString noteText;
    QString otherMethod = kOther;
    bool pct = false;
    bool redeem = false;

    const QString& method() const { return method_; }
    // Selects the method and writes the total into its field, even when it was selected.
    void selectMethod(const QString& method);
    // Quick amounts and the tip buttons write with two decimals.
    void writeReceived(double amount);
    void useSuggestedTip();
    void noTip();

    double discountAmount() const;
    double preRedeemTotal() const;
    int maxRedeem() const;
    bool canRedeem() const;
    int redeemPoints() const;
    double redeemValue() const;
    double consumption() const;
    // The ISV of the consumption, as the sale will store it.
    double consumptionIsv() const;
    // The sale's ISV and its amount without ISV (or an untaxed tip), as it
    // will be recorded with this discount and tip.
    double saleIsv() const;
    double saleSubtotal() const;
    double suggestedTip() const;
    double tip() const;
    double total() const;
    double paid() const;
    double balance() const;
    bool isCredit() const;
    double change() const;
    bool suspiciousChange() const;
    bool needsLast4() const;
    // Exactly four digits when the method asks for them.
    bool last4Ok() const;
    // The rules of the typed fields: received, the amount of another method
    // and the tip are optional amounts (empty is 0); the discount is one too,
    // or a percentage of at most 100 while `pct` is on.
    static TypedRule amountRule();
    TypedRule discountRule() const;
    // The sentence that refuses what is typed in a field the sale reads now
    // (the selected method's amount, the discount, the tip), or none.
    std::optional<QString> typedRefusal() const;
    QString methodName() const;

    bool canConfirm() const;
    QString statusTitle() const;
    QString statusSubtitle() const;
    // The total, then each note size's next multiple above it, ascending.
    QList<double> quickAmounts() const;

    CheckoutResult confirm() const;

    static QString twoDecimals(double amount);

private:
    // The number `rule` takes from `text`; 0 when it refuses it.
    static double valueOf(const QString& text, const TypedRule& rule);
    double received() const;
    double typedPayment() const;
    TipResult applied() const;

    CheckoutInput input_;
    QString method_;
};
