#include "data/models/row_fields.h"

#include "core/date_time_text.h"
#include "data/db/db_error.h"

namespace {

[[noreturn]] void refuse(const QString& column) {
    throw DbError(QStringLiteral("La fila no trae un valor válido en la columna %1.").arg(column));
}

bool isNumber(const QVariant& value) {
    const int type = value.typeId();
    return type == QMetaType::LongLong || type == QMetaType::Double || type == QMetaType::Int ||
           type == QMetaType::UInt || type == QMetaType::ULongLong || type == QMetaType::Long;
}

}  // namespace

bool RowFields::present(const Row& row, const QString& column) {
    const QVariant value = row.value(column);
    return value.isValid() && !value.isNull();
}

QString RowFields::text(const Row& row, const QString& column, const QString& fallback) {
    return present(row, column) ? row.toText(column) : fallback;
}

double RowFields::number(const Row& row, const QString& column, double fallback) {
    return present(row, column) ? row.toDouble(column, fallback) : fallback;
}

qint64 RowFields::integer(const Row& row, const QString& column, qint64 fallback) {
    return present(row, column) ? row.toInt(column, fallback) : fallback;
}

std::optional<qint64> RowFields::optionalId(const Row& row, const QString& column) {
    if (!present(row, column))
        return std::nullopt;
    return row.toInt(column);
}

bool RowFields::flag(const Row& row, const QString& column) {
    return row.toInt(column) == 1;
}

QString RowFields::requiredText(const Row& row, const QString& column) {
    if (!present(row, column))
        refuse(column);
    return row.toText(column);
}

double RowFields::requiredNumber(const Row& row, const QString& column) {
    if (!present(row, column) || !isNumber(row.value(column)))
        refuse(column);
    return row.toDouble(column);
}

QDateTime RowFields::requiredMoment(const Row& row, const QString& column) {
    const QDateTime moment = DateTimeText::parseIsoLocal(requiredText(row, column));
    if (!moment.isValid())
        refuse(column);
    return moment;
}

void RowFields::expectNumberOrNull(const Row& row, const QString& column) {
    if (present(row, column) && !isNumber(row.value(column)))
        refuse(column);
}

void RowFields::expectTextOrNull(const Row& row, const QString& column) {
    if (present(row, column) && row.value(column).typeId() != QMetaType::QString)
        refuse(column);
}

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
