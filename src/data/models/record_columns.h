#pragma once

#include "core/date_time_text.h"
#include "data/models/row_fields.h"
#include "db/row.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <initializer_list>
#include <optional>
#include <type_traits>
#include <utility>

// How a record takes one of its columns.
enum class ColumnRule {
    // A missing or NULL column leaves the member as a new record has it.
    lenient,
    // The column must be there (text, number or moment) or the row cannot be mapped.
    required,
    // Read leniently, never written: a figure the query works out.
    readOnly,
    // Read leniently, written only when it holds something (an id that is set,
    // a text that is not empty): the record's own id, so that a record not
    // stored yet is numbered by the database, or a column older files lack.
    whenSet,
    // Read leniently, but a moment that is missing or does not parse reads as
    // now: an entry of a log or a transfer is never undated.
    nowWhenMissing,
};

// What a row must hold in a column the record keeps nothing of, so that a
// row of another table, or one garbled on the way, is refused.
enum class ColumnCheck {
    // A number.
    number,
    // A number, or nothing (missing or NULL).
    numberOrNull,
    // A text, or nothing.
    textOrNull,
};

// One column of a record: its name and the member it maps to. The member's
// type says how it is read and written: text and numbers as they are,
// `qint64`/`int` as whole numbers (a required one must hold a number),
// `bool` as 1 or 0, an optional id or number as itself or NULL, a moment as
// local ISO-8601 text, an optional moment as that text or '' while there is
// none (as the moment columns store it).
template <typename Record>
class RecordColumn {
public:
    template <typename Owner, typename Value>
    requires std::is_base_of_v<Owner, Record> RecordColumn(const char* name, Value Owner::*member,
                                                           ColumnRule rule = ColumnRule::lenient)
        : name_(QString::fromLatin1(name)) {
        const QString column = name_;
        read_ = [column, member, rule](const Row& row, Record& record) {
            Value& value = record.*member;
            value = readValue(row, column, rule, value);
        };
        write_ = [member, rule](const Record& record) -> std::optional<QVariant> {
            const Value& value = record.*member;
            if (rule == ColumnRule::readOnly || (rule == ColumnRule::whenSet && !holds(value)))
                return std::nullopt;
            return writtenValue(value);
        };
    }

    // A column only checked (see ColumnCheck): read, never kept nor written.
    RecordColumn(const char* name, ColumnCheck check) : name_(QString::fromLatin1(name)) {
        const QString column = name_;
        read_ = [column, check](const Row& row, Record&) { checkValue(row, column, check); };
        write_ = [](const Record&) -> std::optional<QVariant> { return std::nullopt; };
    }

    // A figure the record works out (a line's net): written, never read.
    RecordColumn(const char* name, std::function<QVariant(const Record&)> figure)
        : name_(QString::fromLatin1(name)) {
        read_ = [](const Row&, Record&) {};
        write_ = [figure = std::move(figure)](const Record& record) -> std::optional<QVariant> {
            return figure(record);
        };
    }

    void read(const Row& row, Record& record) const { read_(row, record); }

    // Appends the column to `row`, unless the record does not write it.
    void write(const Record& record, Row& row) const {
        if (const std::optional<QVariant> value = write_(record))
            row.insert(name_, *value);
    }

private:
    template <typename Value>
    static Value readValue(const Row& row, const QString& column, ColumnRule rule,
                           const Value& fallback) {
        using F = RowFields;
        const bool required = rule == ColumnRule::required;
        if constexpr (std::is_same_v<Value, QString>)
            return required ? F::requiredText(row, column) : F::text(row, column, fallback);
        else if constexpr (std::is_same_v<Value, double>)
            return required ? F::requiredNumber(row, column) : F::number(row, column, fallback);
        else if constexpr (std::is_same_v<Value, QDateTime>) {
            if (required)
                return F::requiredMoment(row, column);
            if (rule == ColumnRule::nowWhenMissing)
                return F::momentOrNow(row, column);
            return F::optionalMoment(row, column).value_or(fallback);
        } else if constexpr (std::is_same_v<Value, bool>)
            return F::present(row, column) ? F::flag(row, column) : fallback;
        else if constexpr (std::is_same_v<Value, qint64> || std::is_same_v<Value, int>) {
            if (required)
                F::requiredNumber(row, column);
            return static_cast<Value>(F::integer(row, column, fallback));
        } else if constexpr (std::is_same_v<Value, std::optional<qint64>>) {
            const std::optional<qint64> id = F::optionalId(row, column);
            return id ? id : fallback;
        } else if constexpr (std::is_same_v<Value, std::optional<double>>) {
            const std::optional<double> number = F::optionalNumber(row, column);
            return number ? number : fallback;
        } else if constexpr (std::is_same_v<Value, std::optional<QDateTime>>) {
            const std::optional<QDateTime> moment = F::optionalMoment(row, column);
            return moment ? moment : fallback;
        } else
            static_assert(sizeof(Value) == 0, "a column of this type is not mapped");
    }

    static void checkValue(const Row& row, const QString& column, ColumnCheck check) {
        switch (check) {
            case ColumnCheck::number:
                RowFields::requiredNumber(row, column);
                return;
            case ColumnCheck::numberOrNull:
                RowFields::expectNumberOrNull(row, column);
                return;
            case ColumnCheck::textOrNull:
                RowFields::expectTextOrNull(row, column);
                return;
        }
    }

    template <typename Value>
    static bool holds(const Value& value) {
        if constexpr (std::is_same_v<Value, QString>)
            return !value.isEmpty();
        else if constexpr (std::is_same_v<Value, std::optional<qint64>>)
            return value.has_value();
        else
            return true;
    }

    template <typename Value>
    static QVariant writtenValue(const Value& value) {
        if constexpr (std::is_same_v<Value, QDateTime>)
            return DateTimeText::isoLocal(value);
        else if constexpr (std::is_same_v<Value, bool>)
            return RowFields::flagValue(value);
        else if constexpr (std::is_same_v<Value, int>)
            return qint64(value);
        else if constexpr (std::is_same_v<Value, std::optional<qint64>>)
            return RowFields::idValue(value);
        else if constexpr (std::is_same_v<Value, std::optional<double>>)
            return value ? QVariant(*value) : QVariant();
        else if constexpr (std::is_same_v<Value, std::optional<QDateTime>>)
            return value ? DateTimeText::isoLocal(*value) : QStringLiteral("");
        else
            return value;
    }

    QString name_;
    std::function<void(const Row&, Record&)> read_;
    std::function<std::optional<QVariant>(const Record&)> write_;
};

// The column table of a record: each column named once, read by `read` and
// written by `write` in the table's order (the order of the record's row).
template <typename Record>
class RecordColumns {
public:
    RecordColumns(std::initializer_list<RecordColumn<Record>> columns) : columns_(columns) {}
    // The columns a family of records starts with (see DocumentHeader), then its own.
    RecordColumns(QList<RecordColumn<Record>> head, std::initializer_list<RecordColumn<Record>> own)
        : columns_(std::move(head)) {
        columns_.append(QList<RecordColumn<Record>>(own));
    }

    // A new record with every column of the table read from `row`.
    Record read(const Row& row) const {
        Record record;
        for (const RecordColumn<Record>& column : columns_)
            column.read(row, record);
        return record;
    }

    // `leading` (the columns a line takes from its document), then the table's.
    Row write(const Record& record, Row leading = {}) const {
        for (const RecordColumn<Record>& column : columns_)
            column.write(record, leading);
        return leading;
    }

private:
    QList<RecordColumn<Record>> columns_;
};
