/*
 * Sorts batches by expiry status, adds up their counts and cost values, and words the warning from
 * those sums. The counts choose the wording, with expired batches taking precedence over those
 * expiring soon.
 */
#include "ui/batches/batch_figures.h"

#include "core/money.h"

namespace {

QString batchesCount(int count) {
    return QString::number(count) +
           (count == 1 ? QStringLiteral(" lote") : QStringLiteral(" lotes"));
}

}  // namespace

double BatchFigures::valueOf(const Batch& batch, const QHash<QString, double>& costByCode) {
    const auto cost = costByCode.constFind(batch.code);
    // Three units at a cost of 2.5 give 7.5; an unknown code gives 0, so the batch is still
    // counted but adds no money.
    return cost == costByCode.cend() ? 0.0 : batch.qty * *cost;
}

BatchFigures BatchFigures::of(const QList<Batch>& batches, const QHash<QString, double>& costByCode,
                              int alertDays, const QDate& today) {
    BatchFigures figures;
    for (const Batch& batch : batches) {
        switch (batch.status(alertDays, today)) {
            case ExpiryStatus::expired:
                ++figures.expired;
                figures.expiredValue += valueOf(batch, costByCode);
                break;
            case ExpiryStatus::soon:
                ++figures.soon;
                figures.valueAtRisk += valueOf(batch, costByCode);
                break;
            // Batches in date are only counted, as no warning uses their value.
            case ExpiryStatus::ok:
                ++figures.ok;
                break;
        }
    }
    return figures;
}

QString BatchFigures::warningTitle() const {
    if (expired > 0)
        return batchesCount(expired) + (expired == 1 ? QStringLiteral(" ya está vencido")
                                                     : QStringLiteral(" ya están vencidos"));
    // Reached with no expired batches; if soon were 0 too it would read "0 lotes se vencen
    // pronto", so check warns() first.
    return batchesCount(soon) +
           (soon == 1 ? QStringLiteral(" se vence") : QStringLiteral(" se vencen")) +
           QStringLiteral(" pronto");
}

QString BatchFigures::warningLine() const {
    if (expired > 0) {
        QString line = QStringLiteral("Sacalos del estante hoy: ") + Money::format(expiredValue) +
                       QStringLiteral(" en producto que ya no se puede vender");
        // With two expired and one soon, the title counts only the two, and this adds the money at
        // risk in the third.
        if (soon > 0)
            line += QStringLiteral(", y otros ") + Money::format(valueAtRisk) +
                    QStringLiteral(" en riesgo");
        return line + u'.';
    }
    return QStringLiteral("Ponelos en oferta o movelos al frente antes de perder ") +
           Money::format(valueAtRisk) + u'.';
}
