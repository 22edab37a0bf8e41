#pragma once

// What a payment on account did: the part of the amount that went to the
// document, what had been paid on it before, and what it still owes.
struct AppliedPayment {
    double applied = 0;
    double paidBefore = 0;
    double balance = 0;
};
