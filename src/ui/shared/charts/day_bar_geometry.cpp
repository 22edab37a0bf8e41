#include "ui/shared/charts/day_bar_geometry.h"

#include "core/chart_scale.h"

#include <algorithm>

namespace {

constexpr double kGapWide = 7;
constexpr double kGapCompact = 1.5;

}  // namespace

DayBarLayout DayBarGeometry::layout(const QList<double>& values, double width) {
    DayBarLayout out;
    for (const double value : values)
        out.highest = std::max(out.highest, value);
    out.top = ChartScale::niceMax(out.highest);
    out.compact = values.size() > kCompactAbove;
    if (values.isEmpty())
        return out;
    const double gap = out.compact ? kGapCompact : kGapWide;
    const double slot = std::max(0.0, width - kAxisWidth) / static_cast<double>(values.size());
    const double base = kHeight - kBaseLift;
    for (qsizetype i = 0; i < values.size(); ++i) {
        const double height = std::max(kStub, values[i] / out.top * kTallest);
        const double left = kAxisWidth + slot * static_cast<double>(i) + gap;
        out.bars << QRectF(left, base - height, std::max(1.0, slot - 2 * gap), height);
        out.highlighted << (out.highest > 0 && values[i] == out.highest);
    }
    return out;
}

QList<double> DayBarGeometry::axisValues(double top) {
    return {top, top * 0.75, top * 0.5, top * 0.25, 0};
}
