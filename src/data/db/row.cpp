/*
 * Holds a row as two parallel lists, where the same index in columns_ and values_ means the same
 * column. insert is the one method that changes them and keeps them equally long. The typed
 * readers look a column up by name and give the fallback when it is absent or null.
 */
#include "data/db/row.h"

Row::Row(std::initializer_list<std::pair<QString, QVariant>> columns) {
    for (const auto& [column, value] : columns)
        insert(column, value);
}

// A repeated column takes the new value but keeps its place: a=1, b=2, a=3 leaves a=3, b=2.
void Row::insert(const QString& column, const QVariant& value) {
    const qsizetype at = columns_.indexOf(column);
    if (at >= 0) {
        values_[at] = value;
        return;
    }
    columns_.append(column);
    values_.append(value);
}

bool Row::contains(const QString& column) const { return columns_.contains(column); }

QVariant Row::value(const QString& column) const {
    const qsizetype at = columns_.indexOf(column);
    return at >= 0 ? values_.at(at) : QVariant();
}

qint64 Row::toInt(const QString& column, qint64 fallback) const {
    const QVariant v = value(column);
    if (v.isNull() || !v.isValid())
        return fallback;
    // Cuts toward zero, where QVariant's own conversion would round: 2.7 gives 2, not 3.
    if (v.typeId() == QMetaType::Double)
        return static_cast<qint64>(v.toDouble());
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    if (ok)
        return n;
    // Text that is not a whole number gets a second try as a decimal: "12.9" gives 12, while "abc"
    // gives the fallback.
    const double d = v.toString().trimmed().toDouble(&ok);
    return ok ? static_cast<qint64>(d) : fallback;
}

double Row::toDouble(const QString& column, double fallback) const {
    const QVariant v = value(column);
    if (v.isNull() || !v.isValid())
        return fallback;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d : fallback;
}

QString Row::toText(const QString& column, const QString& fallback) const {
    const QVariant v = value(column);
    if (v.isNull() || !v.isValid())
        return fallback;
    if (v.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(v.toByteArray());
    return v.toString();
}
