#pragma once

#include "data/catalogue/catalogue_list_repository.h"
#include "data/models/row_fields.h"

#include <QList>

// A `CatalogueListRepository` whose entries are `Entry` records.
template <typename Entry>
class CatalogueList : public CatalogueListRepository {
public:
    // Every entry, by name.
    QList<Entry> all() const { return RowFields::mapAll<Entry>(entryRows()); }

protected:
    using CatalogueListRepository::CatalogueListRepository;
};
