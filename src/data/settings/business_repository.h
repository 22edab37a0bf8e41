#pragma once

#include "data/models/business.h"
#include "data/repository.h"

// Reads and writes the company's single business record.
class BusinessRepository : public Repository {
public:
    using Repository::Repository;

    // The default record when the company has no business row yet.
    Business get() const;
    // Writes row 1 whole.
    void update(const Business& business) const;
};
