#pragma once

#include <QString>

// The company's setup of in-store scale labels.
struct ScaleConfig {
    bool enabled = false;
    QString prefix = QStringLiteral("20");
    QString mode = QStringLiteral("weight");  // "weight" or "price"
    int divisor = 1000;
};
