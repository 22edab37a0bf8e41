#pragma once

#include "ui/shared/dialogs/app_dialog.h"

#include <optional>

class AppInput;
class QLineEdit;

// "Abrir caja" from the selling page: the opening cash as typed.
class OpeningCashDialog : public AppDialog {
    Q_OBJECT
public:
    explicit OpeningCashDialog(QWidget* context);

    // The typed text, or none when the dialog was closed without opening.
    static std::optional<QString> ask(QWidget* context);

    QLineEdit* field() const { return field_; }
    AppInput* input() const { return input_; }

private:
    void confirm();

    QLineEdit* field_;
    AppInput* input_;
};
