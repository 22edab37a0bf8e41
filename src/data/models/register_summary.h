#pragma once

#include "data/models/drawer_flows.h"

// The money of an open register since its opening; `expected` is the cash
// that should be in the drawer.
struct RegisterSummary : DrawerFlows {
    double opening = 0;
    double cashSales = 0;
    int salesCount = 0;
    double expected = 0;
};
