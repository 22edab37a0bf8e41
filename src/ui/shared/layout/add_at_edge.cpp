/*
 * Holds a widget to one side of a row with a stretch that takes the spare width.
 */
#include "ui/shared/layout/add_at_edge.h"

#include <QBoxLayout>

void addAtEdge(QBoxLayout* row, QWidget* widget, Qt::Alignment align) {
    const bool atEnd = align.testFlag(Qt::AlignRight);
    if (atEnd)
        row->addStretch();
    row->addWidget(widget);
    if (!atEnd)
        row->addStretch();
}
