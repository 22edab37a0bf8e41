#pragma once

#include "data/models/business.h"

#include <optional>

// The open company's business record for a designer's sample; none when it
// cannot be read, and the sample then keeps its defaults.
std::optional<Business> designerBusiness();
