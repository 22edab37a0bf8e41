/*
 * Hands the field to appMoneyInput with the currency prefix filled in.
 */
#include "ui/shared/inputs/lempira_input.h"

AppInput* lempiraInput(QLineEdit* field, const QString& label, const QString& helper) {
    return appMoneyInput(field, label, {.helper = helper, .prefix = QStringLiteral("L ")});
}
