#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <initializer_list>
#include <utility>

// Column name to value, in the column order of a statement (or, for inserts
// and updates, in the order the columns are to be written). A value is null,
// qint64, double, QString or QByteArray.
class Row {
public:
    Row() = default;
    Row(std::initializer_list<std::pair<QString, QVariant>> columns);

    // Sets a column's value, appending it when new (order of first insertion).
    void insert(const QString& column, const QVariant& value);
    bool contains(const QString& column) const;
    // The value, or an invalid QVariant when the column is absent.
    QVariant value(const QString& column) const;
    QVariant operator[](const QString& column) const { return value(column); }

    // Readers accept either number kind: values that crossed the LAN may
    // arrive as the other one.
    qint64 toInt(const QString& column, qint64 fallback = 0) const;
    double toDouble(const QString& column, double fallback = 0.0) const;
    QString toText(const QString& column, const QString& fallback = QString()) const;

    const QStringList& columns() const { return columns_; }
    const QVariantList& values() const { return values_; }
    qsizetype size() const { return columns_.size(); }
    bool isEmpty() const { return columns_.isEmpty(); }

    bool operator==(const Row& other) const = default;

private:
    QStringList columns_;
    QVariantList values_;
};

using Rows = QList<Row>;
