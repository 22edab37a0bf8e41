/*
 * Builds the form's line edits so that each keystroke lands in the bound text, and ties number
 * rules to fields through their object names.
 */
#include "ui/products/product_form_field.h"

#include "ui/products/product_form_state.h"
#include "ui/shared/inputs/app_input.h"

#include <QLineEdit>

QLineEdit* productFormField(QString& value, const QString& objectName, QObject* owner,
                            const std::function<void()>& changed) {
    auto* field = new QLineEdit(value);
    field->setObjectName(objectName);
    // Connected after the initial text is set, so building runs no `changed`. `value` is held by
    // reference and must outlive the field.
    QObject::connect(field, &QLineEdit::textChanged, owner, [&value, changed](const QString& text) {
        value = text;
        if (changed)
            changed();
    });
    return field;
}

AppInput* productFormWatched(AppInput* input) {
    input->watch(ProductFormState::ruleOf(input->field()->objectName()));
    return input;
}
