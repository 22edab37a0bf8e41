#pragma once

#include "ui/shared/dialogs/app_dialog.h"

#include <optional>

class AppLabel;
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
    // Why the chosen file could not be used; empty when none was refused.
    QString fileError() const;

    // The whole text of a document file, or a sentence naming the file when
    // it cannot be read, is too big for a document or is no UTF-8 text.
    struct FileText {
        QString text;
        QString error;
    };
    static FileText readFile(const QString& path);

private:
    void browse();
    void usePasted();

    QPushButton* browse_ = nullptr;
    AppLabel* fileError_ = nullptr;
    QPlainTextEdit* paste_ = nullptr;
};
