#pragma once

#include "data/sales/fiscal_range_repository.h"

// The fiscal numbering as the pages use it: the open company's ranges, their
// refusals and the drawing of numbers.
class FiscalService : public FiscalRangeRepository {
public:
    using FiscalRangeRepository::FiscalRangeRepository;

    static FiscalService& instance();
};
