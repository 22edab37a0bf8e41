/*
 * Turns a register's figures into cash cuts: ordered rows with a title, subtitle, note, date and
 * file name. The X cut takes its amounts from a summary of the open register, while the Z cut
 * reads those stored in the closed one. Nothing is kept between calls and the clock is not read
 * here, so a cut depends only on its arguments.
 */
#include "ui/caja/caja_cuts.h"

#include "core/money.h"

#include <cmath>

namespace {

ReportRow row(const QString& label, const QString& value, bool strong = false) {
    return {label, strong, value};
}

QString amount(double value) {
    return Money::format(value);
}

// Takes the amount as a positive number and writes the sign as text: 50 gives "- " followed by the
// formatted 50.
QString minus(double value) {
    return QStringLiteral("- ") + amount(value);
}

}  // namespace

QString CajaCuts::dateTimeText(const QDateTime& moment) {
    return moment.toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

CajaCut CajaCuts::xCut(const CashRegister& current, const RegisterSummary& s, bool blind,
                       const QDateTime& now) {
    QList<ReportRow> rows = {row(QStringLiteral("Cajero"), current.userName),
                             row(QStringLiteral("Ventas"), QString::number(s.salesCount)),
                             ReportRow::divider()};
    if (blind) {
        // This one row replaces all the amounts, the opening float and card receipts included, so
        // the expected cash cannot be pieced together from the paper.
        rows << row(QStringLiteral("CONTEO A CIEGAS"), QStringLiteral("sin montos"), true);
    } else {
        rows << row(QStringLiteral("Efectivo inicial (fondo)"), amount(s.opening))
             << row(QStringLiteral("Ventas en efectivo"), amount(s.cashSales));
        // The optional movements print only when above zero, while the float and the cash sales
        // print even at zero.
        if (s.incomeCash > 0)
            rows << row(QStringLiteral("Otros ingresos"), amount(s.incomeCash));
        if (s.supplierCashOut > 0)
            rows << row(QStringLiteral("Pagos a proveedor"), minus(s.supplierCashOut));
        if (s.refundsCash > 0)
            rows << row(QStringLiteral("Devoluciones"), minus(s.refundsCash));
        if (s.expensesCash > 0)
            rows << row(QStringLiteral("Gastos"), minus(s.expensesCash));
        // The expected cash comes ready from the summary; the rows above are not added up here, so
        // a new kind of movement has to be counted there as well.
        rows << ReportRow::divider()
             << row(QStringLiteral("EFECTIVO ESPERADO"), amount(s.expected), true)
             << ReportRow::divider();
        if (s.cardReceived > 0)
            rows << row(QStringLiteral("Tarjeta (recibido)"), amount(s.cardReceived));
        if (s.transferReceived > 0)
            rows << row(QStringLiteral("Transferencia (recibido)"), amount(s.transferReceived));
    }
    // The values follow the member order of CajaCut. Four of them are strings, so reordering that
    // struct would still compile and put texts in the wrong place.
    return {
        now,
        QStringLiteral("Corte parcial \u2014 la caja sigue abierta."),
        QStringLiteral("Corte_X_%1_%2").arg(current.id.value_or(0)).arg(now.toMSecsSinceEpoch()),
        rows,
        QStringLiteral("Abierta ") + dateTimeText(current.openedAt),
        QStringLiteral("CORTE DE CAJA (X)")};
}

CajaCut CajaCuts::zCut(const CashRegister& r, bool blind) {
    QList<ReportRow> rows = {row(QStringLiteral("Cajero"), r.userName),
                             row(QStringLiteral("Abierta"), dateTimeText(r.openedAt))};
    if (r.closedAt)
        rows << row(QStringLiteral("Cerrada"), dateTimeText(*r.closedAt));
    // The reasons and postponements sit inside this test, so a register without a schedule prints
    // none of them even if the fields hold something.
    if (r.llevaHorario()) {
        rows << row(QStringLiteral("Horario"),
                    r.horaEsperadaApertura + QStringLiteral(" a ") + r.horaEsperadaCierre);
        if (!r.motivoApertura.isEmpty())
            rows << row(QStringLiteral("Abrió fuera de hora"), r.motivoApertura);
        if (!r.motivoCierre.isEmpty())
            rows << row(QStringLiteral("Cerró fuera de hora"), r.motivoCierre);
        if (r.vecesPospuesto > 0)
            rows << row(
                QStringLiteral("Pospuso el cierre"),
                QString::number(r.vecesPospuesto) +
                    (r.vecesPospuesto == 1 ? QStringLiteral(" vez") : QStringLiteral(" veces")));
    }
    rows << ReportRow::divider();
    // Blind mode drops the float and the expected cash, but the counted cash below prints in both
    // modes.
    if (!blind)
        rows << row(QStringLiteral("Efectivo inicial (fondo)"), amount(r.openingCash))
             << row(QStringLiteral("Efectivo esperado"), amount(r.expectedCash.value_or(0)));
    rows << row(QStringLiteral("Efectivo contado"), amount(r.countedCash.value_or(0)), true);
    if (!blind) {
        // The sign picks the word and is then dropped: -30 prints "Faltante" with 30. A missing
        // difference is read as 0.
        const double d = r.difference.value_or(0);
        const QString result = d > 0   ? QStringLiteral("Sobrante")
                               : d < 0 ? QStringLiteral("Faltante")
                                       : QStringLiteral("Cuadró");
        rows << ReportRow::divider() << row(result, amount(std::abs(d)), true);
    }
    // A register without a closing time is dated by its opening, so the cut still carries a date.
    return {r.closedAt.value_or(r.openedAt),
            r.note.isEmpty() ? QString() : QStringLiteral("Nota: ") + r.note,
            QStringLiteral("Corte_Z_%1").arg(r.id.value_or(0)),
            rows,
            QStringLiteral("Caja cerrada"),
            QStringLiteral("CORTE DE CAJA (Z)")};
}
