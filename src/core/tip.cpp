#include "core/tip.h"

#include "core/money.h"

double Tip::calcular(double base, double rate) {
    if (base <= 0 || rate <= 0)
        return 0;
    return Money::roundCents(base * rate / 100);
}

TipResult Tip::aplicar(bool taxed, double amount, double tax, double tip, double rate) {
    if (tip <= 0)
        tip = 0;
    TipResult result;
    result.tip = tip;
    result.total = Money::roundCents(amount + tip);
    const double tipTax =
        tip > 0 && taxed && rate > 0 ? Money::roundCents(tip * rate / (100 + rate)) : 0;
    result.tax = Money::roundCents(tax + tipTax);
    // Derived from the two rounded figures, so that subtotal and tax (and an
    // untaxed tip) add up to the total to the cent on every invoice.
    const double untaxedTip = taxed ? 0 : tip;
    result.subtotal = Money::roundCents(result.total - untaxedTip - result.tax);
    return result;
}
