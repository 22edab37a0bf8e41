/*
 * Swaps a chart's days for another period's, writing into a list the owner lends by reference, so
 * that list must outlive this object. The chosen period moves at once; the shown one follows when
 * days arrive, and a failed read rolls the choice back to it.
 */
#include "ui/shared/charts/day_chart_series.h"

#include "data/company/database_task.h"

#include <utility>

DayChartSeries::DayChartSeries(QList<DayTotal>& held, int period, QObject* owner)
    : QObject(owner),
      held_(held),
      period_(period),
      shown_(period),
      loads_(new DatabaseTaskLine(this)) {}

bool DayChartSeries::busy() const {
    return loads_->busy();
}

void DayChartSeries::choose(int period, Read read) {
    if (period == period_)
        return;
    period_ = period;
    Q_EMIT changed();
    loads_->run<QList<DayTotal>>(
        [read = std::move(read)](AppDb& db, TaskProgress&) { return read(db); },
        [this, period](QList<DayTotal> days) {
            held_ = std::move(days);
            shown_ = period;
            Q_EMIT changed();
        },
        [this](const QString& sentence) {
            period_ = shown_;
            Q_EMIT changed();
            Q_EMIT failed(sentence, QStringLiteral("No se pudieron leer las ventas por día"));
        });
}

void DayChartSeries::takeLoaded(QList<DayTotal>& loaded, int period) {
    // With 30 chosen and shown when a load of 7 lands, the 30 days move into `loaded`, for the
    // owner to store again.
    if (period != period_ && shown_ == period_)
        loaded = std::move(held_);
    else
        shown_ = period;
}
