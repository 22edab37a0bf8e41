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

// How one page draws its day chart. The defaults are the reports page's.
struct DayBarOptions {
    double axisWidth = 38;  // the axis column and the gap after it
    double tallest = 170;
    double gapWide = 7;
    double gapCompact = 1.5;
    double radiusWide = 5;
    double radiusCompact = 5;
    // Only the first day of the highest total is highlighted, and the chart
    // names its amount in a pill instead of writing every bar's value.
    bool singlePeak = false;

    // The dashboard's: a 34-px axis with an 8-px gap, 176 px of scale.
    static DayBarOptions dashboard();
    double radius(bool compact) const { return compact ? radiusCompact : radiusWide; }
};

class DayBarGeometry {
public:
    static constexpr double kHeight = 220;
    static constexpr double kBaseLift = 22;
    static constexpr double kStub = 3;
    static constexpr int kCompactAbove = 12;

    // Bars for a plot `width` wide and kHeight high: each value ÷ top × the
    // tallest bar and at least a stub; more than 12 days pack the bars closer.
    static DayBarLayout layout(const QList<double>& values, double width,
                               const DayBarOptions& options = {});
    // The five axis values from the top down: top, ¾, ½, ¼ and 0.
    static QList<double> axisValues(double top);
    // The first day of the largest total above 0, or −1.
    static qsizetype peakIndex(const QList<double>& values);
};
