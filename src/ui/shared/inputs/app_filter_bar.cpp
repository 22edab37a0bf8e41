/*
 * Places a search control and its filters, and rebuilds the filters' row whenever the layout
 * switches between wide and phone. The same filter widgets move into a new holder each time, so
 * their state survives. An event filter on each of them notices when one is shown or hidden and
 * lets showFiltersRow settle the row's visibility and height. Without filters no row is ever made.
 */
#include "ui/shared/inputs/app_filter_bar.h"

#include "ui/shared/layout/app_scroller.h"
#include "ui/shared/layout/box_layouts.h"

#include <QBoxLayout>
#include <QEvent>

#include <algorithm>

AppFilterBar::AppFilterBar(QWidget* search, QList<QWidget*> filters, QWidget* parent)
    : AppResponsiveWidget(parent), search_(search), filters_(std::move(filters)) {
    auto* layout = new QBoxLayout(QBoxLayout::LeftToRight, this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(search_, 1);
    for (QWidget* filter : std::as_const(filters_))
        filter->installEventFilter(this);
    arrange(false);
}

void AppFilterBar::phoneChanged(bool phone) {
    arrange(phone);
}

void AppFilterBar::arrange(bool phone) {
    if (filters_.isEmpty())
        return;
    auto* layout = static_cast<QBoxLayout*>(this->layout());
    // The filters are taken out first because deleting the holder deletes its children. On a phone
    // the holder is the scroller, with the row inside it.
    if (filtersArea_) {
        for (QWidget* filter : std::as_const(filters_))
            filter->setParent(this);
        QWidget* holder = scroller_ ? static_cast<QWidget*>(scroller_) : filtersArea_;
        delete holder;
        scroller_ = nullptr;
    }
    filtersArea_ = new QWidget;
    auto* row = rowLayout(filtersArea_, 8);
    for (QWidget* filter : std::as_const(filters_))
        row->addWidget(filter);
    layout->setDirection(phone ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    if (phone) {
        // Takes the spare width, so the filters stay together at the left.
        row->addStretch();
        scroller_ = new AppScroller(filtersArea_, Qt::Horizontal, this);
        scroller_->setProperty("scrollsSideways", true);
        layout->addWidget(scroller_);
    } else {
        filtersArea_->setParent(this);
        layout->addWidget(filtersArea_);
    }
    // The new row starts hidden and needs an explicit show; showFiltersRow then has the last word.
    filtersArea_->show();
    showFiltersRow();
}

bool AppFilterBar::eventFilter(QObject* watched, QEvent* event) {
    // These events tell of a filter's own show or hide, even while the whole bar is not on screen.
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
        showFiltersRow();
    return AppResponsiveWidget::eventFilter(watched, event);
}

void AppFilterBar::showFiltersRow() {
    if (!filtersArea_)
        return;
    // Moving a filter between rows hides it only until its row shows: only a
    // filter hidden on purpose counts as hidden.
    int rowHeight = 0;
    bool anyShown = false;
    for (QWidget* filter : std::as_const(filters_)) {
        if (filter->isHidden() && filter->testAttribute(Qt::WA_WState_ExplicitShowHide))
            continue;
        anyShown = true;
        // The tallest shown filter counts, with its minimum size if that is larger: a hint of 30
        // with a minimum of 36 gives 36, and the scroller becomes 48 high.
        rowHeight =
            std::max(rowHeight, filter->sizeHint().expandedTo(filter->minimumSize()).height());
    }
    if (scroller_) {
        // As high as the filters and the scroll bar under them.
        scroller_->setFixedHeight(rowHeight + 12);
        scroller_->setVisible(anyShown);
    } else {
        filtersArea_->setVisible(anyShown);
    }
}
