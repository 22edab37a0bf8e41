#pragma once

#include "data/models/company.h"
#include "data/repository.h"

// Whether a local company was ever worked in: a sale, or a product that is
// not one of the sample products a new file starts with. Both probes stop at
// their first row, so the answer is instant on a company of any size.
class CompanyUseRepository : public Repository {
public:
    using Repository::Repository;

    bool hasOwnWork() const;

    // A local company whose file does not exist yet, or whose file holds no
    // sale and no product of its own. A remote company, or a file that cannot
    // be read, counts as used.
    static bool neverUsed(const Company& company);
};
