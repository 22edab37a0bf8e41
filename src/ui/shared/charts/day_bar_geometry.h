#pragma once

#include <QList>
#include <QRectF>

// Where the bars of a day chart stand, without drawing anything: one bar per
// value, left to right, on a base line above the strip of day labels.
struct DayBarLayout {
    double highest = 0;  // the largest value, 0 when none is above 0
    double top = 0;      // the axis top
    bool compact = false;
    QList<QRectF> bars;
    QList<bool> highlighted;
};

class DayBarGeometry {
public:
    static constexpr double kHeight = 220;
    static constexpr double kAxisWidth = 38;
    static constexpr double kBaseLift = 22;
    static constexpr double kTallest = 170;
    static constexpr double kStub = 3;
    static constexpr int kCompactAbove = 12;

    // Bars for a plot `width` wide and kHeight high: each value ÷ top × 170
    // high and at least a stub; every bar equal to a highest above 0 is
    // highlighted; more than 12 days pack the bars closer.
    static DayBarLayout layout(const QList<double>& values, double width);
    // The five axis values from the top down: top, ¾, ½, ¼ and 0.
    static QList<double> axisValues(double top);
};
