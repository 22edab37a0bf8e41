#pragma once

#include <QString>

#include <functional>

class AppInput;
class QLineEdit;
class QObject;

// A field of the product form bound to `value`, one of the form state's
// typed texts: what is typed is written into it at once, then `changed` runs
// when given. `objectName` names the field and, in `ProductFormState::ruleOf`,
// its rule.
QLineEdit* productFormField(QString& value, const QString& objectName, QObject* owner,
                            const std::function<void()>& changed = {});

// `input` watching its field for the rule the field's name has in the form.
AppInput* productFormWatched(AppInput* input);
