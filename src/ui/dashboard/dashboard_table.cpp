/*
 * Lays titles, a divider and cells out in one grid, side by side or stacked. arrange() is the one
 * place that builds the grid; the constructor, addRow() and refit() call it. Which form applies
 * rests on leastWidth(false), worked out from the cells themselves, so the same width leads to the
 * same form whichever form shows now. The small helpers translate a column into its grid column
 * and line.
 */
#include "ui/dashboard/dashboard_table.h"

#include "ui/shared/layout/app_divider.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/theme/app_text_style.h"

#include <QGridLayout>
#include <QResizeEvent>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {

constexpr int kHeaderPadding = 4;

// The size hint leaves out a minimum set on the widget by hand, so the larger of the two counts.
int leastOf(const QWidget* widget) {
    return std::max(widget->minimumSizeHint().width(), widget->minimumWidth());
}

}  // namespace

DashboardTable::DashboardTable(QList<Column> columns, QWidget* parent)
    : QWidget(parent), columns_(std::move(columns)), divider_(new AppDivider(this)) {
    for (const Column& column : std::as_const(columns_)) {
        auto* title = new AppLabel(column.title, appTh(), this);
        title->setAlignment(column.align | Qt::AlignVCenter);
        titles_ << title;
    }
    // Builds a first grid at once, since minimumSizeHint() reads `grid_` without a check.
    arrange(false);
}

// Needs a cell for each column, as rows are later indexed by column. Each call rebuilds the whole
// grid, because a wide new cell can raise the least width past the width at hand.
void DashboardTable::addRow(const QList<QWidget*>& cells) {
    for (QWidget* cell : cells)
        cell->setParent(this);
    rows_ << cells;
    arrange(width() > 0 && width() < leastWidth(false));
}

bool DashboardTable::hasUnder(int column) const {
    return std::any_of(columns_.cbegin(), columns_.cend(),
                       [column](const Column& other) { return other.under == column; });
}

int DashboardTable::stackedLine(int column) const {
    const int under = columns_[column].under;
    if (under < 0)
        return 0;
    int line = 1;
    for (int earlier = 0; earlier < column; ++earlier)
        line += columns_[earlier].under == under ? 1 : 0;
    return line;
}

int DashboardTable::stackedLines() const {
    int lines = 1;
    for (int column = 0; column < columns_.size(); ++column)
        lines = std::max(lines, stackedLine(column) + 1);
    return lines;
}

bool DashboardTable::shows(int column, bool stacked) const {
    return !stacked || columns_[column].keptStacked;
}

int DashboardTable::gridColumn(int column, bool stacked) const {
    return stacked && columns_[column].under >= 0 ? columns_[column].under : column;
}

int DashboardTable::columnLeast(int column) const {
    // A fixed width wins outright: neither the title nor the cells are measured.
    if (columns_[column].width > 0)
        return columns_[column].width;
    int least = std::max(columns_[column].least, leastOf(titles_[column]));
    for (const QList<QWidget*>& row : rows_)
        least = std::max(least, leastOf(row[column]));
    return least;
}

int DashboardTable::leastWidth(bool stacked) const {
    QList<int> widths(columns_.size(), 0);
    for (int column = 0; column < columns_.size(); ++column) {
        if (!shows(column, stacked))
            continue;
        // A stacked column shares the entry of the one it goes under, so the wider of the two
        // counts instead of their sum.
        int& width = widths[gridColumn(column, stacked)];
        width = std::max(width, columnLeast(column));
    }
    int total = 0;
    int shown = 0;
    for (const int width : widths) {
        total += width;
        shown += width > 0 ? 1 : 0;
    }
    // Gaps lie only between columns that have a width. Widths 120, 60 and 80 need 260 + 2 * 8 =
    // 276; with the 60 beneath the 120, they need 200 + 8 = 208.
    return total + std::max(0, shown - 1) * kGap;
}

QSize DashboardTable::minimumSizeHint() const {
    // The stacked form is the least the table needs: a narrow card takes it.
    return {leastWidth(true), grid_->minimumSize().height()};
}

void DashboardTable::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool stack = event->size().width() < leastWidth(false);
    if (stack == stacked_ || refitPending_)
        return;
    // Not inside the layout pass that resized it: arranging builds a new grid
    // and shows or hides cells, which lays the window out again.
    refitPending_ = true;
    QTimer::singleShot(0, this, [this] { refit(); });
}

void DashboardTable::refit() {
    refitPending_ = false;
    // Measured afresh, since further resizes may have come while the timer was pending.
    const bool stack = width() < leastWidth(false);
    if (stack != stacked_)
        arrange(stack);
}

void DashboardTable::arrange(bool stacked) {
    stacked_ = stacked;
    // A widget holds one layout at a time, so the old grid must go first. Deleting it leaves
    // titles, divider and cells alive as children of the table.
    delete grid_;
    grid_ = new QGridLayout(this);
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setHorizontalSpacing(kGap);
    grid_->setVerticalSpacing(0);
    // Its own least width is the stacked one, whatever form shows.
    grid_->setSizeConstraint(QLayout::SetNoConstraint);
    const int span = static_cast<int>(columns_.size());
    for (int column = 0; column < span; ++column) {
        const Column& spec = columns_[column];
        const bool beneath = stacked && spec.under >= 0;
        // A column beneath another loses its title but keeps its cells.
        titles_[column]->setVisible(!beneath && shows(column, stacked));
        if (beneath || !shows(column, stacked))
            continue;
        grid_->addWidget(titles_[column], 0, column);
        grid_->setColumnStretch(column, spec.stretch);
        grid_->setColumnMinimumWidth(column, spec.width);
    }
    grid_->setRowMinimumHeight(1, kHeaderPadding);
    grid_->addWidget(divider_, 2, 0, 1, span);
    const int lines = stacked ? stackedLines() : 1;
    // Rows 0 to 2 hold the titles, the padding and the divider. Each table row then takes a
    // padding row, its lines and another padding row: with two lines, the first has its cells in 4
    // and 5, and the next starts at 7.
    int at = 3;
    for (const QList<QWidget*>& row : std::as_const(rows_)) {
        grid_->setRowMinimumHeight(at++, kRowPadding);
        for (int column = 0; column < span; ++column) {
            const int under = columns_[column].under;
            row[column]->setVisible(shows(column, stacked));
            if (!shows(column, stacked))
                continue;
            // A column that nothing goes under spans all the lines of its row, so its cell gets
            // the full height and not just the first line.
            if (stacked && under >= 0)
                grid_->addWidget(row[column], at + stackedLine(column), under, 1, 1,
                                 columns_[under].align);
            else
                grid_->addWidget(row[column], at, column,
                                 stacked && !hasUnder(column) ? lines : 1, 1);
        }
        at += lines;
        grid_->setRowMinimumHeight(at++, kRowPadding);
    }
    updateGeometry();
}
