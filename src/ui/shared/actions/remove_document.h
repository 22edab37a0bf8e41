#pragma once

#include <QString>

#include <functional>

class QWidget;

// Deletes a saved document (a quote, an order) once "¿Eliminar …?" about its
// `reference` is answered over `context`: `remove` runs guarded, and a
// failure is told as "No se pudo eliminar: …". True when it was removed.
bool removeDocument(QWidget* context, const QString& reference,
                    const std::function<void()>& remove);
