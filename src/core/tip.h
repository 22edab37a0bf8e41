#pragma once

#include "core/tip_result.h"

// The service charge of a sale: the suggestion and how it joins the amounts.
class Tip {
public:
    // base × rate ÷ 100 to the cent when both are above 0, else 0.
    static double calcular(double base, double rate);
    // `amount` is the sale after its discount, ISV included, and `tax` the ISV
    // in it. An untaxed tip stays outside subtotal and tax; a taxed one
    // brings its own ISV into the tax. The subtotal is what the total leaves
    // once the tax and an untaxed tip are out, so the figures add up to the cent.
    static TipResult aplicar(bool taxed, double amount, double tax, double tip, double rate);
};
