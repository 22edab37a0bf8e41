/*
 * Keeps a row as a list of values beside a shared list of column names, matched by position. Reads
 * by name go through find, which asks the names for a position and returns a pointer into the
 * values; the typed readers then hand what it found to the static converters. Adding a column
 * detaches the row from names that other rows still use.
 */
#include "db/row.h"

#include <optional>

namespace {

// The kinds a statement gives, read without Qt's general conversion; none
// for any other kind.
template <typename Number>
std::optional<Number> storedNumber(const QVariant& v) {
    // constData gives an untyped pointer to the stored number, so each cast must name exactly the
    // type its case tested. A stored 2.9 asked for as an integer becomes 2.
    switch (v.typeId()) {
        case QMetaType::LongLong:
            return static_cast<Number>(*static_cast<const qint64*>(v.constData()));
        case QMetaType::Double:
            return static_cast<Number>(*static_cast<const double*>(v.constData()));
        default:
            return std::nullopt;
    }
}

}  // namespace

Row::Row(std::initializer_list<std::pair<QString, QVariant>> columns) {
    values_.reserve(static_cast<qsizetype>(columns.size()));
    // A name listed twice keeps its first place and takes the last value.
    for (const auto& [column, value] : columns)
        insert(column, value);
}

Row::Row(std::shared_ptr<const RowColumns> columns, QVariantList values)
    : columns_(std::move(columns)), values_(std::move(values)) {
    // A position found in the names indexes straight into the values, so both lists must have the
    // same length.
    Q_ASSERT(columns_ && columns_->size() == values_.size());
}

void Row::insert(const QString& column, const QVariant& value) {
    const qsizetype at = columns_ ? columns_->indexOf(column) : -1;
    if (at >= 0) {
        values_[at] = value;
        return;
    }
    // A row that owns its columns alone extends them in place; a shared set is copied first.
    auto own = columns_.use_count() == 1
                   ? std::const_pointer_cast<RowColumns>(columns_)
                   : std::make_shared<RowColumns>(columns_ ? *columns_ : RowColumns());
    // The name and the value are both added at the end, which gives the new column the same
    // position in both lists.
    own->append(column);
    columns_ = std::move(own);
    values_.append(value);
}

bool Row::contains(const QString& column) const {
    return find(column) != nullptr;
}

const QVariant* Row::find(const QString& column) const {
    const qsizetype at = columns_ ? columns_->indexOf(column) : -1;
    // Points into this row's own list, so it is good only until the row changes or goes away.
    return at >= 0 ? &values_.at(at) : nullptr;
}

QVariant Row::value(const QString& column) const {
    const QVariant* found = find(column);
    return found ? *found : QVariant();
}

const QStringList& Row::columns() const {
    static const QStringList kNone;
    return columns_ ? columns_->names() : kNone;
}

bool Row::operator==(const Row& other) const {
    // Order counts: the same pairs inserted in another order make a different row.
    return values_ == other.values_ && columns() == other.columns();
}

qint64 Row::toInt(const QString& column, qint64 fallback) const {
    const QVariant* found = find(column);
    return found ? intOf(*found, fallback) : fallback;
}

double Row::toDouble(const QString& column, double fallback) const {
    const QVariant* found = find(column);
    return found ? doubleOf(*found, fallback) : fallback;
}

QString Row::toText(const QString& column, const QString& fallback) const {
    const QVariant* found = find(column);
    return found ? textOf(*found, fallback) : fallback;
}

qint64 Row::intOf(const QVariant& v, qint64 fallback) {
    if (const std::optional<qint64> stored = storedNumber<qint64>(v))
        return *stored;
    if (v.isNull())
        return fallback;
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    if (ok)
        return n;
    // Text that is no whole number is read as a decimal and cut toward zero: " 12.7 " gives 12,
    // while "abc" gives the fallback.
    const double d = v.toString().trimmed().toDouble(&ok);
    return ok ? static_cast<qint64>(d) : fallback;
}

double Row::doubleOf(const QVariant& v, double fallback) {
    if (const std::optional<double> stored = storedNumber<double>(v))
        return *stored;
    if (v.isNull())
        return fallback;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d : fallback;
}

QString Row::textOf(const QVariant& v, const QString& fallback) {
    switch (v.typeId()) {
        case QMetaType::QString:
            return *static_cast<const QString*>(v.constData());
        case QMetaType::QByteArray:
            return QString::fromUtf8(*static_cast<const QByteArray*>(v.constData()));
        case QMetaType::UnknownType:
            return fallback;
        default:
            return v.isNull() ? fallback : v.toString();
    }
}
