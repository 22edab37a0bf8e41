/*
 * Runs the dashboard's reads as database tasks and announces what they bring by signals. load()
 * fixes the time, the period and its day count before the task starts, so the task works on copies
 * and touches no member. Its result passes through takeData(), which stores the figures before it
 * lets loadAlertas() follow. The findings run on a task line of their own, which busy() leaves
 * out.
 */
#include "ui/dashboard/dashboard_page_state.h"

#include "core/clock.h"
#include "data/company/database_task.h"
#include "ui/dashboard/dashboard_load.h"
#include "ui/shared/charts/day_chart_series.h"

// `data_` is declared ahead of `series_`, so `data_.series` already exists when it is handed over
// here.
DashboardPageState::DashboardPageState(QObject* parent)
    : QObject(parent),
      series_(new DayChartSeries(data_.series, 7, this)),
      routine_(&DashboardLoad::figures),
      seriesRoutine_(&DashboardLoad::series),
      loads_(new DatabaseTaskLine(this)),
      alertLoads_(new DatabaseTaskLine(this)) {
    connect(series_, &DayChartSeries::changed, this, &DashboardPageState::seriesChanged);
    connect(series_, &DayChartSeries::failed, this, &DashboardPageState::failed);
}

// Any period but 7 or 30 counts as the month so far: on the 18th, period 0 gives 18 days.
int DashboardPageState::periodDays(int period, const QDate& today) {
    return period == 7 || period == 30 ? period : today.day();
}

int DashboardPageState::period() const {
    return series_->period();
}

bool DashboardPageState::busy() const {
    return loads_->busy() || series_->busy();
}

void DashboardPageState::load(bool thenAlertas) {
    const QDateTime now = Clock::now();
    const int period = series_->period();
    const int days = periodDays(period, now.date());
    loads_->run<DashboardData>(
        [routine = routine_, days, now](AppDb& db, TaskProgress&) {
            return routine(db, days, now);
        },
        [this, period, thenAlertas](DashboardData data) {
            takeData(std::move(data), period, thenAlertas);
        },
        [this](const QString& sentence) {
            // Once figures are shown a failure is only signalled; before that, the sentence is
            // kept for firstError().
            if (loaded_) {
                Q_EMIT failed(sentence, QStringLiteral("No se pudo actualizar el inicio"));
                return;
            }
            firstError_ = sentence;
            Q_EMIT changed();
        });
}

void DashboardPageState::takeData(DashboardData data, int period, bool thenAlertas) {
    // A period chosen while the load ran keeps the days read for it since.
    series_->takeLoaded(data.series, period);
    // Comes after takeLoaded(), which still needs `data.series`; the move may leave `data` empty.
    data_ = std::move(data);
    loaded_ = true;
    firstError_.clear();
    Q_EMIT changed();
    if (thenAlertas)
        loadAlertas();
}

void DashboardPageState::loadAlertas() {
    const QDateTime now = Clock::now();
    // The company is read here, when the task is queued, not inside it.
    alertLoads_->run<QList<Hallazgo>>(
        [now, company = DashboardLoad::openCompany()](AppDb& db, TaskProgress&) {
            return DashboardLoad::alertas(db, now, company);
        },
        [this](QList<Hallazgo> alertas) {
            alertas_ = std::move(alertas);
            Q_EMIT changed();
        },
        // The strip is a hint: without it the page keeps what it showed.
        [](const QString&) {});
}

void DashboardPageState::changePeriod(int period) {
    const QDate today = Clock::today();
    const int days = periodDays(period, today);
    series_->choose(period, [routine = seriesRoutine_, days, today](AppDb& db) {
        return routine(db, days, today);
    });
}
