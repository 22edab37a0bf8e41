/*
 * Keeps the authorised number ranges, one row per document kind, and hands out their numbers one
 * by one. Drawing a number reads the row, asks whether the range can still be used, stores the
 * following number and returns the current one, all in one transaction. Saving edited settings
 * goes through the same row and guards the stored position. Both paths also write invoice changes
 * to the business row, so the two copies must be changed together.
 */
#include "data/sales/fiscal_range_repository.h"

#include "data/models/row_fields.h"
#include "data/sales/fiscal_exception.h"
#include "data/transaction_scope.h"
#include "db/app_exec.h"

#include <algorithm>

namespace {

const QString kTable = QStringLiteral("fiscal_ranges");

std::optional<FiscalRange> rangeOf(AppExec& exec, const QString& kind) {
    const Rows rows =
        exec.rawQuery(QStringLiteral("SELECT * FROM fiscal_ranges WHERE kind = ? LIMIT 1"), {kind});
    return rows.isEmpty() ? std::nullopt : std::optional(FiscalRange::fromMap(rows.first()));
}

// Copies the whole range into the single business row, id 1. A field added to the invoice range
// that the business also keeps has to be added here too.
void mirrorIntoBusiness(AppExec& exec, const FiscalRange& range) {
    exec.update(QStringLiteral("business"),
                {{QStringLiteral("cai"), range.cai},
                 {QStringLiteral("cai_from"), range.rangeFrom},
                 {QStringLiteral("cai_to"), range.rangeTo},
                 {QStringLiteral("cai_next"), range.nextNumber},
                 {QStringLiteral("cai_limit_date"), range.limitDate},
                 {QStringLiteral("sar_establishment"), range.establishment},
                 {QStringLiteral("sar_point"), range.point},
                 {QStringLiteral("sar_doctype"), range.docType}},
                QStringLiteral("id = 1"));
}

}  // namespace

QList<FiscalRange> FiscalRangeRepository::all() const {
    return RowFields::mapAll<FiscalRange>(
        db().rawQuery(QStringLiteral("SELECT * FROM fiscal_ranges ORDER BY id")));
}

std::optional<FiscalRange> FiscalRangeRepository::of(const QString& kind) const {
    return rangeOf(db(), kind);
}

void FiscalRangeRepository::save(const FiscalRange& range) const {
    inTransaction(db(), [&](AppExec& exec) {
        FiscalRange saved = range;
        // A copy read before other numbers were drawn must not hand them out
        // again; a new CAI starts a numbering of its own.
        const std::optional<FiscalRange> stored = rangeOf(exec, range.kind);
        // The larger number wins under the same CAI: a copy still holding 120 when the stored row
        // is at 125 is saved with 125. Spaces around the CAI do not make it a new one.
        if (stored && stored->cai.trimmed() == range.cai.trimmed())
            saved.nextNumber = std::max(saved.nextNumber, stored->nextNumber);
        // From here on use the adjusted copy, not the argument, so that the row and the business
        // mirror get the same next number.
        exec.update(kTable, saved.toMap(), QStringLiteral("kind = ?"), {saved.kind});
        if (saved.kind == FiscalRange::kInvoice)
            mirrorIntoBusiness(exec, saved);
    });
}

// The checks run from missing to merely used up or expired, and the first that applies gives the
// sentence. Later ones rely on earlier ones: comparing against the range's ends means something
// only once its end and next number are known to be positive.
std::optional<QString> FiscalRangeRepository::refusalFor(const FiscalRange& range, const QDate& today) {
    const QString n = range.name.toLower();
    if (range.cai.trimmed().isEmpty())
        return QStringLiteral("No hay CAI para ") + n +
               QStringLiteral(
                   ". El SAR autoriza un CAI por tipo de documento: configuralo en "
                   "Configuración → Facturación SAR.");
    if (range.rangeTo <= 0 || range.nextNumber <= 0)
        return QStringLiteral("El rango autorizado de ") + n + QStringLiteral(" no está completo.");
    // A number below the authorised start would go out printed outside the range.
    if (range.nextNumber < range.rangeFrom)
        return QStringLiteral(
                   "El correlativo siguiente de %1 (%2) está antes del inicio del rango "
                   "autorizado (%3). Corregilo en Configuración → Facturación SAR.")
            .arg(n)
            .arg(range.nextNumber)
            .arg(range.rangeFrom);
    // The last number is still valid. With a range ending at 500, 500 is given out, 501 is stored,
    // and the following request is refused here.
    if (range.nextNumber > range.rangeTo)
        return QStringLiteral("Se agotó el rango de %1 (hasta %2). Solicitá un CAI nuevo al SAR.")
            .arg(n)
            .arg(range.rangeTo);
    if (range.expired(today))
        return QStringLiteral("La fecha límite de emisión de %1 venció (%2). Renovala con el SAR.")
            .arg(n, range.limitDate);
    return std::nullopt;
}

FiscalInvoice FiscalRangeRepository::next(const QString& kind) const {
    return inTransaction(db(), [&](AppExec& exec) {
        const std::optional<FiscalRange> range = rangeOf(exec, kind);
        if (!range)
            throw FiscalException(
                QStringLiteral("No hay rango configurado para ese documento. Configuralo en "
                               "Configuración → Facturación SAR."));
        // Refusing before the update means a refused request uses up no number.
        if (const std::optional<QString> refusal = refusalFor(*range))
            throw FiscalException(*refusal);
        // The range read above is left unchanged, so the number returned at the end is the one
        // before this step: 42 is issued while 43 is stored.
        const qint64 following = range->nextNumber + 1;
        exec.update(kTable, {{QStringLiteral("next_number"), following}},
                    QStringLiteral("kind = ?"), {kind});
        // Only the position moves when a number is drawn, so the mirror needs this one column and
        // not the full copy.
        if (kind == FiscalRange::kInvoice)
            exec.update(QStringLiteral("business"), {{QStringLiteral("cai_next"), following}},
                        QStringLiteral("id = 1"));
        return FiscalInvoice{range->numberFor(range->nextNumber)};
    });
}
