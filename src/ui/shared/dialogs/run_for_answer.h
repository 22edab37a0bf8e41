#pragma once

#include "ui/shared/dialogs/app_dialog.h"

#include <QString>
#include <QWidget>

#include <optional>

// Runs `dialog` over a body of fields: "Cancelar" closes it without an
// answer, the main button `label` (with `icon`) answers it, and `first` (when
// given) has the focus. Once answered, what `read` reads from the body; none
// when the dialog was closed any other way.
template <typename Read>
auto runForAnswer(AppDialog& dialog, const QString& label, const QString& icon, QWidget* first,
                  Read read) -> std::optional<decltype(read())> {
    dialog.setCloseLabel(QStringLiteral("Cancelar"));
    dialog.setAction(label, icon, [&dialog] { dialog.closeWith(true); });
    if (first)
        first->setFocus();
    if (!dialog.run())
        return std::nullopt;
    return read();
}
