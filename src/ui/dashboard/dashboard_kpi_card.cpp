/*
 * Draws one figure of the dashboard and turns a left click into its callback. The text column and
 * the trend line are built from the spec; each resize then calls placeTrend(), which decides
 * whether the line shows and how much room the text gives up. Press and release share pressed_.
 */
#include "ui/dashboard/dashboard_kpi_card.h"

#include "ui/dashboard/sparkline.h"
#include "ui/shared/buttons/app_icon_tile.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/text/app_fit_text.h"
#include "ui/shared/text/app_label.h"

#include <QBoxLayout>
#include <QMouseEvent>

#include <algorithm>
#include <utility>

namespace {

constexpr int kPadding = 18;
constexpr int kTrendTop = 16;
constexpr int kTrendMin = 80;
constexpr int kTrendMax = 128;
constexpr double kTrendShare = 0.30;

// 30 % of the card, kept within 80 to 128 px: 400 gives 120, while 500 gives 150 and is cut to
// 128.
int trendWidth(int cardWidth) {
    return std::clamp(static_cast<int>(cardWidth * kTrendShare), kTrendMin, kTrendMax);
}

}  // namespace

DashboardKpiCard::DashboardKpiCard(KpiCardSpec spec, QWidget* parent)
    : AppBox(parent), spec_(std::move(spec)), text_(new QWidget), trend_(nullptr) {
    trend_ = new Sparkline(spec_.trend, spec_.color, this);
    auto* row = rowLayout(this, 14, kPadding);
    row->addWidget(new AppIconTile(spec_.icon, spec_.color, AppIconTile::Look{48, 24, 15, 0.14}), 0,
                   Qt::AlignTop);
    auto* column = columnLayout(text_, 2);
    auto* title = new AppLabel(spec_.title, {13.5, 600, AppColorRole::muted});
    title->setMaxLines(1);
    column->addWidget(title);
    column->addWidget(new AppFitText(spec_.value, {26, 800}));
    if (spec_.below)
        column->addWidget(spec_.below);
    auto* caption = new AppLabel(spec_.caption, {12, 400, AppColorRole::muted});
    caption->setMaxLines(1);
    column->addWidget(caption);
    row->addWidget(text_, 1);
    trend_->lower();
    if (isTappable())
        setCursor(Qt::PointingHandCursor);
}

bool DashboardKpiCard::showsTrend() const {
    return spec_.trend.size() > 1 && width() >= kTrendFrom;
}

void DashboardKpiCard::placeTrend() {
    const bool shown = showsTrend();
    trend_->setVisible(shown);
    const int room = shown ? trendWidth(width()) : 0;
    // The text ends 8 px inside the trend: on a 400 px card the trend takes 120, the margin is 120
    // - 8 - 18 = 94, and the text stops at 288 where the trend starts at 280.
    text_->setContentsMargins(0, 0, shown ? room - 8 - kPadding : 0, 0);
    if (shown)
        trend_->setGeometry(width() - room, kTrendTop, room, height() - kTrendTop);
}

void DashboardKpiCard::resizeEvent(QResizeEvent* event) {
    AppBox::resizeEvent(event);
    placeTrend();
}

void DashboardKpiCard::mousePressEvent(QMouseEvent* event) {
    pressed_ = isTappable() && event->button() == Qt::LeftButton;
    AppBox::mousePressEvent(event);
}

void DashboardKpiCard::mouseReleaseEvent(QMouseEvent* event) {
    // A tap needs both press and release on the card, so dragging off it before letting go
    // cancels.
    const bool tapped = pressed_ && rect().contains(event->position().toPoint());
    pressed_ = false;
    AppBox::mouseReleaseEvent(event);
    if (tapped)
        spec_.onTap();
}
