/*
 * Draws a share as a rounded bar with an optional percentage, either as a widget or straight onto
 * a painter handed in by a table. Both ways go through paintBar() and percentText() and reserve
 * the same width for the text, so they stay alike. In the widget the text is a child label and
 * only the bar is painted.
 */
#include "ui/reports/report_share_bar.h"

#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/text/app_label.h"

#include <QHBoxLayout>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kBarHeight = 7;
constexpr int kPercentWidth = 38;
constexpr int kGap = 9;

}  // namespace

ReportShareBar::ReportShareBar(AppInk ink, double share, bool withPercent, QWidget* parent)
    : QWidget(parent), ink_(ink), share_(share) {
    // Leaves 2 px above and below the 7 px bar at the smallest height.
    setMinimumHeight(kBarHeight + 4);
    if (!withPercent)
        return;
    auto* row = rowLayout(this, kGap);
    row->addStretch(1);
    percent_ = new AppLabel(percentText(), {11.5, 700, AppColorRole::muted}, this);
    percent_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    percent_->setFixedWidth(kPercentWidth);
    row->addWidget(percent_);
    setMinimumWidth(kPercentWidth + kGap + 24);
}

// Rounds to the nearest whole percent, halves away from zero: 0.125 gives 13%.
QString ReportShareBar::percentText(double share) {
    return QString::number(std::llround(share * 100)) + QLatin1Char('%');
}

void ReportShareBar::paintBar(QPainter& painter, const QRectF& track, AppInk ink, double share) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bar(track.left(), track.center().y() - kBarHeight / 2.0, track.width(),
                     kBarHeight);
    const double radius = kBarHeight / 2.0;
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppTheme::tint(ink.color(), 0.14));
    painter.drawRoundedRect(bar, radius, radius);
    // A 200 px track with a share of 0.25 fills 50 px. The clamp keeps a share above 1 inside the
    // track and turns a negative one into 0, which draws no fill.
    const double filled = bar.width() * std::clamp(share, 0.0, 1.0);
    if (filled > 0) {
        painter.setBrush(ink.color());
        painter.drawRoundedRect(QRectF(bar.left(), bar.top(), filled, kBarHeight), radius, radius);
    }
    painter.restore();
}

void ReportShareBar::paint(QPainter& painter, const QRect& area, AppInk ink, double share,
                           bool withPercent, const QFont& base) {
    const int track = withPercent ? std::max(0, area.width() - kPercentWidth - kGap) : area.width();
    paintBar(painter, QRectF(area.left(), area.top(), track, area.height()), ink, share);
    if (!withPercent)
        return;
    painter.save();
    QFont font = base;
    font.setPixelSize(12);
    font.setWeight(QFont::Bold);
    painter.setFont(font);
    painter.setPen(AppTheme::textColor(AppColorRole::muted));
    // QRect::right() is left + width - 1, hence the + 1. In an area 100 px wide from 0, the text
    // starts at 62 and the track ends at 53, leaving the 9 px gap.
    painter.drawText(
        QRect(area.right() - kPercentWidth + 1, area.top(), kPercentWidth, area.height()),
        Qt::AlignRight | Qt::AlignVCenter, percentText(share));
    painter.restore();
}

void ReportShareBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // percent_ is set only when the percentage was asked for, so it also tells whether to keep
    // room for it.
    const double track = percent_ ? std::max(0, width() - kPercentWidth - kGap) : width();
    paintBar(painter, QRectF(0, 0, track, height()), ink_, share_);
}
