/*
 * Derives the report figures from sales summaries and formats amounts and percentages, without
 * keeping any state. Each division is guarded, so an empty period gives 0 instead of a division by
 * zero.
 */
#include "ui/reports/report_figures.h"

#include "core/money.h"

#include <cmath>

SummaryFigures ReportFigures::summary(const SalesSummary& s, const SalesSummary& p) {
    SummaryFigures f;
    f.netSales = Money::roundCents(s.gross - s.returns);
    f.grossProfit = s.grossProfit();
    // On what the business kept of its sales: returns and ISV out.
    const double base = s.gross - s.returns - s.tax;
    // Gross 1150 with no returns and 150 of tax leaves a base of 1000, so a gross profit of 400 is
    // a margin of 40.
    f.margin = base > 0 ? f.grossProfit / base * 100 : 0;
    // Divides the gross, with returns still in it, unlike the net sales above.
    f.averageTicket = s.count >= 1 ? s.gross / s.count : 0;
    f.previousNetSales = p.sold().net();
    f.previousGross = p.gross;
    f.previousCost = p.cost;
    f.previousAverageTicket = p.count != 0 ? p.gross / p.count : 0;
    return f;
}

ProfitLossFigures ReportFigures::profitLoss(const SalesSummary& s, double expenses) {
    ProfitLossFigures f;
    f.netSales = Money::roundCents(s.gross - s.returns);
    f.income = Money::roundCents(f.netSales - s.tax);
    f.grossProfit = s.grossProfit();
    // Expenses are rounded to cents before they are taken off, so the result matches the amounts
    // as shown.
    f.netProfit = Money::roundCents(f.grossProfit - Money::roundCents(expenses));
    f.netMargin = f.income > 0 ? f.netProfit / f.income * 100 : 0;
    return f;
}

double ReportFigures::delta(double current, double previous) {
    if (previous > 0)
        return (current - previous) / previous * 100;
    return current > 0 ? 100 : 0;
}

// Shares stay at or below 1 only if the first value is the largest; 50 followed by 100 would give
// 1 and 2.
QList<double> ReportFigures::sharesOfFirst(const QList<double>& values) {
    const double largest = !values.isEmpty() && values.first() > 0 ? values.first() : 1;
    QList<double> shares;
    for (const double value : values)
        shares << value / largest;
    return shares;
}

QList<double> ReportFigures::sharesOfSum(const QList<double>& values) {
    double sum = 0;
    for (const double value : values)
        sum += value;
    QList<double> shares;
    for (const double value : values)
        shares << (sum > 0 ? value / sum : 0);
    return shares;
}

QString ReportFigures::statementAmount(double amount) {
    const double cents = Money::roundCents(amount);
    if (cents < 0)
        return QStringLiteral("\u2212 ") + Money::format(-cents);
    // Adding 0.0 turns a negative zero into a plain one; the test above lets it through because it
    // is not below 0.
    return Money::format(cents + 0.0);
}

QString ReportFigures::percentText(double percent) {
    // Rounds before the zero test, so -0.04 becomes "0.0%" and not "-0.0%".
    const double tenths = std::round(percent * 10) / 10;
    return QString::number(tenths == 0 ? 0.0 : tenths, 'f', 1) + QLatin1Char('%');
}
