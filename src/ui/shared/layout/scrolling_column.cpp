/*
 * Wraps a scroller in a marginless layout and returns the inner column, which the scroller's
 * factory hands over through its last argument.
 */
#include "ui/shared/layout/scrolling_column.h"

#include "ui/shared/layout/app_scroller.h"

#include <QVBoxLayout>

QVBoxLayout* scrollingColumn(QWidget* page, int margin, int gap) {
    QVBoxLayout* column = nullptr;
    auto* scroller = AppScroller::verticalPage(margin, gap, column);
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroller);
    return column;
}
