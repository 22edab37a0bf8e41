/*
 * Wraps a table in a horizontal scroller that scrolls only on a phone, and keeps the scroller
 * exactly as tall as the table. phoneChanged switches the width rules and the bar, and both it and
 * the table's layout requests end in fitHeight, which reads scrolls_.
 */
#include "ui/shared/lists/app_wide_table.h"

#include "ui/shared/layout/app_scroller.h"

#include <QEvent>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// The theme's horizontal bar is this high, with a little air.
constexpr int kBarRoom = 14;

}  // namespace

AppWideTable::AppWideTable(QWidget* child, int width, QWidget* parent)
    : AppResponsiveWidget(parent),
      child_(child),
      width_(width),
      scroller_(new AppScroller(child, Qt::Horizontal, this)) {
    scroller_->setProperty("scrollsSideways", true);
    scroller_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroller_);
    child_->installEventFilter(this);
    fitHeight();
}

void AppWideTable::phoneChanged(bool phone) {
    scrolls_ = phone;
    if (phone) {
        child_->setFixedWidth(width_);
    } else {
        // setFixedWidth set both the minimum and the maximum, so both are released for the table
        // to follow its room again.
        child_->setMinimumWidth(0);
        child_->setMaximumWidth(QWIDGETSIZE_MAX);
    }
    scroller_->setHorizontalScrollBarPolicy(phone ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    fitHeight();
}

bool AppWideTable::eventFilter(QObject* watched, QEvent* event) {
    if (watched == child_ && event->type() == QEvent::LayoutRequest)
        fitHeight();
    return AppResponsiveWidget::eventFilter(watched, event);
}

void AppWideTable::fitHeight() {
    // A table 300 high gets 314 on a phone, so the bar doesn't cover the last row, and 300
    // elsewhere.
    scroller_->setFixedHeight(child_->sizeHint().height() + (scrolls_ ? kBarRoom : 0));
    // Off a phone the table is never narrower than its columns need.
    scroller_->setMinimumWidth(scrolls_ ? 0 : child_->minimumSizeHint().width());
}
