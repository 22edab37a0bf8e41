/*
 * Paints a fixed number of table rows, 52 pixels each, straight onto one widget. The height given
 * to layouts follows from the row count, which the constructor sets and nothing changes later. On
 * a repaint the exposed rectangle picks the rows; for each of them the callbacks supply tint and
 * cells, and the columns supply the horizontal spans. No row is kept between paints, so whatever
 * the callbacks capture must live as long as the widget.
 */
#include "ui/reports/report_painted_rows.h"

#include "ui/shared/theme/app_theme.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace {

constexpr double kTintOpacity = 0.06;

}  // namespace

ReportPaintedRows::ReportPaintedRows(ReportColumns columns, int count, Cells cells, Tint tint,
                                     QWidget* parent)
    : QWidget(parent),
      columns_(std::move(columns)),
      count_(std::max(0, count)),
      cells_(std::move(cells)),
      tint_(std::move(tint)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Themes change the colours of what is drawn: draw anew.
    AppTheme::follow(this, [this] { update(); });
}

std::optional<AppInk> ReportPaintedRows::tintAt(int row) const {
    // Calling an empty std::function throws, so a table without tints is answered here.
    return tint_ ? tint_(row) : std::nullopt;
}

QSize ReportPaintedRows::sizeHint() const {
    return {0, count_ * kRowHeight};
}

QSize ReportPaintedRows::minimumSizeHint() const {
    return sizeHint();
}

void ReportPaintedRows::paintEvent(QPaintEvent* event) {
    if (count_ == 0)
        return;
    QPainter painter(this);
    const QList<std::pair<int, int>> spans = columns_.spans(width());
    const QRect exposed = event->rect();
    // An exposed area from y 100 to 259 gives rows 1 to 4, as 100 / 52 is 1 and 259 / 52 is 4. The
    // clamp to count_ - 1 keeps cells_ from being asked for a row past the end.
    const int first = std::max(0, exposed.top() / kRowHeight);
    const int last = std::min(count_ - 1, exposed.bottom() / kRowHeight);
    for (int row = first; row <= last; ++row)
        paintRow(painter, row, spans);
}

void ReportPaintedRows::paintRow(QPainter& painter, int row,
                                 const QList<std::pair<int, int>>& spans) const {
    const QRect area(0, row * kRowHeight, width(), kRowHeight);
    if (const std::optional<AppInk> tint = tintAt(row))
        painter.fillRect(area, AppTheme::tint(tint->color(), kTintOpacity));
    const QList<AppCell> cells = cells_(row);
    for (qsizetype i = 0; i < cells.size() && i < spans.size(); ++i) {
        const QRect cell(spans[i].first, area.top(), spans[i].second, kRowHeight);
        cells[i].paint(painter, cell, columns_.rightAligned(i) ? Qt::AlignRight : Qt::AlignLeft,
                       font(), false, kTextPx);
    }
    painter.setPen(QPen(AppTheme::colors().line, 1));
    painter.drawLine(area.bottomLeft(), area.bottomRight());
}
