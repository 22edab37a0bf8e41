#include "ui/shared/feedback/app_busy_bar.h"

#include "core/text_format.h"
#include "data/company/database_task.h"

#include <QProgressBar>

QProgressBar* appBusyBar() {
    auto* bar = new QProgressBar;
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setMaximumWidth(220);
    return bar;
}

QProgressBar* appBusyBar(const DatabaseTaskLine& line) {
    QProgressBar* bar = appBusyBar();
    // Shown with its parent while a job is out; showing it now, before it
    // has one, would open it as a window of its own.
    if (!line.busy())
        bar->hide();
    QObject::connect(&line, &DatabaseTaskLine::busyChanged, bar, [bar](bool busy) {
        bar->setRange(0, 0);
        bar->setTextVisible(false);
        bar->setVisible(busy);
    });
    QObject::connect(&line, &DatabaseTaskLine::progressed, bar, [bar](int done, int total) {
        if (total <= 0)
            return;
        bar->setRange(0, total);
        bar->setValue(done);
        bar->setFormat(QStringLiteral("%1 de %2").arg(wholeNumber(done),
                                                     wholeNumber(total)));
        bar->setTextVisible(true);
    });
    return bar;
}
