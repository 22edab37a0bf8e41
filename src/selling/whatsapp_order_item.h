#pragma once

#include "data/models/product.h"

// One product of a chat order, as it goes into the cart.
struct WhatsAppOrderItem {
    Product product;
    double qty = 1;
};
