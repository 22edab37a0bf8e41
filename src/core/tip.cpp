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
    if (tip > 0 && taxed) {
        const double tipTax = rate > 0 ? Money::roundCents(tip * rate / (100 + rate)) : 0;
        result.tax = Money::roundCents(tax + tipTax);
        result.subtotal = Money::roundCents(result.total - result.tax);
    } else {
        result.tax = Money::roundCents(tax);
        result.subtotal = Money::roundCents(amount - tax);
    }
    return result;
}
