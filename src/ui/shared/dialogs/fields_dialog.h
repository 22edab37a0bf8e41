#pragma once

#include "ui/shared/dialogs/app_dialog.h"

class QVBoxLayout;

// A dialog that asks for a few fields, one under the other: "Cancelar"
// closes it without an answer, its main button answers it, and the field
// named for it has the focus as soon as it shows.
class FieldsDialog : public AppDialog {
    Q_OBJECT
protected:
    FieldsDialog(QWidget* context, const QString& icon, const QString& title,
                 const QString& subtitle, int width);

    // Where the fields go.
    QVBoxLayout* column() const { return column_; }
    // The main button, which closes the dialog with an answer.
    void setAnswerAction(const QString& label, const QString& icon);
    // `select`: the field's text is selected too, to be typed over.
    void focusOnShow(QWidget* field, bool select = false);

private:
    QVBoxLayout* column_;
};
