#include "ui/shared/inputs/app_filter_bar.h"

#include "ui/shared/layout/app_scroller.h"

#include <QBoxLayout>

AppFilterBar::AppFilterBar(QWidget* search, QList<QWidget*> filters, QWidget* parent)
    : AppResponsiveWidget(parent), search_(search), filters_(std::move(filters)) {
    auto* layout = new QBoxLayout(QBoxLayout::LeftToRight, this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(search_, 1);
    arrange(false);
}

void AppFilterBar::phoneChanged(bool phone) {
    arrange(phone);
}

void AppFilterBar::arrange(bool phone) {
    if (filters_.isEmpty())
        return;
    auto* layout = static_cast<QBoxLayout*>(this->layout());
    if (filtersArea_) {
        for (QWidget* filter : std::as_const(filters_))
            filter->setParent(this);
        QWidget* holder = scroller_ ? static_cast<QWidget*>(scroller_) : filtersArea_;
        delete holder;
        scroller_ = nullptr;
    }
    filtersArea_ = new QWidget;
    auto* row = new QHBoxLayout(filtersArea_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    for (QWidget* filter : std::as_const(filters_))
        row->addWidget(filter);
    layout->setDirection(phone ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    if (phone) {
        row->addStretch();
        scroller_ = new AppScroller(filtersArea_, Qt::Horizontal, this);
        scroller_->setProperty("scrollsSideways", true);
        scroller_->setFixedHeight(filtersArea_->sizeHint().height() + 12);
        layout->addWidget(scroller_);
    } else {
        filtersArea_->setParent(this);
        layout->addWidget(filtersArea_);
    }
    filtersArea_->show();
}
