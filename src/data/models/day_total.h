#pragma once

#include <QDateTime>

// The sales total of one calendar day (its midnight).
struct DayTotal {
    QDateTime day;
    double total = 0;
};
