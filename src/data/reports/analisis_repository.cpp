#include "data/reports/analisis_repository.h"

#include "core/date_time_text.h"
#include "data/models/product.h"

#include <QTime>

AnalisisRepository::AnalisisRepository(AppExec* exec) : reports_(exec), expenses_(exec) {}

QList<Hallazgo> AnalisisRepository::delPeriodo(const QDateTime& firstDay, const QDateTime& lastDay,
                                               const QDateTime& now) const {
    const QDateTime start(firstDay.date(), QTime(0, 0));
    const QDateTime end = fin(lastDay.date());
    // One pass over the period's lines gives its summary, best sellers and profit.
    const SalesReport report = reports_.salesReport(start, end);
    const CifrasDelPeriodo actual = cifras(report.summary, start, end);
    // Calendar days, not N × 24 h: a change of clock inside the range moves nothing.
    const qint64 days = start.date().daysTo(end.date()) + 1;
    const CifrasDelPeriodo anterior =
        datos(QDateTime(start.date().addDays(-days), QTime(0, 0)), start.addMSecs(-1));
    const QList<UtilidadDeProducto> profit = utilidades(report.profitByProduct);
    const QList<CatalogRow> catalogue = reports_.catalog();
    const QHash<QString, double> sold = unidadesPorCodigo(report.byProduct);

    QList<ProductoDormido> dormidos;
    QList<ProductoPorAcabarse> porAcabarse;
    for (const CatalogRow& row : catalogue) {
        if (row.type != Product::kTypeProduct)
            continue;
        if (row.stock > 0)
            dormidos << ProductoDormido{row.name, row.stock, row.cost, diasSinVender(row, now)};
        if (row.minStock > 0 && row.stock <= row.minStock)
            porAcabarse << ProductoPorAcabarse{row.name, row.stock, sold.value(row.code, 0)};
    }
    return Hallazgos::de(anterior, actual, porAcabarse, profit, dormidos);
}

CifrasDelPeriodo AnalisisRepository::datos(const QDateTime& from, const QDateTime& to) const {
    return cifras(reports_.summary(from, to), from, to);
}

CifrasDelPeriodo AnalisisRepository::cifras(const SalesSummary& summary, const QDateTime& from,
                                            const QDateTime& to) const {
    const double gastos = expenses_.totalForRange({from, to});
    const IsvDeclaration isv = reports_.isvDeclaration(from, to);
    return {.base = summary.gross - summary.tax,
            .costo = summary.cost,
            .descuentos = summary.discount,
            .devoluciones = summary.returns,
            .gastos = gastos,
            .isvAPagar = isv.isvToPay,
            .ventas = summary.count};
}

int AnalisisRepository::diasSinVender(const CatalogRow& row, const QDateTime& now) {
    const std::optional<QDateTime> idleSince = row.lastSale ? row.lastSale : row.onHandSince;
    return idleSince ? int(DateTimeText::wholeDays(*idleSince, now)) : 0;
}

QDateTime AnalisisRepository::fin(const QDate& day) {
    return QDateTime(day, QTime(23, 59, 59, 999));
}

QList<UtilidadDeProducto> AnalisisRepository::utilidades(const QList<ProductProfitRow>& ranked) {
    constexpr qsizetype kExamined = 200;
    QList<UtilidadDeProducto> rows;
    for (const ProductProfitRow& row : ranked.first(qMin(kExamined, ranked.size())))
        rows << UtilidadDeProducto{row.name, row.qty, row.base, row.cost, row.profit, row.margin};
    return rows;
}

// A code sold under two names keeps the quantity of the later row.
QHash<QString, double> AnalisisRepository::unidadesPorCodigo(
    const QList<SalesGroupRow>& bestSellers) {
    QHash<QString, double> sold;
    for (const SalesGroupRow& row : bestSellers)
        sold.insert(row.key, row.qty);
    return sold;
}
