#pragma once

#include <QWidget>

struct ReportData;

// The tab "Ganancias": the period's statement from gross sales to net
// profit, returns, ISV, cost of sales and expenses taken off in turn.
class ReportProfitLossView : public QWidget {
    Q_OBJECT
public:
    explicit ReportProfitLossView(const ReportData& data, QWidget* parent = nullptr);

private:
    QWidget* statement(const ReportData& data) const;
    static QWidget* line(const QString& label, double amount, const QString& hint = {},
                         bool strong = false);
};
