/*
 * Reads a brand through NamedEntry's columns, built once on the first call.
 */
#include "data/models/brand.h"

Brand Brand::fromMap(const Row& row) {
    static const RecordColumns<Brand> columns = NamedEntry::columnsWith<Brand>();
    return columns.read(row);
}
