#pragma once

#include <QWidget>

class AppCardGrid;
class AppSegmented;
class DayBarChart;
class QBoxLayout;
class ReportsPageState;
struct DetailedSale;

// The tab "Resumen": the period's key figures against the period before, the
// day chart with its own switch, the payments per method and the latest sales.
class ReportSummaryView : public QWidget {
    Q_OBJECT
public:
    explicit ReportSummaryView(ReportsPageState& state, QWidget* parent = nullptr);

    // Draws the chart's days and switch again (after `chartChanged`).
    void showChart();

    AppCardGrid* cards() const { return cards_; }
    DayBarChart* chart() const { return chart_; }
    AppSegmented* chartSwitch() const { return switch_; }
    QWidget* recentCard() const { return recent_; }
    bool chartBesidePayments() const;

    // The chart's day labels: "Jue 5" when the days fit, else "Hoy" for
    // today and the day of the month.
    static QString dayLabel(const QDate& day, const QDate& today, bool compact);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QList<QWidget*> statCards() const;
    QWidget* chartCard();
    QWidget* paymentsCard() const;
    QWidget* recentSalesCard() const;
    QWidget* recentRow(const DetailedSale& row) const;

    ReportsPageState& state_;
    AppCardGrid* cards_;
    DayBarChart* chart_ = nullptr;
    AppSegmented* switch_ = nullptr;
    QWidget* switchBeside_ = nullptr;
    QWidget* switchBelow_ = nullptr;
    QBoxLayout* middle_ = nullptr;
    QWidget* recent_ = nullptr;
};
