/*
 * Works out the cash a day should have left in the drawers and writes the day's close as plain
 * text, one label and amount to a line. The daily close card uses the same sum, so the screen and
 * the text agree on the expected cash.
 */
#include "ui/caja/caja_daily_close_text.h"

#include "core/money.h"

#include <QStringList>

// Card, transfer and cheque receipts and pending credit stay out of the sum. With floats of 100,
// cash received 500, other income 20, suppliers 50, refunds 10 and expenses 30, the result is 620
// - 90 = 530.
double dailyCloseExpectedCash(const DailyClose& day) {
    return day.openingTotal + day.cashReceived + day.incomeCash - day.supplierCashOut -
           day.refundsCash - day.expensesCash;
}

QString dailyCloseText(const DailyClose& day) {
    const auto line = [](const QString& label, double amount) -> QString {
        return label + Money::format(amount);
    };
    // Each empty string in the list becomes a blank line once joined, which separates the blocks.
    QStringList lines{QStringLiteral("CIERRE GENERAL"),
                      day.day.toString(QStringLiteral("dd/MM/yyyy")), QString(),
                      QStringLiteral("Ventas: ") + QString::number(day.sales.count),
                      line(QStringLiteral("Vendido: "), day.sales.sold)};
    // Returns, cheques and cash refunds get a line only when above zero; the other amounts print
    // even at zero.
    if (day.sales.returned > 0)
        lines << line(QStringLiteral("Devoluciones: "), day.sales.returned);
    lines << line(QStringLiteral("Neto: "), day.sales.net()) << QString()
          << line(QStringLiteral("Efectivo: "), day.cashReceived)
          << line(QStringLiteral("Tarjeta: "), day.cardReceived)
          << line(QStringLiteral("Transferencia: "), day.transferReceived);
    if (day.chequeReceived > 0)
        lines << line(QStringLiteral("Cheque: "), day.chequeReceived);
    lines << line(QStringLiteral("Credito: "), day.creditPending) << QString()
          << line(QStringLiteral("Fondos de cambio: "), day.openingTotal)
          << line(QStringLiteral("Otros ingresos: "), day.incomeCash)
          << line(QStringLiteral("Pagos a proveedor: "), day.supplierCashOut);
    if (day.refundsCash > 0)
        lines << line(QStringLiteral("Devoluciones en efectivo: "), day.refundsCash);
    lines << line(QStringLiteral("Gastos de caja: "), day.expensesCash) << QString()
          << line(QStringLiteral("EFECTIVO ESPERADO: "), dailyCloseExpectedCash(day));
    // The difference keeps its sign here, since no word for surplus or shortage goes with it.
    if (day.allClosed)
        lines << line(QStringLiteral("Contado: "), day.countedTotal)
              << line(QStringLiteral("Diferencia: "), day.differenceTotal);
    else
        lines << QStringLiteral("(hay cajas sin cerrar)");
    lines << QString() << line(QStringLiteral("Gastos del libro: "), day.expensesTotal);
    return lines.join(u'\n');
}
