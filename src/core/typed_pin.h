#pragma once

#include <QString>

// What can be typed as a PIN at sign-in: digits only, at most eight of them.
class TypedPin {
public:
    static constexpr int kMaxDigits = 8;

    static bool canBeTyped(const QString& pin);
};
