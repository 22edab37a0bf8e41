#pragma once

#include <QString>

#include <functional>

class QWidget;

// Runs what a UI handler asks of the core. A `UserError`, a `DbError` or any
// other exception is shown in an error toast over `context` (its message after
// `titlePrefix`, e.g. "No se pudo guardar: ") and goes no further, so nothing
// thrown ever leaves a Qt slot. True when the action finished.
bool guarded(QWidget* context, const std::function<void()>& action,
             const QString& titlePrefix = {});
