#pragma once

#include "ui/shared/dialogs/app_dialog.h"

#include <optional>

class QLineEdit;

// Asks why an outgoing transfer that never arrived comes back, warning that
// goods already received there would count twice.
class TransferCancelDialog : public AppDialog {
    Q_OBJECT
public:
    TransferCancelDialog(QWidget* context, const QString& reference);

    // The reason as typed (the repository refuses an empty one), or none
    // when cancelled.
    static std::optional<QString> ask(QWidget* context, const QString& reference);

    QLineEdit* reasonField() const { return reason_; }

private:
    QLineEdit* reason_;
};
