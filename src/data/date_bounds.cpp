/*
 * Builds the SQL conditions, with their bound values, that limit a query to a range of dates.
 */
#include "data/date_bounds.h"

#include "core/date_time_text.h"

// A condition and its value are added as a pair, which keeps placeholders and args in step; an
// absent bound adds neither. Values go after those already in args, so the conditions must also
// come later in the statement.
void addDateBounds(const QString& column, const std::optional<QDateTime>& from,
                   const std::optional<QDateTime>& to, QStringList& conditions,
                   QVariantList& args) {
    if (from) {
        conditions << column + QStringLiteral(" >= ?");
        args << DateTimeText::isoLocal(*from);
    }
    if (to) {
        conditions << column + QStringLiteral(" <= ?");
        args << DateTimeText::isoLocal(*to);
    }
}

QString dateRange(const QString& column, const QDateTime& from, const QDateTime& to,
                  QVariantList& args) {
    QStringList conditions;
    addDateBounds(column, from, to, conditions, args);
    return conditions.join(QStringLiteral(" AND "));
}
