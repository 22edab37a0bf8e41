/*
 * Paints a bar chart from values and labels kept in parallel lists. Each paint asks DayBarGeometry
 * for the bars and the scale, draws the axis, then the bars with their texts, and in single-peak
 * mode the pill last. Nothing computed is kept between paints, so new days or a new width need
 * only a repaint.
 */
#include "ui/shared/charts/day_bar_chart.h"

#include "core/compact_number.h"
#include "core/money.h"
#include "ui/shared/theme/app_theme.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <utility>

namespace {

constexpr double kPaleBar = 0.28;
constexpr double kAxisGap = 6;
constexpr double kPillLift = 4;
const QColor kNavy(0x0B, 0x1D, 0x3A);
constexpr int kMinWidth = 240;
constexpr double kRoomyDay = 52;

QString axisText(double value) {
    return value == 0 ? QStringLiteral("0") : CompactNumber::text(value);
}

// A bar with its top corners rounded and its foot square on the base line.
QPainterPath barPath(const QRectF& bar, double rounding) {
    // The radius is capped so the curves fit: a bar 4 wide and 3 high with rounding 5 gets min(5,
    // 2, 3) = 2.
    const double radius = std::min({rounding, bar.width() / 2, bar.height()});
    QPainterPath path;
    path.moveTo(bar.bottomLeft());
    path.lineTo(bar.left(), bar.top() + radius);
    path.quadTo(bar.topLeft(), QPointF(bar.left() + radius, bar.top()));
    path.lineTo(bar.right() - radius, bar.top());
    path.quadTo(bar.topRight(), QPointF(bar.right(), bar.top() + radius));
    path.lineTo(bar.bottomRight());
    path.closeSubpath();
    return path;
}

QFont sized(QFont font, int pixels, int weight) {
    font.setPixelSize(pixels);
    font.setWeight(static_cast<QFont::Weight>(weight));
    return font;
}

}  // namespace

DayBarChart::DayBarChart(QWidget* parent) : DayBarChart(DayBarOptions{}, parent) {}

DayBarChart::DayBarChart(const DayBarOptions& options, QWidget* parent)
    : QWidget(parent), options_(options) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The height is fixed because the geometry places everything against kHeight; only the width
    // stretches.
    setFixedHeight(static_cast<int>(DayBarGeometry::kHeight));
}

void DayBarChart::setDays(QList<double> values, QStringList labels) {
    values_ = std::move(values);
    labels_ = std::move(labels);
    update();
}

QSize DayBarChart::sizeHint() const {
    return {600, static_cast<int>(DayBarGeometry::kHeight)};
}

QSize DayBarChart::minimumSizeHint() const {
    return {kMinWidth, static_cast<int>(DayBarGeometry::kHeight)};
}

void DayBarChart::paintAxis(QPainter& painter, const DayBarLayout& chart) const {
    const QColor muted = AppTheme::color(AppColorRole::muted);
    // The base line lies at 220 − 22 = 198, the same value that layout() uses for the feet of the
    // bars.
    const double base = DayBarGeometry::kHeight - DayBarGeometry::kBaseLift;
    // The axis and its grid follow the bars' own scale, so a bar at the top
    // value meets the top line.
    painter.setFont(sized(font(), 10, 400));
    for (const double value : DayBarGeometry::axisValues(chart.top)) {
        // With a tallest bar of 170, the top value falls at 198 − 170 = 28 and half of it at 113.
        const double y = base - value / chart.top * options_.tallest;
        painter.setPen(QPen(AppTheme::color(AppColorRole::line), 1));
        painter.drawLine(QPointF(options_.axisWidth, y), QPointF(width(), y));
        painter.setPen(muted);
        painter.drawText(QRectF(0, y - 8, options_.axisWidth - kAxisGap, 16),
                         Qt::AlignRight | Qt::AlignVCenter, axisText(value));
    }
}

void DayBarChart::paintPeakPill(QPainter& painter, const QRectF& bar, double value) const {
    painter.setFont(sized(font(), 10, 700));
    const QString text = Money::format(value);
    const double textWidth = painter.fontMetrics().horizontalAdvance(text) + 12;
    // The pill is centred on its bar but kept between the axis and the right edge. The inner max
    // keeps the upper bound from dropping below the lower one in a narrow chart, which std::clamp
    // does not allow.
    const double left = std::clamp(bar.center().x() - textWidth / 2, options_.axisWidth,
                                   std::max(options_.axisWidth, width() - textWidth));
    // The pill is 18 high and 4 above the bar. A full dashboard bar starts at 198 − 176 = 22, so
    // its pill begins at 22 − 4 − 18 = 0, just inside the widget.
    const QRectF pill(left, std::max(0.0, bar.top() - kPillLift - 18), textWidth, 18);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kNavy);
    painter.drawRoundedRect(pill, 9, 9);
    painter.setPen(Qt::white);
    painter.drawText(pill, Qt::AlignCenter, text);
}

void DayBarChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const DayBarLayout chart = DayBarGeometry::layout(values_, width(), options_);
    const QColor accent = AppTheme::color(AppColorRole::accent);
    const QColor muted = AppTheme::color(AppColorRole::muted);
    const double base = DayBarGeometry::kHeight - DayBarGeometry::kBaseLift;
    paintAxis(painter, chart);

    const QFont valueFont = sized(font(), 10, 700);
    // Narrow slots (a phone) take the smaller type so neighbours do not touch.
    const double slotWidth =
        values_.isEmpty() ? 0
                          : (width() - options_.axisWidth) / static_cast<double>(values_.size());
    // Seven days in a width of 390 with a 38 axis give slots of about 50, under 52, so the labels
    // shrink to 9 px although the chart is not compact.
    const bool small = chart.compact || slotWidth < kRoomyDay;
    const QFont dayFont = sized(font(), small ? 9 : 11, chart.compact ? 400 : 600);
    for (qsizetype i = 0; i < chart.bars.size(); ++i) {
        const QRectF& bar = chart.bars[i];
        const bool high = chart.highlighted[i];
        painter.setPen(Qt::NoPen);
        painter.setBrush(high ? accent : AppTheme::tint(accent, kPaleBar));
        painter.drawPath(barPath(bar, options_.radius(chart.compact)));
        // Texts are centred in the whole slot, gaps included, so they may be wider than the bar.
        // Only its left and width are used.
        const QRectF slot(options_.axisWidth + slotWidth * static_cast<double>(i), 0, slotWidth, 0);
        // A zero day still has its stub of a bar but gets no number.
        if (!options_.singlePeak && !chart.compact && values_[i] != 0) {
            painter.setFont(valueFont);
            painter.setPen(high ? AppTheme::textColor(AppColorRole::accent) : muted);
            painter.drawText(QRectF(slot.left(), bar.top() - 17, slot.width(), 14),
                             Qt::AlignHCenter | Qt::AlignBottom, CompactNumber::text(values_[i]));
        }
        painter.setFont(dayFont);
        painter.setPen(muted);
        // value(i) yields an empty text when there are fewer labels than values, where indexing
        // would be out of range.
        painter.drawText(QRectF(slot.left(), base + 4, slot.width(), DayBarGeometry::kBaseLift - 4),
                         Qt::AlignHCenter | Qt::AlignVCenter, labels_.value(i));
    }
    // A second pass, so that no later bar or label is painted over the pill.
    if (options_.singlePeak && !chart.compact)
        for (qsizetype i = 0; i < chart.bars.size(); ++i)
            if (chart.highlighted[i])
                paintPeakPill(painter, chart.bars[i], values_[i]);
}
