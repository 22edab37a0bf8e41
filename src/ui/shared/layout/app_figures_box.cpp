/*
 * Appends rows and dividers to a single column in call order. A row is a widget of its own holding
 * a label and a value, and its pointers go back to the caller, who can later change a text or hide
 * the whole row.
 */
#include "ui/shared/layout/app_figures_box.h"

#include "ui/shared/layout/app_divider.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/text/app_label.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

AppFiguresBox::AppFiguresBox(QWidget* parent)
    : AppBox(parent, {AppColorRole::accent, std::nullopt, 14, 0.06}),
      column_(new QVBoxLayout(this)) {
    column_->setContentsMargins(16, 12, 16, 12);
    column_->setSpacing(8);
}

AppFiguresBox::Line AppFiguresBox::addLine(const QString& label, const QString& value, AppInk ink,
                                           bool bold) {
    Line line;
    // Starts without a parent; adding it to the column below hands it to the box.
    line.row = new QWidget;
    auto* row = rowLayout(line.row, 12);
    line.label = new AppLabel(label, {bold ? 15.0 : 13.5, bold ? 700 : 500,
                                      bold ? AppInk(AppColorRole::text) : AppColorRole::muted});
    line.value = new AppLabel(value, {bold ? 16.0 : 13.5, bold ? 800 : 600, ink});
    line.value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The label takes the spare width, which pushes the value to the right edge.
    row->addWidget(line.label, 1);
    row->addWidget(line.value);
    column_->addWidget(line.row);
    return line;
}

void AppFiguresBox::addDivider() {
    column_->addWidget(new AppDivider);
}
