#pragma once

#include <QPushButton>

#include <functional>

// A secondary action: a bordered button on no fill, with an optional icon.
QPushButton* appOutlinedButton(const QString& label, const std::function<void()>& onClick,
                               const QString& icon = {}, QWidget* parent = nullptr);
