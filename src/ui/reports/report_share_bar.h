#pragma once

#include "ui/shared/theme/app_ink.h"

#include <QWidget>

class AppLabel;
class QPainter;

// A table's share of a row: a 7-px bar filled to the share (clamped to
// 0..1) over a pale track, then the share in whole percent, unclamped.
class ReportShareBar : public QWidget {
    Q_OBJECT
public:
    // Without `withPercent` the bar takes the whole width and writes nothing.
    ReportShareBar(AppInk ink, double share, bool withPercent = true, QWidget* parent = nullptr);

    double share() const { return share_; }
    QString percentText() const { return percentText(share_); }
    static QString percentText(double share);

    // The bar alone, across `track`.
    static void paintBar(QPainter& painter, const QRectF& track, AppInk ink, double share);
    // The bar and, with `withPercent`, its percentage as the widget draws them,
    // in `area` (for tables drawn rather than built).
    static void paint(QPainter& painter, const QRect& area, AppInk ink, double share,
                      bool withPercent, const QFont& base);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AppInk ink_;
    double share_;
    AppLabel* percent_ = nullptr;
};
