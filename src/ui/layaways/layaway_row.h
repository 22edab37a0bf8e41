#pragma once

#include "data/models/layaway.h"

#include <QString>

// One listed layaway with its customer's name.
struct LayawayRow {
    Layaway layaway;
    QString customer;
};
