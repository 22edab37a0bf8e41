#pragma once

#include <QColor>
#include <QPalette>
#include <QString>

#include <functional>

class QObject;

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
    QColor softSurface;  // placeholder circles, option tiles, round close buttons
    QColor danger;       // deletions, risky confirmations, falling figures
    QColor success;      // rising figures
    QColor warning;      // warnings, the demo banner
    QColor teal;         // WhatsApp actions, actions that create an entry
    // Text in the colour of a role: darker (light theme) or lighter (dark
    // theme) than the role's fill, so that it reads at 4.5:1 on the surface,
    // the background and the role's own tint.
    QColor accentText;
    QColor dangerText;
    QColor successText;
    QColor warningText;
    QColor tealText;
    QColor navy;  // figures of money outside the drawer and of hours worked
};

// The roles a kit control may name instead of a fixed colour.
enum class AppColorRole { text, muted, accent, danger, success, warning, teal, line, surface };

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
    static QColor color(AppColorRole role);
    // The colour for text (and the icons beside it) drawn in that role.
    static QColor textColor(AppColorRole role);

    // `color` at the given opacity (0..1): the tint of tiles and badges.
    static QColor tint(const QColor& color, double opacity);
    // `#rrggbb`, or `rgba(...)` when the colour is not opaque, for style sheets.
    static QString css(const QColor& color);

    // Runs `apply` now and again after every change of the theme, for as long
    // as `context` lives. Controls that style themselves use it.
    static void follow(QObject* context, const std::function<void()>& apply);
};

// The application theme in the brightness `kDarkMode` gives.
AppThemeData buildAppTheme();
