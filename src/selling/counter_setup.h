#pragma once

#include "core/loyalty_config.h"
#include "data/models/business.h"
#include "scale/scale_config.h"

// What the counter reads of the company at each load and every part of the
// selling engine consults: the business record, the scale labels and the
// loyalty scheme.
struct CounterSetup {
    Business business;
    ScaleConfig scale;
    LoyaltyConfig loyalty;
};
