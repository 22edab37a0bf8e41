#pragma once

#include <QHash>
#include <QStringList>

// Column names in order. A statement's result carries them once for all its
// rows, with an index from name to position built up front; the few columns of
// a row put together by hand are searched one by one.
class RowColumns {
public:
    RowColumns() = default;
    // Indexed; the names must be distinct.
    explicit RowColumns(const QStringList& names);

    // The position of the column, or -1 when there is none of that name.
    qsizetype indexOf(const QString& name) const;
    void append(const QString& name);
    const QStringList& names() const { return names_; }
    qsizetype size() const { return names_.size(); }

private:
    QStringList names_;
    bool indexed_ = false;
    QHash<QString, qsizetype> positions_;
};
