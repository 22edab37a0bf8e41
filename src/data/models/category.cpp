/*
 * Reads a category by the shared named-entry columns plus its icon.
 */
#include "data/models/category.h"

Category Category::fromMap(const Row& row) {
    static const RecordColumns<Category> columns =
        NamedEntry::columnsWith<Category>({{"icon", &Category::icon}});
    return columns.read(row);
}
