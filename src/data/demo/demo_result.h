#pragma once

#include "data/demo/demo_rubro.h"

// What one demo load created, for the card's result dialog.
struct DemoResult {
    DemoRubro rubro;
    int products = 0;
    int customers = 0;
    int suppliers = 0;
    int purchases = 0;
    int sales = 0;
    int batches = 0;
    int closedRegisters = 0;
};
