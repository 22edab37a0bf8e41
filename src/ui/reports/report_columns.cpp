/*
 * Lays out report tables from one list of columns, in two ways that must agree. heading() and
 * row() build widgets in a box layout, and spans() works out the same cell positions as numbers.
 * Both rest on the same widths, stretches and kGap, so a change to the layout in one has to be
 * made in the other.
 */
#include "ui/reports/report_columns.h"

#include "ui/reports/report_share_bar.h"
#include "ui/shared/layout/app_divider.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/theme/app_text_style.h"

#include <QHBoxLayout>
#include <QSizePolicy>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>

namespace {

constexpr int kGap = 10;

}  // namespace

QWidget* ReportColumns::heading() const {
    QList<QWidget*> cells;
    for (const Column& column : columns_) {
        auto* label = new AppLabel(column.heading, appTh());
        label->setMaxLines(1);
        cells << label;
    }
    return row(cells);
}

void ReportColumns::addHeadingTo(QVBoxLayout* body) const {
    body->addSpacing(16);
    body->addWidget(heading());
    body->addWidget(new AppDivider);
}

QWidget* ReportColumns::row(const QList<QWidget*>& cells) const {
    auto* line = new QWidget;
    auto* layout = rowLayout(line, kGap, QMargins(0, 6, 0, 6));
    // Stops at the shorter of the two lists, so a missing or surplus cell never reads past the
    // end.
    for (qsizetype i = 0; i < cells.size() && i < columns_.size(); ++i) {
        const Column& column = columns_[i];
        QWidget* cell = cells[i];
        // Only a cell that is itself an AppLabel is aligned here; a label inside another widget
        // keeps its own alignment.
        if (auto* label = qobject_cast<AppLabel*>(cell))
            label->setAlignment((column.right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        if (column.fixedWidth > 0) {
            cell->setFixedWidth(column.fixedWidth);
            cell->setSizePolicy(QSizePolicy::Fixed, cell->sizePolicy().verticalPolicy());
            layout->addWidget(cell);
        } else {
            // Ignored: the width comes from the stretch alone, so every row
            // splits the same way whatever its texts.
            cell->setSizePolicy(QSizePolicy::Ignored, cell->sizePolicy().verticalPolicy());
            layout->addWidget(cell, column.stretch);
        }
    }
    return line;
}

QList<QPair<int, int>> ReportColumns::spans(int width) const {
    int fixed = 0;
    int stretch = 0;
    for (const Column& column : columns_) {
        fixed += column.fixedWidth;
        stretch += column.fixedWidth > 0 ? 0 : column.stretch;
    }
    const auto gaps = static_cast<int>(std::max<qsizetype>(0, columns_.size() - 1)) * kGap;
    // When the fixed columns and gaps need more than `width`, the stretched cells shrink to 0 and
    // the fixed ones keep their size, so the row runs past the width.
    const int spare = std::max(0, width - fixed - gaps);
    QList<QPair<int, int>> found;
    int x = 0;
    int stretchBefore = 0;
    // With the catalogue's columns at width 900, 464 are fixed and 60 are gaps, which leaves 376
    // for stretches 5 and 3: the first cell is 235 wide at 0, the second 141 wide at 245, and the
    // last ends at 900.
    for (const Column& column : columns_) {
        int cell = column.fixedWidth;
        if (cell <= 0) {
            // Shares of the sums so far, so the cells add up to the spare room.
            const int start = stretch > 0 ? spare * stretchBefore / stretch : 0;
            // Each width is the difference of two running shares, so rounding is never lost: 100
            // split over three equal stretches ends at 33, 66 and 100, giving 33, 33 and 34.
            stretchBefore += column.stretch;
            cell = (stretch > 0 ? spare * stretchBefore / stretch : 0) - start;
        }
        found.append({x, cell});
        x += cell + kGap;
    }
    return found;
}

QWidget* ReportColumns::shareCell(AppInk ink, double share) {
    auto* cell = new QWidget;
    auto* row = new QHBoxLayout(cell);
    row->setContentsMargins(0, 0, kShareRoom, 0);
    row->addWidget(new ReportShareBar(ink, share));
    return cell;
}
