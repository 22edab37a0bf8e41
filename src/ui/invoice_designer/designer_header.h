#pragma once

#include <QString>

#include <functional>

class QHBoxLayout;

// The top of a designer pushed over the settings: "Volver" beside the page's
// icon, title and explanation.
QHBoxLayout* designerHeader(const QString& icon, const QString& title, const QString& subtitle,
                            std::function<void()> onBack);
