#pragma once

#include "ui/shared/theme/app_ink.h"

#include <QWidget>

class AppLabel;

// A table's share of a row: a 7-px bar filled to the share (clamped to
// 0..1) over a pale track, then the share in whole percent, unclamped.
class ReportShareBar : public QWidget {
    Q_OBJECT
public:
    // Without `withPercent` the bar takes the whole width and writes nothing.
    ReportShareBar(AppInk ink, double share, bool withPercent = true, QWidget* parent = nullptr);

    double share() const { return share_; }
    QString percentText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AppInk ink_;
    double share_;
    AppLabel* percent_ = nullptr;
};
