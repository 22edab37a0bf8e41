/*
 * Vets a sale's lines and figures before any of them is stored, and stops at the first problem by
 * throwing a `UserError` with a Spanish sentence for the user. The lines are checked first, one by
 * one, then the sale's discount against their sum, then the payment figures. That order matters,
 * since the discount check multiplies and adds quantities and prices without testing them again.
 * Nothing is changed or returned, so a call that comes back means that every check passed.
 */
#include "data/sales/sale_input.h"

#include "core/line_quantity.h"
#include "core/money.h"
#include "core/text_format.h"
#include "core/user_error.h"

#include <cmath>

namespace {

void refuse(const QString& sentence) {
    throw UserError(sentence);
}

// Figures are tested for being finite as well as for their range, because a comparison with NaN is
// false and `qty <= 0` alone would let it through. The discount comes last, as its ceiling is
// quantity times price: 2 at 50 allow up to 100, plus the tolerance.
void checkLine(const SaleItem& item) {
    if (!std::isfinite(item.qty) || item.qty <= 0)
        refuse(QStringLiteral("La cantidad de ") + item.name +
               QStringLiteral(" tiene que ser mayor que cero."));
    if (item.qty > LineQuantity::kMax)
        refuse(QStringLiteral("La cantidad de ") + item.name + QStringLiteral(" pasa de ") +
               wholeNumber(static_cast<qint64>(LineQuantity::kMax)) + u'.');
    if (!std::isfinite(item.price))
        refuse(QStringLiteral("El precio de ") + item.name +
               QStringLiteral(" no es un número válido."));
    if (item.price < 0)
        refuse(QStringLiteral("El precio de ") + item.name +
               QStringLiteral(" no puede ser negativo."));
    if (!std::isfinite(item.discount) || item.discount < 0 ||
        item.discount > item.qty * item.price + Money::kPriceTolerance)
        refuse(QStringLiteral("El descuento de ") + item.name +
               QStringLiteral(" tiene que estar entre cero y el total de la línea."));
}

void checkSaleDiscount(const QList<SaleItem>& items, double discount) {
    if (!std::isfinite(discount))
        refuse(QStringLiteral("El descuento de la venta no es un número válido."));
    if (discount < 0)
        refuse(QStringLiteral("El descuento de la venta no puede ser negativo."));
    // What the lines come to after their own discounts: 2 at 50 less 10, and 1 at 30, give a
    // ceiling of 120.
    double gross = 0;
    for (const SaleItem& item : items)
        gross += item.qty * item.price - item.discount;
    if (discount > gross + Money::kPriceTolerance)
        refuse(QStringLiteral("El descuento (") + Money::format(discount) +
               QStringLiteral(") es mayor que la venta (") + Money::format(gross) +
               QStringLiteral(")."));
}

void checkMoney(const SaleOptions& options) {
    if (!std::isfinite(options.tip))
        refuse(QStringLiteral("La propina no es un número válido."));
    if (!std::isfinite(options.change))
        refuse(QStringLiteral("El cambio no es un número válido."));
    if (options.change < 0)
        refuse(QStringLiteral("El cambio no puede ser negativo."));
    bool paymentsAreNumbers = !options.paid || std::isfinite(*options.paid);
    for (const SalePayment& payment : options.payments)
        paymentsAreNumbers = paymentsAreNumbers && std::isfinite(payment.amount);
    if (!paymentsAreNumbers)
        refuse(QStringLiteral("El monto pagado no es un número válido."));
    if (options.pointsRedeemed < 0)
        refuse(QStringLiteral("Los puntos canjeados no pueden ser negativos."));
}

}  // namespace

void SaleInput::check(const QList<SaleItem>& items, const SaleOptions& options) {
    if (items.isEmpty())
        refuse(QStringLiteral("La venta no tiene productos."));
    for (const SaleItem& item : items)
        checkLine(item);
    checkSaleDiscount(items, options.discount);
    checkMoney(options);
}
