/*
 * Maps a line of the catalogue report from its row through one column table, which the inherited
 * fromMap reads by.
 */
#include "data/models/catalog_row.h"

#include "data/models/record_columns.h"

const RecordColumns<CatalogRow>& CatalogRow::columns() {
    // No column is marked required. The last two go into optional members, so a product without a
    // sale keeps no date.
    static const RecordColumns<CatalogRow> table{
        {"code", &CatalogRow::code},          {"name", &CatalogRow::name},
        {"category", &CatalogRow::category},  {"brand", &CatalogRow::brand},
        {"location", &CatalogRow::location},  {"unit", &CatalogRow::unit},
        {"cost", &CatalogRow::cost},          {"price", &CatalogRow::price},
        {"stock", &CatalogRow::stock},        {"min_stock", &CatalogRow::minStock},
        {"exempt", &CatalogRow::exempt},      {"type", &CatalogRow::type},
        {"last_sale", &CatalogRow::lastSale}, {"on_hand_since", &CatalogRow::onHandSince},
    };
    return table;
}
