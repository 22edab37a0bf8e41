#pragma once

#include "ui/shared/dialogs/app_dialog.h"

#include <QPointer>
#include <QString>

#include <functional>

// A dialog around a form that saves a new document itself, off the UI thread:
// the main button stays off while the form is not ready, saves it, and the
// dialog closes once the save went through; a refused save leaves it open
// with what was typed. The form tells `formChanged` when it changed.
class SavingFormDialog : public AppDialog {
    Q_OBJECT
public:
    struct Form {
        std::function<bool()> ready;
        // Hands `saved` over to be called once the document is stored.
        std::function<void(std::function<void()> saved)> save;
        // The main button's label for the form's state; none: it keeps its own.
        std::function<QString()> actionLabel = {};
    };

    SavingFormDialog(QWidget* context, const QString& icon, const QString& title,
                     const QString& subtitle, QWidget* form, int width, const QString& actionLabel,
                     const QString& actionIcon, Form behaviour);

    void formChanged();
    // Shows the dialog and waits: true when the form saved. `announce` then
    // runs over the context, if it is still there (the dialog is gone by then).
    bool saved(const std::function<void(QWidget* context)>& announce);

private:
    Form form_;
    QPointer<QWidget> context_;
};
