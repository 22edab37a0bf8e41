#pragma once

#include "data/models/repair.h"

#include <QList>
#include <QString>

// The four repairs a sample with a workshop starts with: a vehicle
// workshop's cars and motorcycle or a phone shop's devices, as they came in.
class DemoExtrasRepairs {
public:
    // Device, make, model, serial or plate, fault and what came with it;
    // no customer, date or reference yet.
    static QList<Repair> intakes(bool vehicles);
    // What the technician found in the intake at `position` (1 to 3).
    static QString diagnosis(bool vehicles, int position);
};
