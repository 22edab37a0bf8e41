/*
 * Words the dashboard's figures in Spanish from plain numbers, keeping no state.
 */
#include "ui/dashboard/dashboard_texts.h"

#include "core/text_format.h"
#include "ui/shared/text/net_sales_text.h"

#include <QStringList>

double DashboardTexts::changePercent(double today, double yesterday) {
    // Guards the division: 150 against 120 gives 30 / 120 * 100 = 25, while a zero or negative
    // yesterday takes the fixed answers below.
    if (yesterday > 0)
        return (today - yesterday) / yesterday * 100;
    return today > 0 ? 100 : 0;
}

QString DashboardTexts::todaysSales(const NetSales& today) {
    if (!(today.returned > 0))
        return QString::number(today.count) + QStringLiteral(" ventas registradas");
    return countOf(today.count, QStringLiteral("venta")) + NetSalesText::returnedSuffix(today);
}

QString DashboardTexts::lowStockSubtitle(int listed, int outOfStock, const QString& itemWord) {
    if (outOfStock == 0)
        return QString::number(listed) + QLatin1Char(' ') + itemWord +
               (listed == 1 ? QString() : QStringLiteral("s")) +
               QStringLiteral(" por debajo del mínimo");
    // `outOfStock` is a part of `listed`, so it is subtracted: 3 listed with 1 out leaves 2 below
    // the minimum.
    return QString::number(outOfStock) + QStringLiteral(" sin existencia y ") +
           QString::number(listed - outOfStock) + QStringLiteral(" por debajo del mínimo");
}

QString DashboardTexts::expiryText(qint64 expired, qint64 soon) {
    // Joining a list puts the separator only between two parts; with both counts at zero just the
    // prefix remains.
    QStringList parts;
    if (expired > 0)
        parts << QString::number(expired) + QStringLiteral(" vencido(s)");
    if (soon > 0)
        parts << QString::number(soon) + QStringLiteral(" por vencer");
    return QStringLiteral("Productos: ") + parts.join(QStringLiteral(" · "));
}
