#pragma once

#include "data/models/audit_item.h"
#include "ui/shared/dialogs/app_dialog.h"

#include <optional>

class QLineEdit;

// What was typed for one line of a count, as typed.
struct CountEntry {
    QString quantity;  // trimmed; empty takes the count back
    QString note;      // trimmed
};

// Takes what was found on the shelf for one line of a count, with a note
// that explains the difference.
class CountDialog : public AppDialog {
    Q_OBJECT
public:
    CountDialog(QWidget* context, const AuditItem& item);

    // What was typed, or none when the dialog was closed without saving.
    static std::optional<CountEntry> ask(QWidget* context, const AuditItem& item);

    QLineEdit* quantityField() const { return quantity_; }
    QLineEdit* noteField() const { return note_; }

private:
    QWidget* systemBox(const AuditItem& item) const;

    QLineEdit* quantity_;
    QLineEdit* note_;
};
