/*
 * Creates the form's job line on the form itself and takes the busy bar from that line.
 */
#include "ui/shared/actions/form_jobs.h"

#include "ui/shared/feedback/app_busy_bar.h"

FormJobs::FormJobs(QWidget* form, std::function<void()> changed)
    : form_(form), line_(new DatabaseTaskLine(form)), changed_(std::move(changed)) {}

QProgressBar* FormJobs::busyBar() const {
    return appBusyBar(*line_);
}
