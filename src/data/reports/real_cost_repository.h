#pragma once

#include "data/models/real_cost_row.h"
#include "data/repository.h"

#include <QDateTime>
#include <QHash>
#include <QList>

// What the products bought in a period really cost: their freight and the
// units lost in counts, batch and manual adjustments, or on the way to
// another branch.
class RealCostRepository : public Repository {
public:
    using Repository::Repository;

    // One row per code bought in the range that is still in the catalogue;
    // losses of codes not bought in it are ignored.
    QList<RealCostRow> report(const QDateTime& from, const QDateTime& to) const;

private:
    QHash<QString, double> lostUnits(const QDateTime& from, const QDateTime& to) const;
};
