/*
 * Gives typed access to a row's columns, mostly on top of one lookup, presentValue, which treats
 * an absent column and a NULL alike. Lenient readers turn that into a default or an empty
 * optional, while required ones throw through refuse. The moment readers fetch text first and then
 * parse it, so they inherit the rules of the text reader they use.
 */
#include "data/models/row_fields.h"

#include "core/clock.h"
#include "core/date_time_text.h"
#include "db/db_error.h"

namespace {

// Does not return, so callers can dereference the pointer they have just tested without an else
// branch.
[[noreturn]] void refuse(const QString& column) {
    throw DbError(QStringLiteral("La fila no trae un valor válido en la columna %1.").arg(column));
}

// Judges the stored type and not whether the value could be converted: the text "12" is not a
// number here.
bool isNumber(const QVariant& value) {
    const int type = value.typeId();
    return type == QMetaType::LongLong || type == QMetaType::Double || type == QMetaType::Int ||
           type == QMetaType::UInt || type == QMetaType::ULongLong || type == QMetaType::Long;
}

// The column's value when it is there and not NULL; one lookup by name.
const QVariant* presentValue(const Row& row, const QString& column) {
    const QVariant* value = row.find(column);
    if (!value)
        return nullptr;
    // The first four types are returned without asking isNull, so an empty string counts as
    // present. An invalid QVariant has UnknownType and counts as NULL.
    switch (value->typeId()) {
        case QMetaType::LongLong:
        case QMetaType::Double:
        case QMetaType::QString:
        case QMetaType::QByteArray:
            return value;
        case QMetaType::UnknownType:
            return nullptr;
        default:
            return value->isNull() ? nullptr : value;
    }
}

}  // namespace

bool RowFields::present(const Row& row, const QString& column) {
    return presentValue(row, column) != nullptr;
}

QString RowFields::text(const Row& row, const QString& column, const QString& fallback) {
    const QVariant* value = presentValue(row, column);
    return value ? Row::textOf(*value) : fallback;
}

// The fallback is also passed to the conversion, so it is not used for an absent column alone.
double RowFields::number(const Row& row, const QString& column, double fallback) {
    const QVariant* value = presentValue(row, column);
    return value ? Row::doubleOf(*value, fallback) : fallback;
}

qint64 RowFields::integer(const Row& row, const QString& column, qint64 fallback) {
    const QVariant* value = presentValue(row, column);
    return value ? Row::intOf(*value, fallback) : fallback;
}

std::optional<qint64> RowFields::optionalId(const Row& row, const QString& column) {
    const QVariant* value = presentValue(row, column);
    return value ? std::optional(Row::intOf(*value)) : std::nullopt;
}

std::optional<double> RowFields::optionalNumber(const Row& row, const QString& column) {
    const QVariant* value = presentValue(row, column);
    return value ? std::optional(Row::doubleOf(*value)) : std::nullopt;
}

std::optional<QDateTime> RowFields::optionalMoment(const Row& row, const QString& column) {
    const QDateTime moment = DateTimeText::parseIsoLocal(text(row, column));
    return moment.isValid() ? std::optional(moment) : std::nullopt;
}

// The clock is read only when the column gives no moment.
QDateTime RowFields::momentOrNow(const Row& row, const QString& column) {
    const std::optional<QDateTime> moment = optionalMoment(row, column);
    return moment ? *moment : Clock::now();
}

Row RowFields::keyed(const std::optional<qint64>& id) {
    Row row;
    if (id)
        row.insert(QStringLiteral("id"), *id);
    return row;
}

bool RowFields::flag(const Row& row, const QString& column) {
    return row.toInt(column) == 1;
}

// Refuses an absent or NULL column but accepts an empty string, and a present value of another
// type goes through textOf.
QString RowFields::requiredText(const Row& row, const QString& column) {
    const QVariant* value = presentValue(row, column);
    if (!value)
        refuse(column);
    return Row::textOf(*value);
}

// A present value of the wrong type fails as well: the text "12" throws here, where number() would
// hand it to doubleOf.
double RowFields::requiredNumber(const Row& row, const QString& column) {
    const QVariant* value = presentValue(row, column);
    if (!value || !isNumber(*value))
        refuse(column);
    return Row::doubleOf(*value);
}

// The lenient branch calls the overload with a fallback and leaves it at its default, an empty
// string.
QString RowFields::text(const Row& row, const QString& column, Take take) {
    return take == Take::required ? requiredText(row, column) : text(row, column);
}

double RowFields::number(const Row& row, const QString& column, Take take) {
    return take == Take::required ? requiredNumber(row, column) : number(row, column);
}

// Fails in two places with the same error: requiredText throws when the column is absent or NULL,
// and the check below when the text does not parse.
QDateTime RowFields::requiredMoment(const Row& row, const QString& column) {
    const QDateTime moment = DateTimeText::parseIsoLocal(requiredText(row, column));
    if (!moment.isValid())
        refuse(column);
    return moment;
}

// Checks without returning a value, for a column that must be well formed although the record does
// not keep it.
void RowFields::expectNumberOrNull(const Row& row, const QString& column) {
    const QVariant* value = presentValue(row, column);
    if (value && !isNumber(*value))
        refuse(column);
}

// Stricter than text(): a number or a byte array is refused instead of being turned into text.
void RowFields::expectTextOrNull(const Row& row, const QString& column) {
    const QVariant* value = presentValue(row, column);
    if (value && value->typeId() != QMetaType::QString)
        refuse(column);
}

// Looks the value up by the name of the first column, so a query may call its count anything. The
// empty checks come first because first() needs an element.
qint64 RowFields::firstInteger(const Rows& rows) {
    if (rows.isEmpty() || rows.first().isEmpty())
        return 0;
    return rows.first().toInt(rows.first().columns().first());
}

double RowFields::firstNumber(const Rows& rows) {
    if (rows.isEmpty() || rows.first().isEmpty())
        return 0;
    return rows.first().toDouble(rows.first().columns().first());
}
