/*
 * Lays a derived dialog's fields out in a column on the body and wires the main button to close
 * with a plain true, so the typed values have to be read from the fields.
 */
#include "ui/shared/dialogs/fields_dialog.h"

#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kFieldGap = 14;

}  // namespace

FieldsDialog::FieldsDialog(QWidget* context, const QString& icon, const QString& title,
                           const QString& subtitle, int width)
    : AppDialog(context, icon, title, subtitle, new QWidget, width),
      column_(new QVBoxLayout(body())) {
    setCloseLabel(QStringLiteral("Cancelar"));
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(kFieldGap);
}

void FieldsDialog::setAnswerAction(const QString& label, const QString& icon) {
    setAction(label, icon, [this] { closeWith(true); });
}

void FieldsDialog::focusOnShow(QWidget* field, bool select) {
    // With the field as its context, the pending call is dropped if the field is destroyed first.
    QTimer::singleShot(0, field, [field, select] {
        field->setFocus();
        if (auto* line = qobject_cast<QLineEdit*>(field); line && select)
            line->selectAll();
    });
}
