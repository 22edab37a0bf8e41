#pragma once

// What a payment on account did: the part of the amount that went to the
// document, what had been paid on it before, and what it still owes. The
// document's total and `charges` less `paidBefore` and `applied` is `balance`.
struct AppliedPayment {
    double applied = 0;
    double paidBefore = 0;
    double balance = 0;
    double charges = 0;  // the late charges on the document when it was paid
};
