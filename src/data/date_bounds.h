#pragma once

#include <QDateTime>
#include <QStringList>
#include <QVariantList>

#include <optional>

// "column >= ?" and "column <= ?" for the bounds that are given, their values
// appended to `args` as stored dates are written (local ISO-8601 text), so
// both bounds are inclusive and compared as text.
void addDateBounds(const QString& column, const std::optional<QDateTime>& from,
                   const std::optional<QDateTime>& to, QStringList& conditions, QVariantList& args);

// "column >= ? AND column <= ?" for a report's range, both values appended to `args`.
QString dateRange(const QString& column, const QDateTime& from, const QDateTime& to,
                  QVariantList& args);
