#pragma once

#include "data/models/product_line.h"

// One line of a document being written: the product, how many and what one
// of them comes to (the price quoted, or the cost ordered).
struct DocumentLine : ProductLine {
    double unit = 0;
    bool exempt = false;
};
