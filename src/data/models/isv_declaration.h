#pragma once

// A period's ISV declaration: the ISV charged on sales against the ISV paid
// on purchases, each side in cents.
struct IsvDeclaration {
    double rate = 0;        // percent, as the business has it now
    double salesTaxed = 0;  // without ISV
    double salesExempt = 0;
    double isvCharged = 0;
    double purchasesTaxed = 0;  // without ISV
    double purchasesExempt = 0;
    int purchaseLinesWithoutProduct = 0;  // counted as taxed
    double isvPaid = 0;
    double isvToPay = 0;  // negative when the purchases carried more ISV
};
