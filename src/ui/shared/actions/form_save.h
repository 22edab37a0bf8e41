#pragma once

#include "data/company/database_task.h"
#include "ui/shared/feedback/app_toast.h"

#include <QWidget>

#include <functional>

// The save of a form that stores a new document on the form's line of jobs:
// while it is out the form is saving (and says so through `changed`); a
// refused save frees the form again and tells its sentence over it.
class FormSave {
public:
    FormSave(QWidget* form, DatabaseTaskLine& line, std::function<void()> changed);

    bool saving() const { return saving_; }

    template <typename T>
    void run(std::function<T(AppDb&)> work, std::function<void(T)> stored) {
        saving_ = true;
        changed_();
        line_.run<T>([work = std::move(work)](AppDb& db, TaskProgress&) { return work(db); },
                     [this, stored = std::move(stored)](T document) {
                         saving_ = false;
                         stored(std::move(document));
                     },
                     [this](const QString& sentence) {
                         saving_ = false;
                         changed_();
                         AppToast::error(form_, sentence);
                     });
    }

private:
    QWidget* form_;
    DatabaseTaskLine& line_;
    std::function<void()> changed_;
    bool saving_ = false;
};
