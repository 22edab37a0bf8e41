/*
 * Builds a new widget without a parent, which the caller must take over; the column layout makes
 * the children its own, in list order.
 */
#include "ui/shared/layout/app_column.h"
#include "ui/shared/layout/box_layouts.h"

#include <QVBoxLayout>
#include <QWidget>

QWidget* appColumn(const QList<QWidget*>& children, int spacing, bool stretchAtEnd) {
    auto* box = new QWidget;
    auto* layout = columnLayout(box, spacing);
    for (QWidget* child : children)
        layout->addWidget(child);
    if (stretchAtEnd)
        layout->addStretch();
    return box;
}
