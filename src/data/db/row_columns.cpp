/*
 * Keeps column names in order and, when indexed_ is set, also records each name's position for
 * lookup.
 */
#include "data/db/row_columns.h"

RowColumns::RowColumns(const QStringList& names) : indexed_(true) {
    names_.reserve(names.size());
    positions_.reserve(names.size());
    for (const QString& name : names)
        append(name);
}

void RowColumns::append(const QString& name) {
    // Must run before the name is appended: the size is then the new name's index, 0 for the
    // first.
    if (indexed_)
        positions_.insert(name, names_.size());
    names_.append(name);
}
