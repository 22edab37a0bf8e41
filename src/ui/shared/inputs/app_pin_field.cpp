/*
 * Sets up a line edit so that it takes nothing but the digits 0 to 9, typed or pasted, and masks
 * them.
 */
#include "ui/shared/inputs/app_pin_field.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>

AppPinField::AppPinField(QWidget* parent) : QLineEdit(parent) {
    setEchoMode(QLineEdit::Password);
    setMaxLength(kMaxDigits);
    // The pattern also accepts an empty or short text, so a minimum length is for the caller to
    // check.
    setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(kMaxDigits)), this));
    setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    // U+2022 BULLET in place of the style's own mask character.
    setStyleSheet(QStringLiteral("lineedit-password-character: 8226;"));
}
