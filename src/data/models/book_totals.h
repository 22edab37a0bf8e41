#pragma once

// The totals line of a book: what its documents add up to without reading
// them all.
struct BookTotals {
    int documents = 0;
    int voided = 0;
    double total = 0;
    double tax = 0;
    double exempt = 0;
    double taxed = 0;
    double discount = 0;
    double pending = 0;  // Σ (total − paid)
};
