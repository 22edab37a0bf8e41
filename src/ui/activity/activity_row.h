#pragma once

#include "data/models/activity.h"

#include <QWidget>

// One log entry: the kind's badge, the description, who did it (and the
// reference), and the time at the end, or on the second line on a phone.
class ActivityRow : public QWidget {
    Q_OBJECT
public:
    ActivityRow(const Activity& entry, bool phone, QWidget* parent = nullptr);

    static QString whoOf(const Activity& entry);
};
