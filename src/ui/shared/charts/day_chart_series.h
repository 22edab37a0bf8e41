#pragma once

#include "data/models/day_total.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class AppDb;
class DatabaseTaskLine;

// The days a sales chart shows and the period they are of, when the period
// is changed on a read of its own while the page's whole load, which reads
// the days too, may still be out. A failed read goes back to the period
// whose days are held.
class DayChartSeries : public QObject {
    Q_OBJECT
public:
    using Read = std::function<QList<DayTotal>(AppDb&)>;

    // `held` is where the owner keeps the days shown of `period`.
    DayChartSeries(QList<DayTotal>& held, int period, QObject* owner);

    // The period chosen: its days may still be on their way.
    int period() const { return period_; }
    // Whether a read of the days is out.
    bool busy() const;
    // Chooses `period` and reads its days with `read`; the period chosen
    // already reads nothing.
    void choose(int period, Read read);
    // Hands a whole load's days of `period` to the owner to hold: when
    // another period was chosen meanwhile and its days are in, those.
    void takeLoaded(QList<DayTotal>& loaded, int period);

Q_SIGNALS:
    // The period chosen or the days held changed.
    void changed();
    void failed(const QString& sentence, const QString& title);

private:
    QList<DayTotal>& held_;
    int period_;
    // The period whose days `held_` holds.
    int shown_;
    DatabaseTaskLine* loads_;
};
