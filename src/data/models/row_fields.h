#pragma once

#include "db/row.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// Reads the columns of a row into a data class: a missing or NULL column
// takes the default, a required one must be there or the row cannot be
// mapped (DbError naming the column).
class RowFields {
public:
    // How a record takes a column: a lenient one falls back to the default, a
    // required one fails the mapping when it is missing.
    enum class Take { lenient, required };

    static bool present(const Row& row, const QString& column);

    static QString text(const Row& row, const QString& column, const QString& fallback = {});
    static double number(const Row& row, const QString& column, double fallback = 0);
    static qint64 integer(const Row& row, const QString& column, qint64 fallback = 0);
    static std::optional<qint64> optionalId(const Row& row, const QString& column);
    // None when the column is absent or NULL.
    static std::optional<double> optionalNumber(const Row& row, const QString& column);
    // The stored ISO-8601 text; none when it is missing or does not parse.
    static std::optional<QDateTime> optionalMoment(const Row& row, const QString& column);
    // The stored ISO-8601 text; now when it is missing or does not parse.
    static QDateTime momentOrNow(const Row& row, const QString& column);
    // 1 (also 1.0) is true; 0, any other number and NULL are false.
    static bool flag(const Row& row, const QString& column);
    static QVariant flagValue(bool on) { return qint64(on ? 1 : 0); }
    // A row holding `id` when it is set and nothing otherwise, so that a record
    // not stored yet is numbered by the database: the head of a record's row.
    static Row keyed(const std::optional<qint64>& id);
    // The id, or NULL when there is none.
    static QVariant idValue(const std::optional<qint64>& id) {
        return id ? QVariant(*id) : QVariant();
    }

    static QString requiredText(const Row& row, const QString& column);
    static double requiredNumber(const Row& row, const QString& column);
    static QString text(const Row& row, const QString& column, Take take);
    static double number(const Row& row, const QString& column, Take take);
    // The stored ISO-8601 text; a text that does not parse fails the mapping.
    static QDateTime requiredMoment(const Row& row, const QString& column);
    // Fails unless the column is absent, NULL or holds a number.
    static void expectNumberOrNull(const Row& row, const QString& column);
    // Fails unless the column is absent, NULL or holds text.
    static void expectTextOrNull(const Row& row, const QString& column);

    // Every row mapped by `T::fromMap`, in order.
    template <typename T>
    static QList<T> mapAll(const Rows& rows) {
        QList<T> mapped;
        mapped.reserve(rows.size());
        for (const Row& row : rows)
            mapped << T::fromMap(row);
        return mapped;
    }
    // The first column of the first row as an integer (a count); 0 when there is none.
    static qint64 firstInteger(const Rows& rows);
    // The first column of the first row as a number (a sum); 0 when there is none or it is NULL.
    static double firstNumber(const Rows& rows);
};
