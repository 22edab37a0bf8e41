/*
 * Turns day values into bar rectangles, an axis top and highlight flags, with no painting and no
 * stored state. The lists of bars and flags stay in step with the values.
 */
#include "ui/shared/charts/day_bar_geometry.h"

#include "core/chart_scale.h"

#include <algorithm>

DayBarOptions DayBarOptions::dashboard() {
    DayBarOptions options;
    options.axisWidth = 34 + 8;
    options.tallest = 176;
    options.radiusWide = 6;
    options.radiusCompact = 3;
    options.singlePeak = true;
    return options;
}

DayBarLayout DayBarGeometry::layout(const QList<double>& values, double width,
                                    const DayBarOptions& options) {
    DayBarLayout out;
    for (const double value : values)
        out.highest = std::max(out.highest, value);
    out.top = ChartScale::niceMax(out.highest);
    // Twelve days still stand wide; the thirteenth packs them.
    out.compact = values.size() > kCompactAbove;
    // Returns before the division by the number of values.
    if (values.isEmpty())
        return out;
    const double gap = out.compact ? options.gapCompact : options.gapWide;
    const double slot =
        std::max(0.0, width - options.axisWidth) / static_cast<double>(values.size());
    const double base = kHeight - kBaseLift;
    const qsizetype peak = peakIndex(values);
    for (qsizetype i = 0; i < values.size(); ++i) {
        // With top 100 and tallest 170, a value of 50 is 85 high, while 1 would be 1.7 and is
        // raised to the stub of 3.
        const double height = std::max(kStub, values[i] / out.top * options.tallest);
        const double left = options.axisWidth + slot * static_cast<double>(i) + gap;
        out.bars << QRectF(left, base - height, std::max(1.0, slot - 2 * gap), height);
        // Without singlePeak, days that tie for the highest are all highlighted.
        out.highlighted << (options.singlePeak ? i == peak
                                               : out.highest > 0 && values[i] == out.highest);
    }
    return out;
}

QList<double> DayBarGeometry::axisValues(double top) {
    return {top, top * 0.75, top * 0.5, top * 0.25, 0};
}

qsizetype DayBarGeometry::peakIndex(const QList<double>& values) {
    double best = 0;
    qsizetype index = -1;
    // The strict comparison keeps the first of equal days and passes over zero and negative ones.
    for (qsizetype i = 0; i < values.size(); ++i)
        if (values[i] > best) {
            best = values[i];
            index = i;
        }
    return index;
}
