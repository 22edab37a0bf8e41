#pragma once

#include "data/models/sales_summary.h"

#include <QList>
#include <QString>

// The period's figures derived from its summary. The summary's gross profit
// keeps the returns in; the statement of profit and loss takes them off.
struct SummaryFigures {
    double netSales = 0;
    double grossProfit = 0;
    double margin = 0;
    double averageTicket = 0;
    double previousNetSales = 0;
    double previousGross = 0;
    double previousCost = 0;
    double previousAverageTicket = 0;
};

struct ProfitLossFigures {
    double netSales = 0;
    double income = 0;  // net sales less the ISV collected
    double grossProfit = 0;
    double netProfit = 0;
    double netMargin = 0;
    bool positive() const { return netProfit >= 0; }
};

// The arithmetic of the report tabs, apart from their drawing.
class ReportFigures {
public:
    static SummaryFigures summary(const SalesSummary& period, const SalesSummary& previous);
    static ProfitLossFigures profitLoss(const SalesSummary& period, double expenses);
    // The change against a previous figure in percent: 100 from nothing (or
    // less) to something, 0 from nothing to nothing.
    static double delta(double current, double previous);
    // Each value against the first (the largest), or against 1 when the
    // first is not above 0.
    static QList<double> sharesOfFirst(const QList<double>& values);
    // Each value against their sum; all 0 when the sum is not above 0.
    static QList<double> sharesOfSum(const QList<double>& values);
    // An amount of the statement: "− L 25.00" below 0, never a negative zero.
    static QString statementAmount(double amount);
    // "44.5%".
    static QString percentText(double percent);
};
