#include "ui/dashboard/dashboard_page_state.h"

#include "core/clock.h"
#include "data/company/database_task.h"
#include "ui/dashboard/dashboard_load.h"

DashboardPageState::DashboardPageState(QObject* parent)
    : QObject(parent),
      routine_(&DashboardLoad::figures),
      seriesRoutine_(&DashboardLoad::series),
      loads_(new DatabaseTaskLine(this)),
      seriesLoads_(new DatabaseTaskLine(this)),
      alertLoads_(new DatabaseTaskLine(this)) {}

int DashboardPageState::periodDays(int period, const QDate& today) {
    return period == 7 || period == 30 ? period : today.day();
}

bool DashboardPageState::busy() const {
    return loads_->busy() || seriesLoads_->busy();
}

void DashboardPageState::load(bool thenAlertas) {
    const QDateTime now = Clock::now();
    const int period = period_;
    const int days = periodDays(period, now.date());
    loads_->run<DashboardData>(
        [routine = routine_, days, now](AppDb& db, TaskProgress&) {
            return routine(db, days, now);
        },
        [this, period, thenAlertas](DashboardData data) {
            takeData(std::move(data), period, thenAlertas);
        },
        [this](const QString& sentence) {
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
    if (period != period_ && shownPeriod_ == period_)
        data.series = std::move(data_.series);
    else
        shownPeriod_ = period;
    data_ = std::move(data);
    loaded_ = true;
    firstError_.clear();
    Q_EMIT changed();
    if (thenAlertas)
        loadAlertas();
}

void DashboardPageState::loadAlertas() {
    const QDateTime now = Clock::now();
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
    if (period == period_)
        return;
    period_ = period;
    Q_EMIT seriesChanged();
    const QDate today = Clock::today();
    const int days = periodDays(period, today);
    seriesLoads_->run<QList<DayTotal>>(
        [routine = seriesRoutine_, days, today](AppDb& db, TaskProgress&) {
            return routine(db, days, today);
        },
        [this, period](QList<DayTotal> series) {
            data_.series = std::move(series);
            shownPeriod_ = period;
            Q_EMIT seriesChanged();
        },
        [this](const QString& sentence) {
            period_ = shownPeriod_;
            Q_EMIT seriesChanged();
            Q_EMIT failed(sentence, QStringLiteral("No se pudieron leer las ventas por día"));
        });
}
