/*
 * Draws a report's rows in one widget, with one row height shared by the whole table. Rows are
 * reached through source_, also when the caller passed a list, and are asked for again on each
 * measure, paint and tooltip; a source must therefore keep giving the same row for an index and
 * stay valid as long as the widget. The height is measured first, in the constructor, because
 * painting and hit-testing divide by it. Painting and tooltips take their spans from the same
 * columns and width, so a tooltip matches the cell seen under the pointer.
 */
#include "ui/reports/report_painted_table.h"

#include "ui/reports/report_share_bar.h"
#include "ui/shared/theme/app_theme.h"

#include <QEvent>
#include <QHash>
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
// Rows measured of a table whose rows are made as they are drawn.
constexpr int kMeasuredOfSource = 64;

}  // namespace

ReportPaintedTable::ReportPaintedTable(ReportColumns columns, const QList<Row>& rows,
                                       QWidget* parent)
    // The list is shared, not copied, with the source.
    : ReportPaintedTable(
          std::move(columns), static_cast<int>(rows.size()),
          [rows](int index) { return rows.at(index); }, static_cast<int>(rows.size()), parent) {}

// Measures at most 64 rows: a count of 5000 builds 64 of them up front, a count of 10 builds 10,
// and a negative count none. A taller kind of cell that first appears after those rows would not
// raise the row height.
ReportPaintedTable::ReportPaintedTable(ReportColumns columns, int count, RowSource source,
                                       QWidget* parent)
    : ReportPaintedTable(std::move(columns), count, std::move(source),
                         std::min(std::max(0, count), kMeasuredOfSource), parent) {}

ReportPaintedTable::ReportPaintedTable(ReportColumns columns, int count, RowSource source,
                                       int measured, QWidget* parent)
    : QWidget(parent),
      columns_(std::move(columns)),
      count_(std::max(0, count)),
      source_(std::move(source)),
      measured_(measured) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    fitHeight(measured_);
    AppTheme::follow(this, [this] { update(); });
}

// The widget's fixed height is rowHeight_ times count_, so the check on y also keeps the index
// given to source_ below count_. A point between two columns, or past the last one, matches no
// span and gives an empty text.
QString ReportPaintedTable::cutTextAt(const QPoint& point) const {
    if (rowHeight_ <= 0 || point.y() < 0 || point.y() >= height())
        return {};
    const Row row = source_(point.y() / rowHeight_);
    const QList<QPair<int, int>> spans = columns_.spans(width());
    for (qsizetype i = 0; i < row.cells.size() && i < spans.size(); ++i) {
        const Cell& cell = row.cells[i];
        if (point.x() < spans[i].first || point.x() >= spans[i].first + spans[i].second)
            continue;
        // A share cell draws a bar in place of its text, so it has no cut text to show; a text
        // exactly as wide as its span still fits.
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
    // An empty answer hides the tooltip at once, so the text of a cell left behind does not linger
    // over one that fits. The event counts as handled either way.
    const QString text = cutTextAt(help->pos());
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), text, this);
    return true;
}

ReportPaintedTable::Row ReportPaintedTable::rowOf(const QList<AppCell>& cells) {
    Row row;
    row.cells.reserve(cells.size());
    for (const AppCell& cell : cells)
        row.cells.append({cell});
    return row;
}

QList<AppCell> ReportPaintedTable::cellsAt(int row) const {
    QList<AppCell> cells;
    for (const Cell& cell : source_(row).cells)
        cells.append(cell.cell);
    return cells;
}

ReportPaintedTable* ReportPaintedTable::addTo(QVBoxLayout* body, const ReportColumns& columns,
                                              const QList<Row>& rows) {
    return underHeading(body, columns, new ReportPaintedTable(columns, rows));
}

ReportPaintedTable* ReportPaintedTable::addTo(QVBoxLayout* body, const ReportColumns& columns,
                                              int count, RowSource source) {
    return underHeading(body, columns, new ReportPaintedTable(columns, count, std::move(source)));
}

ReportPaintedTable* ReportPaintedTable::underHeading(QVBoxLayout* body,
                                                     const ReportColumns& columns,
                                                     ReportPaintedTable* table) {
    columns.addHeadingTo(body);
    body->addWidget(table);
    return table;
}

void ReportPaintedTable::fitHeight(int measured) {
    // A cell's height follows only from what it holds, not from its words:
    // one measure per kind of cell keeps a table of thousands of rows quick.
    QHash<int, int> heightOfShape;
    int tallest = kMinContent;
    for (int index = 0; index < measured; ++index)
        for (const Cell& cell : source_(index).cells) {
            if (cell.share)
                continue;
            const AppCell& c = cell.cell;
            // Each trait that can change the height has its own bit, so a pill with a subtitle is
            // 1 | 2 = 3, and the next cell with shape 3 reuses the height already found. A new
            // trait of AppCell that affects height needs a bit here, or cells with and without it
            // would share one measure.
            const int shape = (c.pill ? 1 : 0) | (c.subtitle.isEmpty() ? 0 : 2) |
                              (c.icon.isEmpty() ? 0 : 4) |
                              (c.badge.isEmpty() && c.badgeIcon.isEmpty() ? 0 : 8) |
                              (c.progress ? 16 : 0) | (c.picture ? 32 : 0);
            auto known = heightOfShape.constFind(shape);
            if (known == heightOfShape.constEnd())
                known = heightOfShape.insert(shape, c.height(font()));
            tallest = std::max(tallest, *known);
        }
    // Padding above and below plus one pixel for the line: the smallest row is 28 + 2 * 6 + 1 = 41
    // pixels, so rowHeight_ is never zero once the constructor has run. Share bars were skipped
    // above and take whatever height the other cells leave.
    rowHeight_ = tallest + 2 * kPadY + 1;
    setFixedHeight(rowHeight_ * count_);
}

// Cell heights depend on the font, so a new one measures the same rows again; measured_ is kept
// for this.
void ReportPaintedTable::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitHeight(measured_);
}

void ReportPaintedTable::paintEvent(QPaintEvent* event) {
    if (count_ == 0)
        return;
    QPainter painter(this);
    const QList<QPair<int, int>> spans = columns_.spans(width());
    // With rows of 41 pixels, an exposed area from y 100 to 200 asks the source for rows 2 to 4
    // and no others.
    const int first = std::max(0, event->rect().top() / rowHeight_);
    const int last = std::min(count_ - 1, event->rect().bottom() / rowHeight_);
    for (int i = first; i <= last; ++i)
        paintRow(painter, source_(i), QRect(0, i * rowHeight_, width(), rowHeight_), spans);
}

void ReportPaintedTable::paintRow(QPainter& painter, const Row& row, const QRect& area,
                                  const QList<QPair<int, int>>& spans) const {
    if (row.tint)
        painter.fillRect(area, AppTheme::tint(row.tint->color(), kTintOpacity));
    const QList<ReportColumns::Column>& columns = columns_.columns();
    for (qsizetype i = 0; i < row.cells.size() && i < spans.size(); ++i) {
        const Cell& cell = row.cells[i];
        // Takes off the padding and the line's pixel that fitHeight added, so a 41 pixel row
        // leaves its cells 28.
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
    // Fills the row's last pixel, the one kept free of cells, after the tint so that the wash does
    // not cover it.
    painter.fillRect(QRect(area.left(), area.bottom(), area.width(), 1),
                     AppTheme::color(AppColorRole::line));
}
