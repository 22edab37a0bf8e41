#pragma once

#include "ui/shared/charts/day_bar_geometry.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class QPainter;

// A chart of one bar per day, painted: the axis on the left in compact
// numbers, the bars with rounded tops (the highest in the full accent, the
// rest pale), each value above its bar unless the days are packed, and the
// day labels along the bottom.
class DayBarChart : public QWidget {
    Q_OBJECT
public:
    explicit DayBarChart(QWidget* parent = nullptr);
    explicit DayBarChart(const DayBarOptions& options, QWidget* parent = nullptr);

    // One label per value, in the same order.
    void setDays(QList<double> values, QStringList labels);
    const QList<double>& values() const { return values_; }
    const QStringList& labels() const { return labels_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintAxis(QPainter& painter, const DayBarLayout& chart) const;
    void paintPeakPill(QPainter& painter, const QRectF& bar, double value) const;

    DayBarOptions options_;
    QList<double> values_;
    QStringList labels_;
};
