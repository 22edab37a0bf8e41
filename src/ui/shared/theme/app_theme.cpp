/*
 * Holds the light and dark colour tables and derives from the current one the colours of roles, a
 * palette and a style sheet. The table is chosen on each lookup, so a caller that keeps a colour
 * or a built sheet holds the theme of that moment. Code that bakes colours in registers through
 * follow, which runs its callback at once and again when the dark mode notifier changes.
 */
#include "ui/shared/theme/app_theme.h"

#include "core/theme_controller.h"

#include <QObject>

namespace {

QString css(const QColor& color) {
    return AppTheme::css(color);
}

QString cssWithAlpha(const QColor& color, double alpha) {
    return AppTheme::css(AppTheme::tint(color, alpha));
}

// Builds the palette from the same table as the style sheet, so widgets that paint from palette
// roles match those styled by rules.
QPalette paletteFor(const AppColors& c) {
    QPalette p;
    p.setColor(QPalette::Window, c.background);
    p.setColor(QPalette::WindowText, c.text);
    p.setColor(QPalette::Base, c.surface);
    p.setColor(QPalette::AlternateBase, c.background);
    p.setColor(QPalette::Text, c.text);
    p.setColor(QPalette::Button, c.surface);
    p.setColor(QPalette::ButtonText, c.text);
    p.setColor(QPalette::Highlight, c.accent);
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::PlaceholderText, c.muted);
    p.setColor(QPalette::ToolTipBase, c.snackBar);
    p.setColor(QPalette::ToolTipText, Qt::white);
    p.setColor(QPalette::Link, c.accentText);
    p.setColor(QPalette::Mid, c.line);
    // These three must come after the calls above: setting a role without a group writes it for
    // all groups, which would overwrite the disabled colour.
    p.setColor(QPalette::Disabled, QPalette::Text, c.muted);
    p.setColor(QPalette::Disabled, QPalette::WindowText, c.muted);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, c.muted);
    return p;
}

