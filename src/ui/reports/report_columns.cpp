#include "ui/reports/report_columns.h"

#include "ui/reports/report_share_bar.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/theme/app_text_style.h"

#include <QHBoxLayout>
#include <QSizePolicy>
#include <QWidget>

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

QWidget* ReportColumns::row(const QList<QWidget*>& cells) const {
    auto* line = new QWidget;
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 6, 0, 6);
    layout->setSpacing(kGap);
    for (qsizetype i = 0; i < cells.size() && i < columns_.size(); ++i) {
        const Column& column = columns_[i];
        QWidget* cell = cells[i];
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

QWidget* ReportColumns::shareCell(AppInk ink, double share) {
    auto* cell = new QWidget;
    auto* row = new QHBoxLayout(cell);
    row->setContentsMargins(0, 0, 14, 0);
    row->addWidget(new ReportShareBar(ink, share));
    return cell;
}
