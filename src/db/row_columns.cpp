#include "db/row_columns.h"

#include <cstring>

namespace {

// Column names are short: comparing their units directly is cheaper than
// Qt's general comparison.
bool sameName(const QString& a, const QString& b) {
    return a.size() == b.size() &&
           std::memcmp(a.constData(), b.constData(), size_t(a.size()) * sizeof(QChar)) == 0;
}

}  // namespace

RowColumns::RowColumns(const QStringList& names) : indexed_(true) {
    names_.reserve(names.size());
    positions_.reserve(names.size());
    for (const QString& name : names)
        append(name);
}

void RowColumns::append(const QString& name) {
    if (indexed_)
        positions_.insert(name, names_.size());
    names_.append(name);
}

qsizetype RowColumns::indexOf(const QString& name) const {
    // Readers mostly take a row's columns in statement order, so the column
    // after the last one found (the first, after the last) is tried before
    // hashing the name: reading a large result then costs one comparison per
    // column. Only a guess, kept per thread, and checked.
    thread_local qsizetype nextGuess = 0;
    if (nextGuess >= names_.size())
        nextGuess = 0;
    if (nextGuess < names_.size() && sameName(names_.at(nextGuess), name))
        return nextGuess++;
    const qsizetype at = indexed_ ? positions_.value(name, -1) : names_.indexOf(name);
    if (at >= 0)
        nextGuess = at + 1;
    return at;
}
