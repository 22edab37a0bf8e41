#include "ui/shared/charts/day_bar_chart.h"

#include "core/compact_number.h"
#include "ui/shared/charts/day_bar_geometry.h"
#include "ui/shared/theme/app_theme.h"

#include <QPainter>
#include <QPainterPath>

#include <utility>

namespace {

constexpr double kPaleBar = 0.28;
constexpr double kRadius = 5;
constexpr int kMinWidth = 240;
constexpr double kRoomyDay = 52;

QString axisText(double value) {
    return value == 0 ? QStringLiteral("0") : CompactNumber::text(value);
}

// A bar with its top corners rounded and its foot square on the base line.
QPainterPath barPath(const QRectF& bar) {
    const double radius = std::min({kRadius, bar.width() / 2, bar.height()});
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

DayBarChart::DayBarChart(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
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

void DayBarChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const DayBarLayout chart = DayBarGeometry::layout(values_, width());
    const QColor accent = AppTheme::color(AppColorRole::accent);
    const QColor muted = AppTheme::color(AppColorRole::muted);
    const double base = DayBarGeometry::kHeight - DayBarGeometry::kBaseLift;

    // The axis and its grid follow the bars' own scale, so a bar at the top
    // value meets the top line.
    painter.setFont(sized(font(), 10, 400));
    for (const double value : DayBarGeometry::axisValues(chart.top)) {
        const double y = base - value / chart.top * DayBarGeometry::kTallest;
        painter.setPen(QPen(AppTheme::color(AppColorRole::line), 1));
        painter.drawLine(QPointF(DayBarGeometry::kAxisWidth, y), QPointF(width(), y));
        painter.setPen(muted);
        painter.drawText(QRectF(0, y - 8, DayBarGeometry::kAxisWidth - 6, 16),
                         Qt::AlignRight | Qt::AlignVCenter, axisText(value));
    }

    const QFont valueFont = sized(font(), 10, 700);
    // Narrow slots (a phone) take the smaller type so neighbours do not touch.
    const double slotWidth = values_.isEmpty() ? 0
                                               : (width() - DayBarGeometry::kAxisWidth) /
                                                     static_cast<double>(values_.size());
    const bool small = chart.compact || slotWidth < kRoomyDay;
    const QFont dayFont = sized(font(), small ? 9 : 11, chart.compact ? 400 : 600);
    for (qsizetype i = 0; i < chart.bars.size(); ++i) {
        const QRectF& bar = chart.bars[i];
        const bool high = chart.highlighted[i];
        painter.setPen(Qt::NoPen);
        painter.setBrush(high ? accent : AppTheme::tint(accent, kPaleBar));
        painter.drawPath(barPath(bar));
        const QRectF slot(DayBarGeometry::kAxisWidth + slotWidth * static_cast<double>(i), 0,
                          slotWidth, 0);
        if (!chart.compact && values_[i] != 0) {
            painter.setFont(valueFont);
            painter.setPen(high ? AppTheme::textColor(AppColorRole::accent) : muted);
            painter.drawText(QRectF(slot.left(), bar.top() - 17, slot.width(), 14),
                             Qt::AlignHCenter | Qt::AlignBottom, CompactNumber::text(values_[i]));
        }
        painter.setFont(dayFont);
        painter.setPen(muted);
        painter.drawText(QRectF(slot.left(), base + 4, slot.width(), DayBarGeometry::kBaseLift - 4),
                         Qt::AlignHCenter | Qt::AlignVCenter, labels_.value(i));
    }
}
