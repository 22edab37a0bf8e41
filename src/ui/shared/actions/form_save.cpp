/*
 * Ties a form's save to a job line it only refers to, so that line must outlive it.
 */
#include "ui/shared/actions/form_save.h"

FormSave::FormSave(QWidget* form, DatabaseTaskLine& line, std::function<void()> changed)
    : form_(form), line_(line), changed_(std::move(changed)) {}
