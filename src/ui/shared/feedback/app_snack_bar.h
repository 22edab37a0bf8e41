#pragma once

#include <QString>

class QWidget;

// A short dark message bar at the bottom centre of the window of `context`,
// gone after `durationMs`.
class AppSnackBar {
public:
    static void show(QWidget* context, const QString& message, int durationMs);
};
