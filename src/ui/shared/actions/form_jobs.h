#pragma once

#include "data/company/database_task.h"
#include "ui/shared/feedback/app_toast.h"

#include <QProgressBar>
#include <QWidget>

#include <functional>

// The line of jobs of a form that stores a new document: what it reads to
// fill itself, and its save. While the save is out the form is saving (and
// says so through `changed`); a refused save frees the form again and tells
// its sentence over it.
class FormJobs {
public:
    FormJobs(QWidget* form, std::function<void()> changed);

    DatabaseTaskLine& line() const { return *line_; }
    // The bar that runs while a job of the form is out.
    QProgressBar* busyBar() const;
    bool saving() const { return saving_; }

    template <typename T>
    void save(std::function<T(AppDb&)> work, std::function<void(T)> stored) {
        saving_ = true;
        changed_();
        line_->run<T>([work = std::move(work)](AppDb& db, TaskProgress&) { return work(db); },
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
    DatabaseTaskLine* line_;
    std::function<void()> changed_;
    bool saving_ = false;
};
