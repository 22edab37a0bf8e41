#pragma once

// The amounts of a sale once its tip is applied.
struct TipResult {
    double tip = 0;
    double subtotal = 0;
    double tax = 0;
    double total = 0;
};
