#pragma once

#include "core/hallazgos.h"
#include "ui/dashboard/dashboard_data.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <utility>

class AppExec;
class DatabaseTaskLine;
class DayChartSeries;

// What the dashboard shows, without widgets. The figures come in one load
// off the UI thread; the findings after them. A failed load keeps the
// figures shown; before the first one it leaves an error to retry.
class DashboardPageState : public QObject {
    Q_OBJECT
public:
    using Routine = std::function<DashboardData(AppExec&, int days, const QDateTime& now)>;
    using SeriesRoutine = std::function<QList<DayTotal>(AppExec&, int days, const QDate& today)>;

    explicit DashboardPageState(QObject* parent = nullptr);

    // Reads every figure again; with `thenAlertas` the findings follow a
    // load that succeeded.
    void load(bool thenAlertas);
    void loadAlertas();
    // 7, 30, or 0 for the month so far: reads only the chart's days.
    void changePeriod(int period);

    // The chart's days for a period seen on `today`.
    static int periodDays(int period, const QDate& today);
    int period() const;
    // Until the first load's figures are in.
    bool loading() const { return !loaded_; }
    // The first load's failure, empty when none.
    const QString& firstError() const { return firstError_; }
    bool busy() const;
    const DashboardData& data() const { return data_; }
    const QList<Hallazgo>& alertas() const { return alertas_; }

    // Replaces what a load reads (a test makes it slow or failing).
    void setRoutineForTesting(Routine routine) { routine_ = std::move(routine); }
    void setSeriesRoutineForTesting(SeriesRoutine routine) { seriesRoutine_ = std::move(routine); }

Q_SIGNALS:
    // The figures, the findings or the loading state changed.
    void changed();
    // Only the period or the chart's days changed.
    void seriesChanged();
    void failed(const QString& sentence, const QString& title);

private:
    void takeData(DashboardData data, int period, bool thenAlertas);

    bool loaded_ = false;
    QString firstError_;
    DashboardData data_;
    // The chart's period, and its days in `data_.series`.
    DayChartSeries* series_;
    QList<Hallazgo> alertas_;
    Routine routine_;
    SeriesRoutine seriesRoutine_;
    DatabaseTaskLine* loads_;
    DatabaseTaskLine* alertLoads_;
};
