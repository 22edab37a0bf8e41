/*
 * Reads the alert inputs on the caller's thread, passes them to the task line for building, and
 * takes the answer back in take(), which stores it and signals only when the list has changed.
 */
#include "ui/shell/alert_feed.h"

#include "alerts/alert_inputs.h"
#include "alerts/alert_service.h"
#include "core/clock.h"
#include "data/company/database_task.h"

#include <QDateTime>

AlertFeed::AlertFeed(QObject* parent) : QObject(parent), line_(new DatabaseTaskLine(this)) {}

bool AlertFeed::building() const {
    return line_->busy();
}

void AlertFeed::refresh() {
    AlertInputs inputs;
    try {
        inputs = AlertInputs::read();
    } catch (const std::exception&) {
        return;  // the last figures stay
    }
    const QDateTime now = Clock::now();
    // The job holds copies of the inputs and the time and does not capture this object.
    line_->run<QList<AppAlert>>(
        [inputs, now](AppDb& exec, TaskProgress&) { return AlertService(exec).build(inputs, now); },
        [this](QList<AppAlert> alerts) { take(std::move(alerts)); },
        [](const QString&) {});  // the last figures stay
}

void AlertFeed::take(QList<AppAlert> alerts) {
    if (alerts == alerts_)
        return;
    alerts_ = std::move(alerts);
    Q_EMIT changed();
}
