#include "ui/reports/report_painted_table.h"

#include "ui/reports/report_share_bar.h"
#include "ui/shared/layout/app_divider.h"
#include "ui/shared/theme/app_theme.h"

#include <QEvent>
#include <QHelpEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kPadY = 6;
// One-line rows keep the height of a row of pills.
constexpr int kMinContent = 28;
constexpr double kTextPx = 13;
constexpr double kTintOpacity = 0.045;

}  // namespace

ReportPaintedTable::ReportPaintedTable(ReportColumns columns, QList<Row> rows, QWidget* parent)
    : QWidget(parent), columns_(std::move(columns)), rows_(std::move(rows)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    fitHeight();
    AppTheme::follow(this, [this] { update(); });
}

QString ReportPaintedTable::cutTextAt(const QPoint& point) const {
    if (rowHeight_ <= 0 || point.y() < 0 || point.y() >= height())
        return {};
    const Row& row = rows_.at(point.y() / rowHeight_);
    const QList<QPair<int, int>> spans = columns_.spans(width());
    for (qsizetype i = 0; i < row.cells.size() && i < spans.size(); ++i) {
        const Cell& cell = row.cells[i];
        if (point.x() < spans[i].first || point.x() >= spans[i].first + spans[i].second)
            continue;
        if (cell.share || cell.cell.width(font()) <= spans[i].second)
            return {};
        return cell.cell.subtitle.isEmpty() ? cell.cell.text
                                            : cell.cell.text + u'\n' + cell.cell.subtitle;
    }
    return {};
}

bool ReportPaintedTable::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    auto* help = static_cast<QHelpEvent*>(event);
    const QString text = cutTextAt(help->pos());
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), text, this);
    return true;
}

ReportPaintedTable* ReportPaintedTable::addTo(QVBoxLayout* body, const ReportColumns& columns,
                                              QList<Row> rows) {
    body->addSpacing(16);
    body->addWidget(columns.heading());
    body->addWidget(new AppDivider);
    auto* table = new ReportPaintedTable(columns, std::move(rows));
    body->addWidget(table);
    return table;
}

void ReportPaintedTable::fitHeight() {
    int tallest = kMinContent;
    for (const Row& row : rows_)
        for (const Cell& cell : row.cells)
            if (!cell.share)
                tallest = std::max(tallest, cell.cell.height(font()));
    rowHeight_ = tallest + 2 * kPadY + 1;
    setFixedHeight(rowHeight_ * static_cast<int>(rows_.size()));
}

void ReportPaintedTable::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitHeight();
}

void ReportPaintedTable::paintEvent(QPaintEvent* event) {
    if (rows_.isEmpty())
        return;
    QPainter painter(this);
    const QList<QPair<int, int>> spans = columns_.spans(width());
    const int first = std::max(0, event->rect().top() / rowHeight_);
    const int last =
        std::min(static_cast<int>(rows_.size()) - 1, event->rect().bottom() / rowHeight_);
    for (int i = first; i <= last; ++i)
        paintRow(painter, rows_[i], QRect(0, i * rowHeight_, width(), rowHeight_), spans);
}

void ReportPaintedTable::paintRow(QPainter& painter, const Row& row, const QRect& area,
                                  const QList<QPair<int, int>>& spans) const {
    if (row.tint)
        painter.fillRect(area, AppTheme::tint(row.tint->color(), kTintOpacity));
    const QList<ReportColumns::Column>& columns = columns_.columns();
    for (qsizetype i = 0; i < row.cells.size() && i < spans.size(); ++i) {
        const Cell& cell = row.cells[i];
        const QRect box(spans[i].first, area.top() + kPadY, spans[i].second,
                        area.height() - 1 - 2 * kPadY);
        if (cell.share)
            ReportShareBar::paint(painter, box.adjusted(0, 0, -ReportColumns::kShareRoom, 0),
                                  cell.cell.ink, *cell.share, cell.percent, font());
        else
            cell.cell.paint(painter, box,
                            (columns[i].right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
                            font(), false, kTextPx);
    }
    painter.fillRect(QRect(area.left(), area.bottom(), area.width(), 1),
                     AppTheme::color(AppColorRole::line));
}
