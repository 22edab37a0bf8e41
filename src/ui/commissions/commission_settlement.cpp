/*
 * Turns commission rows into the total, the labels and the CSV text of a settlement. It keeps no
 * state, so the result depends on the rows and dates passed in.
 */
#include "ui/commissions/commission_settlement.h"

#include "core/cents_total.h"
#include "core/csv_text.h"
#include "core/money.h"
#include "data/finance/commission_repository.h"

#include <cmath>

double CommissionSettlement::total(const QList<CommissionRow>& rows) {
    // Rounded row by row: two commissions of 1.004 count as 1.00 each and make 2.00, where the raw
    // sum would round to 2.01.
    return CentsTotal::of(rows, &CommissionRow::commission);
}

QString CommissionSettlement::percentText(double percent) {
    return QString::number(percent, 'f', percent == std::floor(percent) ? 0 : 2);
}

bool CommissionSettlement::paidOnProfit(const CommissionRow& row) {
    return row.base == CommissionRepository::kProfitBase;
}

QString CommissionSettlement::fileName(const QDate& from) {
    // The end date isn't in the name, so two ranges that start in the same month get the same one.
    return QStringLiteral("comisiones_") + from.toString(QStringLiteral("yyyy-MM")) +
           QStringLiteral(".csv");
}

QString CommissionSettlement::text(const QList<CommissionRow>& rows, const QDate& from,
                                   const QDate& to) {
    QString text = QStringLiteral("Liquidación de comisiones\n") + QStringLiteral("Del ") +
                   from.toString(kDateFormat) + QStringLiteral(" al ") + to.toString(kDateFormat) +
                   QStringLiteral("\n\n") +
                   QStringLiteral("Vendedor;Ventas;Vendido sin ISV;Ganancia;%;Sobre;Comisión\n");
    // The seller's name is the one free text in a line and goes through CsvText::field. The
    // percentage has two decimals here even when whole, unlike in percentText.
    for (const CommissionRow& row : rows)
        text += CsvText::line(
            {CsvText::field(row.name), QString::number(row.sales), Money::plain(row.netSales),
             Money::plain(row.profit), QString::number(row.percent, 'f', 2),
             paidOnProfit(row) ? QStringLiteral("ganancia") : QStringLiteral("lo vendido"),
             Money::plain(row.commission)});
    text += u'\n';
    // Six semicolons skip to the seventh column, "Comisión"; a new column in the header needs one
    // more here.
    text += QStringLiteral("TOTAL;;;;;;") + Money::plain(total(rows)) + u'\n';
    return text;
}
