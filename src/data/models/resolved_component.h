#pragma once

#include "data/models/combo_component.h"
#include "data/models/product.h"

#include <optional>

// A component of a combo with the product it uses now: the one of its id
// when it has one, else the one of its code; none when that product is gone.
struct ResolvedComponent {
    ComboComponent component;
    std::optional<Product> product;
};
