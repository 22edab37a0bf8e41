#pragma once

#include "ui/shared/dialogs/app_dialog.h"

#include <optional>

struct TypedRule;
class AppInput;
class QLineEdit;
class QVBoxLayout;

// A dialog around one figure typed large and centred in its field. Return in
// the field answers the text once the field's rule takes it; what the rule
// refuses stays in the field with the reason under it.
class FigureDialog : public AppDialog {
    Q_OBJECT
public:
    QLineEdit* field() const { return field_; }
    AppInput* input() const { return input_; }

protected:
    // The body is a column of parts `spacing` apart; the field starts with `figure`.
    FigureDialog(QWidget* context, const QString& icon, const QString& title,
                 const QString& subtitle, int width, const QString& figure, int spacing);

    // Puts `frame`, built around field(), at the top of the body under `rule`.
    void placeInput(AppInput* frame, const TypedRule& rule);
    QVBoxLayout* column() const { return column_; }
    // Once the dialog shows, the field has the focus with its text selected.
    void focusFieldOnShow(Qt::FocusReason reason = Qt::OtherFocusReason);
    // Closes with the text when the rule takes it.
    void answer();
    // Shows the dialog: the text answered, or none when it was closed.
    std::optional<QString> askText();

private:
    QVBoxLayout* column_;
    QLineEdit* field_;
    AppInput* input_ = nullptr;
};
