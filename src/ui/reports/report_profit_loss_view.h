#pragma once

#include "ui/reports/report_view.h"

struct ReportData;

// The tab "Ganancias": the period's statement from gross sales to net
// profit, returns, ISV, cost of sales and expenses taken off in turn.
class ReportProfitLossView : public ReportView {
    Q_OBJECT
public:
    explicit ReportProfitLossView(const ReportData& data, QWidget* parent = nullptr);

    // A statement line: the label (and its hint) at the left, the amount at
    // the right with "− " before a negative one. The ISV declaration uses it too.
    static QWidget* line(const QString& label, double amount, const QString& hint = {},
                         bool strong = false);

private:
    QWidget* statement(const ReportData& data) const;
};
