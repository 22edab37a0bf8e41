#pragma once

#include "ui/shared/theme/app_ink.h"

#include <QPushButton>

#include <functional>

// A secondary action: a bordered button on no fill, with an optional icon.
QPushButton* appOutlinedButton(const QString& label, const std::function<void()>& onClick,
                               const QString& icon = {}, QWidget* parent = nullptr);
// The same with its label, icon and border in a colour ("Registrar gasto" in red).
QPushButton* appOutlinedButton(const QString& label, const std::function<void()>& onClick,
                               const QString& icon, AppInk ink, QWidget* parent = nullptr);
