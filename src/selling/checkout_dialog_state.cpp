/*
 * Works out the amounts of the payment dialog from its typed texts and the input it was opened
 * with, and decides whether the sale can be confirmed. No derived amount is stored: discount and
 * points give the consumption, which bounds the tip, and both make the total the payment is
 * measured against. The payment texts are not derived, so they keep an older total after the
 * discount or tip changes, until they are written again. confirm() does not ask canConfirm(), so
 * the caller has to.
 */
#include "selling/checkout_dialog_state.h"

#include "auth/permission_refusal.h"
#include "core/money.h"
#include "core/tip.h"
#include "core/typed_value.h"
#include "data/sales/sale_totals.h"

#include <QRegularExpression>

#include <algorithm>

#include <cmath>

const QStringList& CheckoutDialogState::methods() {
    static const QStringList all = {kCash, kCard, kTransfer, kOther};
    return all;
}

const QStringList& CheckoutDialogState::otherMethods() {
    static const QStringList all = {QStringLiteral("Cheque"), QStringLiteral("Depósito"),
                                    QStringLiteral("Tarjeta de regalo"), kOther};
    return all;
}

// method_ is read from input_, since the parameter has already been moved from; this relies on
// input_ being declared before method_. The tip text is set before the payment texts because
// total() reads it.
CheckoutDialogState::CheckoutDialogState(CheckoutInput input)
    : input_(std::move(input)), method_(input_.method) {
    if (input_.tipOn)
        tipText = twoDecimals(suggestedTip());
    receivedText = twoDecimals(total());
    amountText = receivedText;
}

QString CheckoutDialogState::twoDecimals(double amount) {
    return QString::number(amount, 'f', 2);
}

void CheckoutDialogState::selectMethod(const QString& method) {
    method_ = method;
    (method_ == kCash ? receivedText : amountText) = twoDecimals(total());
}

void CheckoutDialogState::writeReceived(double amount) {
    receivedText = twoDecimals(amount);
}

void CheckoutDialogState::useSuggestedTip() {
    tipText = twoDecimals(suggestedTip());
}

void CheckoutDialogState::noTip() {
    tipText = QStringLiteral("0");
}

double CheckoutDialogState::discountAmount() const {
    if (!input_.canDiscount)
        return 0;
    const double typed = valueOf(discountText, discountRule());
    // 10 percent of a cart of 200 is 20. The clamp below makes 50 typed against a cart of 30 take
    // off 30, and its upper bound is kept from going under 0 because std::clamp needs ordered
    // bounds.
    const double d = pct ? input_.cartTotal * typed / 100 : typed;
    // To the cent, as the sale keeps it: a percentage of 39.95 is never 3.995.
    return Money::roundCents(std::clamp(d, 0.0, std::max(0.0, input_.cartTotal)));
}

double CheckoutDialogState::preRedeemTotal() const {
    return input_.cartTotal - discountAmount();
}

int CheckoutDialogState::maxRedeem() const {
    if (!input_.loyaltyOn || !(input_.pointValue > 0))
        return 0;
    // Rounded down so the points are not worth more than what is left to pay: 95 left at 10 a
    // point fits 9 points, worth 90. Taking the smaller of that and the customer's points also
    // keeps the cast within int.
    const double fits = std::floor((input_.cartTotal - discountAmount()) / input_.pointValue);
    return static_cast<int>(std::max(0.0, std::min<double>(input_.customerPoints, fits)));
}

bool CheckoutDialogState::canRedeem() const {
    // minRedeem is compared with the points the customer has, not with those used: with 100 points
    // and a minimum of 50, redeeming 9 is allowed when no more fit.
    return input_.loyaltyOn && input_.pointValue > 0 && input_.customerPoints >= input_.minRedeem &&
           input_.customerPoints > 0 && maxRedeem() > 0;
}

int CheckoutDialogState::redeemPoints() const {
    return redeem && canRedeem() ? maxRedeem() : 0;
}

double CheckoutDialogState::redeemValue() const {
    return redeemPoints() * input_.pointValue;
}

double CheckoutDialogState::consumption() const {
    const double top = std::max(0.0, input_.cartTotal - discountAmount());
    return std::clamp(preRedeemTotal() - redeemValue(), 0.0, top);
}

double CheckoutDialogState::consumptionIsv() const {
    // Discount and points reach the tax as one reduction: a cart of 100 with 10 off and 20 in
    // points passes 30.
    return SaleTotals::linesTax(input_.cartTotal, input_.exempt, input_.cartTotal - consumption(),
                                input_.taxRate);
}

double CheckoutDialogState::saleIsv() const {
    return applied().tax;
}

double CheckoutDialogState::saleSubtotal() const {
    return applied().subtotal;
}

TipResult CheckoutDialogState::applied() const {
    return Tip::aplicar(input_.tipTaxed, consumption(), consumptionIsv(), tip(), input_.taxRate);
}

double CheckoutDialogState::suggestedTip() const {
    return input_.tipOn ? Tip::calcular(consumption() - consumptionIsv(), input_.tipRate) : 0;
}

double CheckoutDialogState::tip() const {
    if (!input_.tipOn)
        return 0;
    // A tip over twice the consumption is cut without a refusal: on 100, a typed 250 counts as
    // 200.
    return std::clamp(valueOf(tipText, amountRule()), 0.0, 2 * consumption());
}

