/*
 * Swaps a busy bar for the content once, and uses the bar pointer itself as the state: null means
 * loaded.
 */
#include "ui/shared/feedback/first_load_switch.h"

#include "ui/shared/feedback/app_busy_bar.h"
#include "ui/shared/layout/box_layouts.h"

#include <QProgressBar>
#include <QVBoxLayout>

FirstLoadSwitch::FirstLoadSwitch(const DatabaseTaskLine& loads, QWidget* content, QWidget* parent)
    : QWidget(parent), busyBar_(appBusyBar(loads)), content_(content) {
    auto* layout = columnLayout(this, 0);
    layout->addWidget(busyBar_, 0, Qt::AlignHCenter);
    layout->addWidget(content_);
    content_->hide();
}

void FirstLoadSwitch::showContent() {
    if (!busyBar_)
        return;
    // Deleting the bar also cuts its connections to the line of reads, so later reads cannot show
    // it again.
    delete busyBar_;
    busyBar_ = nullptr;
    content_->show();
}
