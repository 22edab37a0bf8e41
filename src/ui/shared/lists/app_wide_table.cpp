#include "ui/shared/lists/app_wide_table.h"

#include "ui/shared/layout/app_scroller.h"

#include <QEvent>
#include <QVBoxLayout>

AppWideTable::AppWideTable(QWidget* child, int width, QWidget* parent)
    : AppResponsiveWidget(parent), child_(child), width_(width) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child_);
    child_->installEventFilter(this);
}

void AppWideTable::phoneChanged(bool phone) {
    if (phone == scrolls())
        return;
    if (phone) {
        child_->setFixedWidth(width_);
        scroller_ = new AppScroller(child_, Qt::Horizontal, this);
        scroller_->setFixedHeight(child_->sizeHint().height() + 14);
        layout()->addWidget(scroller_);
    } else {
        child_ = scroller_->takeWidget();
        child_->setMinimumWidth(0);
        child_->setMaximumWidth(QWIDGETSIZE_MAX);
        delete scroller_;
        scroller_ = nullptr;
        layout()->addWidget(child_);
    }
}

bool AppWideTable::eventFilter(QObject* watched, QEvent* event) {
    if (watched == child_ && scroller_ && event->type() == QEvent::LayoutRequest)
        scroller_->setFixedHeight(child_->sizeHint().height() + 14);
    return AppResponsiveWidget::eventFilter(watched, event);
}
