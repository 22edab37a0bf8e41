#pragma once

#include "ui/shared/dialogs/app_dialog.h"

#include <optional>

class QPlainTextEdit;
class QPushButton;

// "Recibir un traslado": the document another branch sent, opened from its
// file or pasted as the WhatsApp message came.
class ReceiveDocumentDialog : public AppDialog {
    Q_OBJECT
public:
    explicit ReceiveDocumentDialog(QWidget* context);

    // The file's whole text or the pasted text (still with any chat message
    // around it), or none when cancelled.
    static std::optional<QString> ask(QWidget* context);

    QPushButton* browseButton() const { return browse_; }
    QPlainTextEdit* pasteField() const { return paste_; }

private:
    QPushButton* browse_ = nullptr;
    QPlainTextEdit* paste_ = nullptr;
};
