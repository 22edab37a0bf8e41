#pragma once

// A repair's account to the cent: every part and the labour, less what the
// customer paid, never below 0.
struct RepairTotals {
    double balance = 0;
    double labor = 0;
    double parts = 0;
    double total = 0;
    // What the customer paid past a total above 0: the advance's change,
    // handed back at delivery (and, once delivered, what was handed back).
    double giveBack = 0;
};
