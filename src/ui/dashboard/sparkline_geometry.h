#pragma once

#include <QList>
#include <QPainterPath>
#include <QPointF>

// Where a KPI card's trend line runs in a box, without drawing: the lowest
// value 4 px above the bottom, the highest 4 px below the top, a flat series
// along the bottom.
class SparklineGeometry {
public:
    static constexpr double kInset = 4;

    // One point per value; none when fewer than two values or an empty box.
    static QList<QPointF> points(const QList<double>& values, double width, double height);
    // Quadratic curves through the midpoints, then straight to the last point.
    static QPainterPath line(const QList<QPointF>& points);
    // The line closed along the bottom of the box, for the fill under it.
    static QPainterPath area(const QList<QPointF>& points, double width, double height);
};
