#pragma once

#include "data/models/inventory_audit.h"
#include "data/repository.h"

#include <QList>

// The stock counts of the company.
class AuditRepository : public Repository {
public:
    using Repository::Repository;

    // Every count, newest start first.
    QList<InventoryAudit> all() const;
};
