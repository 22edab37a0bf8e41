/*
 * Builds the scrolling column of a counter page and starts its first load, then gives each drawing
 * a fresh start: the old parts go, the header stands on top, and a busy bar ends the drawing while
 * data is read.
 */
#include "ui/shared/pages/counter_page.h"

#include "ui/shared/feedback/app_busy_bar.h"
#include "ui/shared/layout/app_scroller.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/layout/clear_layout.h"

#include <QTimer>
#include <QVBoxLayout>

CounterPage::CounterPage(const QString& moduleLabel, QWidget* parent)
    : ModulePage(moduleLabel, parent),
      scroller_(AppScroller::verticalPage(kMargin, kGap, column_)) {
    columnLayout(this, 0)->addWidget(scroller_);
    followModule();
    // The load waits for the event loop, because a virtual call made in this constructor would not
    // reach the derived page.
    QTimer::singleShot(0, this, [this] { load(); });
}

int CounterPage::availableWidth() const {
    return scroller_->viewport()->width() - 2 * kMargin;
}

bool CounterPage::drawHeader(QWidget* header) {
    clearLayout(column_);
    column_->addWidget(header);
    if (!loading())
        return true;
    column_->addWidget(appBusyBar(), 0, Qt::AlignHCenter);
    column_->addStretch();
    return false;
}
