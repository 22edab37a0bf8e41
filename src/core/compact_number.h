#pragma once

#include <QString>

// A number in few characters for chart labels, with the point and the
// letters of the amounts' locale: 734, 1.3K, 13K, 2.5M. Below 10 of its unit
// it keeps one decimal, from there it is whole; halves round away from zero,
// and a value that rounds up to 1000 of its unit moves to the next one.
class CompactNumber {
public:
    static QString text(double value);
};
