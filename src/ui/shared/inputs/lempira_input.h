#pragma once

#include "ui/shared/inputs/app_input.h"

#include <QString>

class QLineEdit;

// `appMoneyInput` for an amount in lempiras: "L " before the figure and
// `helper`, when given, under the field.
AppInput* lempiraInput(QLineEdit* field, const QString& label, const QString& helper = {});
