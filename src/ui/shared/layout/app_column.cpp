#include "ui/shared/layout/app_column.h"

#include <QVBoxLayout>
#include <QWidget>

QWidget* appColumn(const QList<QWidget*>& children, int spacing, bool stretchAtEnd) {
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    for (QWidget* child : children)
        layout->addWidget(child);
    if (stretchAtEnd)
        layout->addStretch();
    return box;
}
