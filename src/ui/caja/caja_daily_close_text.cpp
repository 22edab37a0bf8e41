#include "ui/caja/caja_daily_close_text.h"

#include "core/money.h"

#include <QStringList>

double dailyCloseExpectedCash(const DailyClose& day) {
    return day.openingTotal + day.cashReceived + day.incomeCash - day.supplierCashOut -
           day.expensesCash;
}

QString dailyCloseText(const DailyClose& day) {
    const auto line = [](const QString& label, double amount) -> QString {
        return label + Money::format(amount);
    };
    QStringList lines{QStringLiteral("CIERRE GENERAL"),
                      day.day.toString(QStringLiteral("dd/MM/yyyy")), QString(),
                      QStringLiteral("Ventas: ") + QString::number(day.salesCount),
                      line(QStringLiteral("Facturado: "), day.salesTotal)};
    if (day.returnsTotal > 0)
        lines << line(QStringLiteral("Devoluciones: "), day.returnsTotal);
    lines << line(QStringLiteral("Neto: "), day.salesTotal - day.returnsTotal) << QString()
          << line(QStringLiteral("Efectivo: "), day.cashReceived)
          << line(QStringLiteral("Tarjeta: "), day.cardReceived)
          << line(QStringLiteral("Transferencia: "), day.transferReceived);
    if (day.chequeReceived > 0)
        lines << line(QStringLiteral("Cheque: "), day.chequeReceived);
    lines << line(QStringLiteral("Credito: "), day.creditPending) << QString()
          << line(QStringLiteral("Fondos de cambio: "), day.openingTotal)
          << line(QStringLiteral("Otros ingresos: "), day.incomeCash)
          << line(QStringLiteral("Pagos a proveedor: "), day.supplierCashOut)
          << line(QStringLiteral("Gastos de caja: "), day.expensesCash) << QString()
          << line(QStringLiteral("EFECTIVO ESPERADO: "), dailyCloseExpectedCash(day));
    if (day.allClosed)
        lines << line(QStringLiteral("Contado: "), day.countedTotal)
              << line(QStringLiteral("Diferencia: "), day.differenceTotal);
    else
        lines << QStringLiteral("(hay cajas sin cerrar)");
    lines << QString() << line(QStringLiteral("Gastos del libro: "), day.expensesTotal);
    return lines.join(u'\n');
}
