/*
 * Turns a series into box coordinates and paths: points scales the values, line smooths them and
 * area closes that same line into a shape, so stroke and fill share one edge.
 */
#include "ui/dashboard/sparkline_geometry.h"

#include <algorithm>
#include <cmath>

QList<QPointF> SparklineGeometry::points(const QList<double>& values, double width, double height) {
    if (values.size() <= 1 || width <= 0 || height <= 0)
        return {};
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    double range = *high - *low;
    // A flat series would otherwise divide by zero.
    if (std::abs(range) < 1e-9)
        range = 1;
    const double usable = std::max(1.0, height - 2 * kInset);
    const double step = width / static_cast<double>(values.size() - 1);
    QList<QPointF> out;
    out.reserve(values.size());
    // For 10, 20, 30 in a 100 by 48 box, usable is 40 and step 50, giving (0, 44), (50, 24) and
    // (100, 4); y grows downwards, hence the subtraction.
    for (qsizetype i = 0; i < values.size(); ++i)
        out << QPointF(step * static_cast<double>(i),
                       kInset + usable - (values[i] - *low) / range * usable);
    return out;
}

QPainterPath SparklineGeometry::line(const QList<QPointF>& points) {
    QPainterPath path;
    if (points.isEmpty())
        return path;
    path.moveTo(points.first());
    for (qsizetype i = 0; i + 1 < points.size(); ++i)
        path.quadTo(points[i], (points[i] + points[i + 1]) / 2);
    path.lineTo(points.last());
    return path;
}

QPainterPath SparklineGeometry::area(const QList<QPointF>& points, double width, double height) {
    QPainterPath path = line(points);
    if (points.isEmpty())
        return path;
    path.lineTo(width, height);
    path.lineTo(0, height);
    path.closeSubpath();
    return path;
}
