/*
 * Lays a widget out as one vertical column, inside a scroller that fills the page or straight on
 * the widget.
 */
#include "ui/shared/pages/page_column.h"

#include "ui/shared/layout/app_scroller.h"

#include <QVBoxLayout>

QVBoxLayout* scrollingPageColumn(QWidget* page, int margin, int gap) {
    QVBoxLayout* column = nullptr;
    auto* scroller = AppScroller::verticalPage(margin, gap, column);
    auto* outer = new QVBoxLayout(page);
    // The scroller already has the margin; the layout's default ones would add to it.
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroller);
    return column;
}

QVBoxLayout* marginlessColumn(QWidget* holder, int spacing) {
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    return column;
}
