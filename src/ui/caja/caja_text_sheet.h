#pragma once

#include <QString>

class QWidget;

// Shows a text read-only in a monospaced tinted box and returns once closed.
void showTextSheet(QWidget* context, const QString& text);
