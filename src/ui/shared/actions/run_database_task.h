#pragma once

#include "data/company/database_task.h"
#include "ui/shared/feedback/app_toast.h"

#include <QPointer>
#include <QWidget>

// A page's database work off the UI thread: `work` runs on an executor of its
// own on `line` (only the newest job's answer counts) and `onValue` gets its
// result on the UI thread while the page lives; a failure is shown in an
// error toast over the page, after `titlePrefix`.
template <typename T>
void runDatabaseTask(QWidget* page, DatabaseTaskLine& line,
                     std::function<T(AppDb&, TaskProgress&)> work, std::function<void(T)> onValue,
                     const QString& titlePrefix = {}) {
    const QPointer<QWidget> shown(page);
    line.run<T>(std::move(work), std::move(onValue), [shown, titlePrefix](const QString& sentence) {
        if (shown)
            AppToast::error(shown, titlePrefix + sentence);
    });
}
