#pragma once

#include <QString>

// A decoded scale label: the item code and its weight or price.
struct ScaleScan {
    QString code;  // five digits, leading zeros kept
    double value = 0;
    QString mode;
};
