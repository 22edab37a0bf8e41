#pragma once

#include <QString>

#include <functional>

class QWidget;

// Deletes something once `question` ("¿Eliminar …?") is answered "Eliminar"
// over `context`: `remove` runs guarded, a failure told in an error toast.
// True when it was removed and `context` still exists.
bool removeConfirmed(QWidget* context, const QString& question,
                     const std::function<void()>& remove);
