#include "ui/shared/pages/counter_page.h"

#include "ui/shared/actions/module_refresh.h"
#include "ui/shared/layout/app_scroller.h"
#include "ui/shared/layout/box_layouts.h"

#include <QTimer>
#include <QVBoxLayout>

CounterPage::CounterPage(const QString& moduleLabel, QWidget* parent)
    : QWidget(parent), scroller_(AppScroller::verticalPage(kMargin, kGap, column_)) {
    columnLayout(this, 0)->addWidget(scroller_);
    refresh_ = new ModuleRefresh(this, moduleLabel, [this] { load(); });
    QTimer::singleShot(0, this, [this] { load(); });
}

int CounterPage::availableWidth() const {
    return scroller_->viewport()->width() - 2 * kMargin;
}
