#include "data/reports/analisis_repository.h"

#include "core/date_time_text.h"

#include <QTime>

AnalisisRepository::AnalisisRepository(AppExec* exec) : reports_(exec), expenses_(exec) {}

QList<Hallazgo> AnalisisRepository::delPeriodo(const QDateTime& firstDay, const QDateTime& lastDay,
                                               const QDateTime& now) const {
    const Periodo p = periodo(firstDay, lastDay);
    const QList<UtilidadDeProducto> profit = utilidades(p.report.profitByProduct);
    const QHash<QString, double> sold = unidadesPorCodigo(p.report.byProduct);
    // Only a product that sold in the period can be told as running out, so
    // only the best sellers' codes are looked up.
    QList<ProductoPorAcabarse> porAcabarse;
    for (const CatalogRow& row : reports_.runningLow(sold.keys()))
        porAcabarse << ProductoPorAcabarse{row.name, row.stock, sold.value(row.code)};
    const PlataDormida dormidos = reports_.idleStock(idleSince(now));
    return Hallazgos::deConPlataDormida(p.anterior, p.actual, porAcabarse, profit, dormidos);
}

QList<Hallazgo> AnalisisRepository::alertasDelPeriodo(const QDateTime& firstDay,
                                                      const QDateTime& lastDay) const {
    const Periodo p = periodo(firstDay, lastDay);
    QList<Hallazgo> alertas;
    for (const Hallazgo& h : Hallazgos::deConPlataDormida(p.anterior, p.actual, {},
                                                          utilidades(p.report.profitByProduct), {}))
        if (h.gravedad == Gravedad::alerta)
            alertas << h;
    return alertas;
}

QString AnalisisRepository::stamp(const QDate& today) const {
    return reports_.dataStamp(today);
}

AnalisisRepository::Periodo AnalisisRepository::periodo(const QDateTime& firstDay,
                                                        const QDateTime& lastDay) const {
    const QDateTime start(firstDay.date(), QTime(0, 0));
    const QDateTime end = fin(lastDay.date());
    // One pass over the period's lines gives its summary, best sellers and profit.
    SalesReport report = reports_.salesReport(start, end);
    const CifrasDelPeriodo actual = cifras(report.summary, start, end);
    // Calendar days, not N × 24 h: a change of clock inside the range moves nothing.
    const qint64 days = start.date().daysTo(end.date()) + 1;
    const CifrasDelPeriodo anterior =
        datos(QDateTime(start.date().addDays(-days), QTime(0, 0)), start.addMSecs(-1));
    return {anterior, actual, std::move(report)};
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

// Whole days are counted by truncation, so a product is idle for the days
// once its idle time reaches them to the millisecond.
QDateTime AnalisisRepository::idleSince(const QDateTime& now) {
    constexpr qint64 kMsecsPerDay = 24LL * 60 * 60 * 1000;
    return now.addMSecs(-Hallazgos::kDiasDormido * kMsecsPerDay);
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

// A code sold under two names keeps the quantity of the later row. Codes
// that sold nothing (or less than they got back) name no product running out.
QHash<QString, double> AnalisisRepository::unidadesPorCodigo(
    const QList<SalesGroupRow>& bestSellers) {
    QHash<QString, double> sold;
    for (const SalesGroupRow& row : bestSellers)
        sold.insert(row.key, row.qty);
    sold.removeIf([](const auto& entry) { return !(entry.value() > 0); });
    return sold;
}
