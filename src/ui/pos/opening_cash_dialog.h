#pragma once

#include "ui/shared/dialogs/figure_dialog.h"

#include <optional>

// "Abrir caja" from the selling page: the opening cash as typed.
class OpeningCashDialog : public FigureDialog {
    Q_OBJECT
public:
    explicit OpeningCashDialog(QWidget* context);

    // The typed text, or none when the dialog was closed without opening.
    static std::optional<QString> ask(QWidget* context);
};
