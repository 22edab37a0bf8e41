#pragma once

#include "ui/shared/dialogs/app_dialog.h"

#include <optional>

class QPlainTextEdit;

// The numbers of a product's units typed by hand, scanned one by one or
// pasted from a list: the text as typed, for the caller to split and store.
class SerialEntryDialog : public AppDialog {
    Q_OBJECT
public:
    SerialEntryDialog(QWidget* context, const QString& productName);

    // The text, or none when the dialog was dismissed.
    static std::optional<QString> ask(QWidget* context, const QString& productName);

    QPlainTextEdit* numbersField() const { return numbers_; }

private:
    QPlainTextEdit* numbers_;
};