// Widgets opt into a look through the dynamic properties `variant` (buttons)
// and `card` / `chip` (frames and check buttons).
QString styleSheetFor(const AppColors& c) {
    // The names with a percent sign are plain placeholders, replaced one after another in the
    // order below. No name may begin with another that is replaced earlier: a new %lineSoft would
    // have its start taken by %line and leave broken CSS. Among rules of equal weight the later
    // one wins, which is why QDialog ends up with the surface colour and not the background. Qt
    // matches property selectors when it polishes a widget, so changing `variant` or `error` on a
    // visible one needs a repolish to show.
    return QStringLiteral(R"(
QWidget { color: %text; font-size: 14px; }
QMainWindow, QDialog { background: %background; }
QDialog { background: %surface; }
QFrame[card="true"] { background: %surface; border: 1px solid %line; border-radius: 18px; }
QFrame[divider="true"] { background: %line; max-height: 1px; min-height: 1px; border: none; }
QLineEdit, QPlainTextEdit, QTextEdit, QSpinBox, QDoubleSpinBox, QComboBox, QDateEdit, QTimeEdit {
  background: %surface; border: 1px solid %line; border-radius: 12px; padding: 14px;
  selection-background-color: %accent; }
QLineEdit:focus, QPlainTextEdit:focus, QTextEdit:focus, QSpinBox:focus, QDoubleSpinBox:focus,
QComboBox:focus, QDateEdit:focus, QTimeEdit:focus { border: 2px solid %accent; }
QLineEdit[error="true"], QPlainTextEdit[error="true"] { border: 1px solid %error; }
QLineEdit[error="true"]:focus, QPlainTextEdit[error="true"]:focus { border: 2px solid %error; }
QPushButton { background: %accent; color: white; font-size: 14px; font-weight: 700;
  padding: 14px 18px; border: none; border-radius: 14px; }
QPushButton:disabled { background: %line; color: %muted; }
QPushButton[variant="outlined"] { background: transparent; color: %text; font-weight: 700;
  padding: 14px 16px; border: 1px solid %line; border-radius: 14px; }
QPushButton[variant="text"] { background: transparent; color: %link; font-weight: 700;
  padding: 8px 12px; border: none; }
QPushButton[variant="text"]:hover, QPushButton[variant="mutedText"]:hover { background: %hover; }
QPushButton[variant="mutedText"] { background: transparent; color: %muted; font-weight: 700;
  padding: 10px 16px; border: none; border-radius: 12px; }
QPushButton[variant="outlined"]:hover { background: %hover; }
QPushButton[variant="outlined"]:disabled { background: transparent; color: %muted; }
QLineEdit[appInput="true"], QComboBox[appInput="true"] { border-radius: 11px; padding: 8px 12px; }
QComboBox[appInput="true"]::drop-down { border: none; width: 30px; }
QComboBox { combobox-popup: 0; }
QComboBox QAbstractItemView { background: %surface; color: %text; border: 1px solid %line;
  padding: 4px; outline: none; selection-background-color: %hover; selection-color: %text; }
QComboBox QAbstractItemView::item { min-height: 34px; padding: 0px 8px; border-radius: 8px; }
QLineEdit[appSearch="true"] { border-radius: 12px; padding: 0px 12px 0px 4px; }
QScrollBar:vertical { background: transparent; width: 10px; margin: 2px; }
QScrollBar:horizontal { background: transparent; height: 10px; margin: 2px; }
QScrollBar::handle { background: %line; border-radius: 3px; min-height: 28px; min-width: 28px; }
QScrollBar::handle:hover { background: %muted; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }
QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }
QCheckBox { spacing: 8px; }
QCheckBox::indicator { width: 20px; height: 20px; border: 2px solid %muted; border-radius: 6px;
  background: %surface; }
QCheckBox::indicator:checked { background: %accent; border-color: %accent; image: url(:/kit/check.svg); }
QPushButton[chip="true"], QToolButton[chip="true"] { background: %surface; color: %text;
  border: 1px solid %line; border-radius: 10px; font-weight: 600; padding: 6px 12px; }
QPushButton[chip="true"]:checked, QToolButton[chip="true"]:checked { background: %accent;
  color: white; border-color: %accent; }
QMenu { background: %surface; border: 1px solid %line; }
QMenu::item:selected { background: %accent; color: white; }
QToolTip { background: %snack; color: white; border: none; border-radius: 12px; padding: 8px;
  font-weight: 600; }
QScrollArea { background: transparent; border: none; }
QHeaderView::section { background: %surface; color: %muted; border: none;
  border-bottom: 1px solid %line; padding: 8px; font-weight: 700; }
QTableView, QListView, QTreeView { background: %surface; border: 1px solid %line;
  border-radius: 12px; gridline-color: %line; }
)")
        .replace(QStringLiteral("%background"), css(c.background))
        .replace(QStringLiteral("%surface"), css(c.surface))
        .replace(QStringLiteral("%text"), css(c.text))
        .replace(QStringLiteral("%line"), css(c.line))
        .replace(QStringLiteral("%muted"), css(c.muted))
        .replace(QStringLiteral("%error"), css(c.error))
        .replace(QStringLiteral("%accent"), css(c.accent))
        .replace(QStringLiteral("%link"), css(c.accentText))
        .replace(QStringLiteral("%snack"), cssWithAlpha(c.snackBar, 0.96))
        .replace(QStringLiteral("%hover"), cssWithAlpha(c.accent, 0.08));
}

}  // namespace

const AppColors& AppTheme::light() {
    // The values are matched to the fields of AppColors by position. A field inserted in the
    // middle needs its value at the same place here and in dark(), or the colours after it shift
    // by one. A fourth argument is alpha out of 255, so 15 is about 6 % opaque. The static is
    // built once, which keeps the returned reference valid between calls.
    static const AppColors colors{
        QColor(0x25, 0x63, 0xEB), QColor(0xEE, 0xF1, 0xFC), QColor(Qt::white),
        QColor(0x0F, 0x17, 0x2A), QColor(0xE6, 0xEC, 0xF4), QColor(0x5B, 0x6B, 0x80),
        QColor(0xF4, 0x3F, 0x5E), QColor(0x0B, 0x1D, 0x3A), QColor(0x0B, 0x1D, 0x3A, 15),
        QColor(0xEE, 0xF2, 0xF8), QColor(0xF4, 0x3F, 0x5E), QColor(0x16, 0xA3, 0x4A),
        QColor(0xF5, 0x9E, 0x0B), QColor(0x14, 0xB8, 0xA6),
        QColor(0x1D, 0x4E, 0xD8), QColor(0xBE, 0x12, 0x3C), QColor(0x16, 0x65, 0x34),
        QColor(0x92, 0x40, 0x0E), QColor(0x11, 0x5E, 0x59), QColor(0x2F, 0x4B, 0x8C)};
    return colors;
}

