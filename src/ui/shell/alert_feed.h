#pragma once

#include "alerts/app_alert.h"

#include <QList>
#include <QObject>

class DatabaseTaskLine;

// The standing alerts as the shell last heard them. Each refresh builds them
// as a job off the UI thread; until its answer arrives the last figures stay,
// and an older build's answer never replaces a newer one's. It lives as long
// as the shell, so a top bar made anew starts from the last figures.
class AlertFeed : public QObject {
    Q_OBJECT
public:
    explicit AlertFeed(QObject* parent = nullptr);

    const QList<AppAlert>& alerts() const { return alerts_; }
    // Whether a build is on its way.
    bool building() const;
    // Starts a build; a failure keeps the last figures.
    void refresh();

Q_SIGNALS:
    // The figures differ from the last ones.
    void changed();

private:
    void take(QList<AppAlert> alerts);

    DatabaseTaskLine* line_;
    QList<AppAlert> alerts_;
};
