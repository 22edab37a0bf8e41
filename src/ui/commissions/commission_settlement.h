#pragma once

#include "data/models/commission_row.h"

#include <QDate>
#include <QList>
#include <QString>

// The settlement of a period as the page shows it and as the CSV file the
// shop pays from: a title, the period, the header, one line per seller in the
// order given, an empty line and the total under "Comisión".
class CommissionSettlement {
public:
    // What the rows' commissions come to, each to the cent as its line shows it.
    static double total(const QList<CommissionRow>& rows);
    // The percentage without decimals when whole (5), else with two (2.50).
    static QString percentText(double percent);
    static bool paidOnProfit(const CommissionRow& row);
    // "comisiones_" + the year and month of `from` + ".csv".
    static QString fileName(const QDate& from);
    // The file's text, each line ending in a line feed.
    static QString text(const QList<CommissionRow>& rows, const QDate& from, const QDate& to);

    static inline const QString kDateFormat = QStringLiteral("dd/MM/yyyy");
};
