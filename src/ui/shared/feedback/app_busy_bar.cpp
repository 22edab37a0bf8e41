#include "ui/shared/feedback/app_busy_bar.h"

#include <QProgressBar>

QProgressBar* appBusyBar() {
    auto* bar = new QProgressBar;
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setMaximumWidth(220);
    return bar;
}
