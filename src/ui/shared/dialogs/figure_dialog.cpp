/*
 * Holds one centred line edit whose raw text is the dialog's answer. Return goes through answer(),
 * which closes only when the input frame gives a number, and askText() turns the closing value
 * back into a string.
 */
#include "ui/shared/dialogs/figure_dialog.h"

#include "core/typed_value.h"
#include "ui/shared/inputs/app_input.h"

#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int kFigurePx = 26;
}  // namespace

FigureDialog::FigureDialog(QWidget* context, const QString& icon, const QString& title,
                           const QString& subtitle, int width, const QString& figure, int spacing)
    : AppDialog(context, icon, title, subtitle, new QWidget, width),
      column_(new QVBoxLayout(body())),
      field_(new QLineEdit(figure)) {
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(spacing);
    field_->setAlignment(Qt::AlignCenter);
    QFont big = field_->font();
    big.setPixelSize(kFigurePx);
    big.setWeight(QFont::Bold);
    field_->setFont(big);
    connect(field_, &QLineEdit::returnPressed, this, [this] { answer(); });
}

void FigureDialog::placeInput(AppInput* frame, const TypedRule& rule) {
    input_ = frame;
    input_->watch(rule);
    column_->addWidget(input_);
}

void FigureDialog::focusFieldOnShow(Qt::FocusReason reason) {
    QTimer::singleShot(0, field_, [field = field_, reason] {
        field->setFocus(reason);
        field->selectAll();
    });
}

void FigureDialog::answer() {
    // input_ is null until placeInput() has run, so a derived dialog must call that before it can
    // be answered. The number only decides whether to close; the text goes out as typed.
    if (input_->checkedNumber())
        closeWith(field_->text());
}

std::optional<QString> FigureDialog::askText() {
    if (const std::optional<QVariant> typed = run())
        return typed->toString();
    return std::nullopt;
}
