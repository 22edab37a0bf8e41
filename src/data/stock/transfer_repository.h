#pragma once

#include "data/models/transfer_row.h"
#include "data/repository.h"

#include <QList>

// The transfers of goods between this company and its other branches.
class TransferRepository : public Repository {
public:
    using Repository::Repository;

    // Every transfer still in transit, of both directions, oldest first.
    QList<TransferRow> inTransit() const;
};
