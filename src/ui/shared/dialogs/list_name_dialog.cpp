/*
 * Builds a one-field dialog on the stack, runs it and returns the checked name; the button and,
 * when asked for, Enter go through the same save step.
 */
#include "ui/shared/dialogs/list_name_dialog.h"

#include "ui/shared/dialogs/app_dialog.h"
#include "ui/shared/dialogs/dialog_answer.h"
#include "ui/shared/inputs/app_input.h"

#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

std::optional<QString> askListName(QWidget* context, const ListNameAsk& ask) {
    auto* field = new QLineEdit(ask.initial);
    field->setObjectName(QStringLiteral("listName"));
    auto* body = new QWidget;
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    AppInput* input = appInput(field, ask.label, {.hint = ask.hint});
    input->watchName(ask.what);
    layout->addWidget(input);
    AppDialog dialog(context, ask.icon, ask.title, ask.subtitle, body, ask.width);
    // The captured reference to the dialog holds because answerOf() runs it before this function
    // returns. A refused name comes back as none, so closeWith() is skipped.
    const auto save = [&dialog, input] {
        if (const std::optional<QString> name = input->checkedName())
            dialog.closeWith(*name);
    };
    dialog.setAction(QStringLiteral("Guardar"), QStringLiteral("save"), save);
    if (ask.enterSaves)
        QObject::connect(field, &QLineEdit::returnPressed, &dialog, save);
    QTimer::singleShot(0, field, [field] { field->setFocus(Qt::OtherFocusReason); });
    return answerOf<QString>(dialog);
}
