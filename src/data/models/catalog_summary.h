#pragma once

// What the catalogue report counts over every product: how many there are,
// how many never sold and how many last sold at a bound or before.
struct CatalogSummary {
    int products = 0;
    int neverSold = 0;
    int unsold = 0;
};
