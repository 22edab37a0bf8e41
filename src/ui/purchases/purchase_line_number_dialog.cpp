/*
 * Asks for one number of a purchase line. The caller's rule watches the field, and Enter and
 * "Guardar" run the same check before the text goes back as the dialog's answer.
 */
#include "ui/purchases/purchase_line_number_dialog.h"

#include "ui/shared/dialogs/dialog_answer.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/inputs/focus_on_show.h"
#include "ui/shared/layout/box_layouts.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 420;

}  // namespace

PurchaseLineNumberDialog::PurchaseLineNumberDialog(QWidget* context, const Texts& texts)
    : AppDialog(context, QStringLiteral("edit"), texts.title, texts.subtitle, new QWidget, kWidth),
      field_(new QLineEdit(texts.initial)) {
    auto* layout = columnLayout(body(), 0);
    field_->setObjectName(QStringLiteral("purchaseLineNumber"));
    field_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    AppInput* input = appInput(field_, texts.label, {.prefix = texts.prefix});
    input->watch(texts.rule);
    layout->addWidget(input);
    // Shared by the Enter key and the button, so neither can close the dialog around the check. It
    // hands back the raw text rather than the checked number, so the caller has to read the number
    // out of it again.
    const auto save = [this, input] {
        if (input->checkedNumber())
            closeWith(field_->text());
    };
    connect(field_, &QLineEdit::returnPressed, this, save);
    setAction(QStringLiteral("Guardar"), QStringLiteral("save"), save);
    focusSelectedOnShow(field_);
}

std::optional<QString> PurchaseLineNumberDialog::ask(QWidget* context, const Texts& texts) {
    PurchaseLineNumberDialog dialog(context, texts);
    return answerOf<QString>(dialog);
}