double CheckoutDialogState::total() const {
    return consumption() + tip();
}

double CheckoutDialogState::received() const {
    return valueOf(receivedText, amountRule());
}

double CheckoutDialogState::typedPayment() const {
    return method_ == kCash ? received() : valueOf(amountText, amountRule());
}

double CheckoutDialogState::paid() const {
    const double typed = typedPayment();
    return typed < total() ? typed : total();
}

double CheckoutDialogState::balance() const {
    return std::clamp(total() - paid(), 0.0, std::max(0.0, total()));
}

bool CheckoutDialogState::isCredit() const {
    // The total is not rounded but its field is filled with two decimals, so 33.334 written as
    // 33.33 leaves a balance of 0.004. That is why the balance is held against a tolerance and not
    // against 0.
    return balance() > Money::kPaidTolerance;
}

double CheckoutDialogState::change() const {
    return method_ == kCash ? std::max(0.0, received() - total()) : 0;
}

bool CheckoutDialogState::suspiciousChange() const {
    return method_ == kCash && total() > 0 && received() >= 10 * total();
}

bool CheckoutDialogState::needsLast4() const {
    return method_ == kCard;
}

bool CheckoutDialogState::last4Ok() const {
    static const QRegularExpression fourDigits(QStringLiteral("^[0-9]{4}$"));
    return !needsLast4() || fourDigits.match(last4Text.trimmed()).hasMatch();
}

TypedRule CheckoutDialogState::amountRule() {
    return TypedRule::amount().optional();
}

TypedRule CheckoutDialogState::discountRule() const {
    return pct ? TypedRule::percentage().optional().orZero() : amountRule();
}

double CheckoutDialogState::valueOf(const QString& text, const TypedRule& rule) {
    const std::variant<double, QString> reading = TypedValue::read(text, rule);
    const double* value = std::get_if<double>(&reading);
    return value ? *value : 0;
}

std::optional<QString> CheckoutDialogState::typedRefusal() const {
    // The payment comes first, so its refusal wins when several fields are wrong. Fields not in
    // use are left out: a bad amountText does not block a cash sale.
    QList<std::pair<QString, TypedRule>> typed = {
        {method_ == kCash ? receivedText : amountText, amountRule()}};
    if (input_.canDiscount)
        typed.append({discountText, discountRule()});
    if (input_.tipOn)
        typed.append({tipText, amountRule()});
    for (const auto& [text, rule] : typed)
        if (const std::optional<QString> refusal = TypedValue::refusalOf(text, rule))
            return refusal;
    return std::nullopt;
}

QString CheckoutDialogState::methodName() const {
    return method_ == kOther ? otherMethod : method_;
}

bool CheckoutDialogState::canConfirm() const {
    if (!(total() > 0) || !last4Ok() || typedRefusal())
        return false;
    // A balance needs the credit right, and besides it either a customer or the unpaid-sale
    // setting.
    if (isCredit() && (!input_.canSellCredit || !(input_.hasCustomer || input_.allowUnpaid)))
        return false;
    // Paying nothing at all needs the setting, even with a customer and the credit right.
    return paid() > 0 || input_.allowUnpaid;
}

QString CheckoutDialogState::statusTitle() const {
    if (canConfirm())
        return QStringLiteral("Venta lista para ser cobrada");
    // Asked before the credit cases: a refused payment counts as 0 and would otherwise be shown as
    // a missing permission or customer.
    if (const std::optional<QString> refusal = typedRefusal())
        return *refusal;
    if (isCredit() && !input_.canSellCredit)
        return PermissionRefusal::of(QStringLiteral("sell_credit"));
    if (isCredit() && !input_.hasCustomer)
        return QStringLiteral("Elegí un cliente para dejar saldo pendiente");
    if (last4Ok())
        return QStringLiteral("Completá el pago");
    return QStringLiteral("Faltan los últimos 4 dígitos");
}

QString CheckoutDialogState::statusSubtitle() const {
    if (canConfirm())
        return QStringLiteral("Podés imprimir el comprobante o continuar con otra venta.");
    if (isCredit() && !input_.canSellCredit)
        return QStringLiteral("Cobrá el total para dejar la venta pagada.");
    return QStringLiteral("Revisá el método de pago y el monto.");
}

QList<double> CheckoutDialogState::quickAmounts() const {
    const double due = total();
    QList<double> amounts = {due};
    for (const double note : {50.0, 100.0, 500.0}) {
        const double up = std::ceil(due / note) * note;
        // For 430 the multiples are 450, 500 and 500, so the repeat is dropped; for 100 the first
        // two equal the total and are skipped.
        if (up > due && !amounts.contains(up))
            amounts.append(up);
    }
    std::sort(amounts.begin(), amounts.end());
    return amounts;
}

CheckoutResult CheckoutDialogState::confirm() const {
    CheckoutResult result;
    if (paid() > 0) {
        SalePayment payment;
        payment.method = methodName();
        payment.amount = paid();
        payment.note = method_ == kCard ? QStringLiteral("****") + last4Text.trimmed()
                                        : referenceText.trimmed();
        result.payments.append(payment);
    }
    // Points travel inside the discount: 10 off and 20 in points give 30.
    result.discount = discountAmount() + redeemValue();
    result.note = noteText.trimmed();
    result.change = change();
    result.pointsRedeemed = redeemPoints();
    result.tip = tip();
    return result;
}