const AppColors& AppTheme::dark() {
    // Same order as light(). Eight of the twenty entries equal their light counterparts, such as
    // the first, so changing one of those for both themes means editing both tables. The last six
    // are lighter here than in light().
    static const AppColors colors{
        QColor(0x25, 0x63, 0xEB), QColor(0x0E, 0x16, 0x21), QColor(0x16, 0x22, 0x2F),
        QColor(0xE8, 0xEE, 0xF6), QColor(0x28, 0x35, 0x3F), QColor(0x93, 0xA4, 0xB8),
        QColor(0xF4, 0x3F, 0x5E), QColor(0x0B, 0x1D, 0x3A), QColor(0x0B, 0x1D, 0x3A, 15),
        QColor(0x1B, 0x28, 0x38), QColor(0xF4, 0x3F, 0x5E), QColor(0x16, 0xA3, 0x4A),
        QColor(0xF5, 0x9E, 0x0B), QColor(0x14, 0xB8, 0xA6),
        QColor(0x60, 0xA5, 0xFA), QColor(0xFB, 0x71, 0x85), QColor(0x4A, 0xDE, 0x80),
        QColor(0xFB, 0xBF, 0x24), QColor(0x2D, 0xD4, 0xBF), QColor(0x93, 0xAE, 0xF0)};
    return colors;
}

const AppColors& AppTheme::colors() {
    // The flag is read on each call, so a reference kept across a theme switch still points to the
    // previous table.
    return kDarkMode() ? dark() : light();
}

QColor AppTheme::textColor(AppColorRole role) {
    const AppColors& c = colors();
    switch (role) {
        case AppColorRole::accent:
            return c.accentText;
        case AppColorRole::danger:
            return c.dangerText;
        case AppColorRole::success:
            return c.successText;
        case AppColorRole::warning:
            return c.warningText;
        case AppColorRole::teal:
            return c.tealText;
        // Text, muted, line and surface have no separate text variant and use their plain colour.
        // A role added later also lands here silently until it gets a case.
        default:
            return color(role);
    }
}

QColor AppTheme::color(AppColorRole role) {
    const AppColors& c = colors();
    // There is no default, so compilers that check enum switches can warn when a new role lacks a
    // case. The return after the switch covers values outside the enumerators.
    switch (role) {
        case AppColorRole::text:
            return c.text;
        case AppColorRole::muted:
            return c.muted;
        case AppColorRole::accent:
            return c.accent;
        case AppColorRole::danger:
            return c.danger;
        case AppColorRole::success:
            return c.success;
        case AppColorRole::warning:
            return c.warning;
        case AppColorRole::teal:
            return c.teal;
        case AppColorRole::line:
            return c.line;
        case AppColorRole::surface:
            return c.surface;
    }
    return c.text;
}

QColor AppTheme::tint(const QColor& color, double opacity) {
    QColor tinted = color;
    // The opacity multiplies the alpha the colour already has: a half-transparent colour tinted at
    // 0.5 ends at 0.25, and an opaque one at 0.08 ends at 0.08. It should lie between 0 and 1 to
    // keep the result in range.
    tinted.setAlphaF(static_cast<float>(color.alphaF() * opacity));
    return tinted;
}

QString AppTheme::css(const QColor& color) {
    // The hex form has no alpha, so it serves opaque colours only. For the others, Qt style sheets
    // take the alpha as a whole number up to 255, unlike the 0 to 1 of web CSS: an opaque colour
    // tinted at 0.08 is written with 20.
    if (color.alpha() == 255)
        return color.name(QColor::HexRgb);
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alpha());
}

void AppTheme::follow(QObject* context, const std::function<void()>& apply) {
    // The first call happens before this returns, so whatever the callback reads must be set by
    // then; AppLabel, for one, initialises its style before calling this from its constructor.
    apply();
    // With `context` as receiver, Qt drops the connection when that object is destroyed, so a
    // callback that captures it is not run afterwards. The connection keeps its own copy of the
    // callback. Following twice with the same object connects twice.
    QObject::connect(&ThemeController::instance().darkMode(), &NotifierBase::changed, context,
                     apply);
}

AppThemeData buildAppTheme() {
    // Palette and sheet come from one table and are a snapshot: the colours are written into the
    // sheet as text, so a theme change needs a new build.
    const AppColors& c = AppTheme::colors();
    return {paletteFor(c), styleSheetFor(c)};
}
