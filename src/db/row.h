#pragma once

#include "db/row_columns.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>

// Column name to value, in the column order of a statement (or, for inserts
// and updates, in the order the columns are to be written). A value is null,
// qint64, double, QString or QByteArray. The rows of one result share their
// column names and look a column up by name in constant time.
class Row {
public:
    Row() = default;
    Row(std::initializer_list<std::pair<QString, QVariant>> columns);
    // A result row: one value per shared column, in its order.
    Row(std::shared_ptr<const RowColumns> columns, QVariantList values);

    // Sets a column's value, appending it when new (order of first insertion).
    void insert(const QString& column, const QVariant& value);
    bool contains(const QString& column) const;
    // The value, or an invalid QVariant when the column is absent.
    QVariant value(const QString& column) const;
    // The stored value, or null when the column is absent.
    const QVariant* find(const QString& column) const;
    QVariant operator[](const QString& column) const { return value(column); }

    // Readers accept either number kind: values that crossed the LAN may
    // arrive as the other one.
    qint64 toInt(const QString& column, qint64 fallback = 0) const;
    double toDouble(const QString& column, double fallback = 0.0) const;
    QString toText(const QString& column, const QString& fallback = QString()) const;
    // The same readings of a value already found.
    static qint64 intOf(const QVariant& value, qint64 fallback = 0);
    static double doubleOf(const QVariant& value, double fallback = 0.0);
    static QString textOf(const QVariant& value, const QString& fallback = QString());

    const QStringList& columns() const;
    const QVariantList& values() const { return values_; }
    qsizetype size() const { return values_.size(); }
    bool isEmpty() const { return values_.isEmpty(); }

    bool operator==(const Row& other) const;

private:
    // Shared until a row adds a column of its own.
    std::shared_ptr<const RowColumns> columns_;
    QVariantList values_;
};

// Lists of rows grow by moving their bytes: no member points into the row.
Q_DECLARE_TYPEINFO(Row, Q_RELOCATABLE_TYPE);

using Rows = QList<Row>;
// Receives the rows of a result one at a time, in order.
using RowSink = std::function<void(const Row&)>;
