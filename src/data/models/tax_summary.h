#pragma once

// A period's sales split for the ISV, summed from each sale's own figures in
// cents: taxed base + exempt + ISV is what the sales came to without tips.
struct TaxSummary {
    double taxedBase = 0;
    double exempt = 0;
    double isv = 0;
};
