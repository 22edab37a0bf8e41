#pragma once

#include <QString>

// The money received in a period by one payment method.
struct PaymentMethodRow {
    QString method;
    double amount = 0;
};
