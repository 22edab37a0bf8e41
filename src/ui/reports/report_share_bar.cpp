#include "ui/reports/report_share_bar.h"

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
    setMinimumHeight(kBarHeight + 4);
    if (!withPercent)
        return;
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(kGap);
    row->addStretch(1);
    percent_ = new AppLabel(percentText(), {11.5, 700, AppColorRole::muted}, this);
    percent_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    percent_->setFixedWidth(kPercentWidth);
    row->addWidget(percent_);
    setMinimumWidth(kPercentWidth + kGap + 24);
}

QString ReportShareBar::percentText() const {
    return QString::number(std::llround(share_ * 100)) + QLatin1Char('%');
}

void ReportShareBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double track = percent_ ? std::max(0, width() - kPercentWidth - kGap) : width();
    const QRectF bar(0, (height() - kBarHeight) / 2.0, track, kBarHeight);
    const double radius = kBarHeight / 2.0;
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppTheme::tint(ink_.color(), 0.14));
    painter.drawRoundedRect(bar, radius, radius);
    const double filled = track * std::clamp(share_, 0.0, 1.0);
    if (filled > 0) {
        painter.setBrush(ink_.color());
        painter.drawRoundedRect(QRectF(bar.left(), bar.top(), filled, kBarHeight), radius, radius);
    }
}
