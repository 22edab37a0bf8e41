#pragma once

#include <QColor>
#include <QPalette>
#include <QString>

// The colour roles of the theme, in their light or dark values.
struct AppColors {
    QColor accent;
    QColor background;
    QColor surface;
    QColor text;
    QColor line;
    QColor muted;
    QColor error;
    QColor snackBar;
    QColor shadow;
};

// What the root applies to the whole program: palette plus style sheet.
struct AppThemeData {
    QPalette palette;
    QString styleSheet;
};

class AppTheme {
public:
    static const AppColors& light();
    static const AppColors& dark();
    // The colours of the theme now on (after `kDarkMode`).
    static const AppColors& colors();
};

// The application theme in the brightness `kDarkMode` gives.
AppThemeData buildAppTheme();
