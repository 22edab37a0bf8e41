#pragma once

#include "data/models/supplier.h"
#include "data/models/supplier_stats.h"
#include "data/people/party_repository.h"

#include <QList>
#include <QMap>
#include <QString>

// The suppliers of the company. Deleting one leaves its purchases and orders
// as they are; whether it may go is the suppliers page's decision.
class SupplierRepository : public PartyRepository<Supplier> {
public:
    explicit SupplierRepository(AppExec* exec = nullptr);

    // By name; with a query, those whose name, company, RTN or phone holds
    // it as typed ("%" and "_" included), letters A to Z in either case.
    QList<Supplier> all(const QString& query = {}) const;
    // By supplier id, only those with at least one purchase; the purchases of
    // a deleted supplier still count under its old id.
    QMap<qint64, SupplierStats> stats() const;
};
