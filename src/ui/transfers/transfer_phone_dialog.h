#pragma once

#include "ui/shared/dialogs/app_dialog.h"

#include <optional>

class QLineEdit;

// The WhatsApp number of whoever attends another branch, filled in with the
// one used last time.
class TransferPhoneDialog : public AppDialog {
    Q_OBJECT
public:
    TransferPhoneDialog(QWidget* context, const QString& branch, const QString& savedPhone);

    // The number trimmed, only once WhatsApp can use it; none when cancelled.
    static std::optional<QString> ask(QWidget* context, const QString& branch,
                                      const QString& savedPhone);

    QLineEdit* field() const { return field_; }

private:
    void accept();

    QLineEdit* field_;
};
