#pragma once

#include <QString>

#include <optional>

class QWidget;

// Asks before deleting: true when "Eliminar" is pressed, none when the dialog
// is closed in any other way. Never false.
std::optional<bool> confirmDialog(QWidget* context, const QString& message);

// Asks before an action: true when the confirm button is pressed, else none.
std::optional<bool> confirmActionDialog(QWidget* context, const QString& message,
                                        const QString& confirmLabel, bool danger = false,
                                        const QString& title = QStringLiteral("¿Confirmás?"));
