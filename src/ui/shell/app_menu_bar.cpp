/*
 * Builds the three menus and the version label once, in the constructor, and keeps the actions as
 * members. Whatever depends on the theme or on full screen, meaning icons, two of the texts and
 * the style sheet, is set in applyLook(), which runs during construction and again after each
 * change of either state. Signing out and the two report entries are put off to the event loop, so
 * that their work starts after the menu has closed.
 */
#include "ui/shell/app_menu_bar.h"

#include "core/app_version.h"
#include "core/module_notifiers.h"
#include "core/theme_controller.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/dialogs/app_dialogs.h"
#include "ui/shared/dialogs/confirm_dialogs.h"
#include "ui/shared/feedback/app_snack_bar.h"
#include "ui/shared/theme/app_icon.h"
#include "ui/shared/theme/app_theme.h"
#include "ui/shell/window_control.h"
#include "ui/support/open_support_report.h"

#include <QLabel>
#include <QMenu>
#include <QTimer>

namespace {
constexpr int kRefreshNoticeMs = 1200;
constexpr int kIconSize = 18;

// The key is drawn at the entry's right end without becoming a shortcut.
QString withKey(const QString& text, const QString& key) {
    return text + QLatin1Char('\t') + key;
}
}  // namespace

AppMenuBar::AppMenuBar(std::function<void()> onLogout, QWidget* parent)
    : QMenuBar(parent), onLogout_(std::move(onLogout)) {
    // Keeps the bar inside the window on platforms such as macOS, which would otherwise move it to
    // the system's menu bar, away from this style sheet and the version label.
    setNativeMenuBar(false);
    setFixedHeight(kHeight);

    QMenu* archivo = addMenu(QStringLiteral("Archivo"));
    refrescar_ = archivo->addAction(withKey(QStringLiteral("Refrescar"), QStringLiteral("F5")),
                                    this, &AppMenuBar::refrescar);
    logout_ = archivo->addAction(QStringLiteral("Cambiar de empresa o usuario"), this, [this] {
        // After the menu has closed: signing out removes this bar.
        QTimer::singleShot(0, this, [this] { guarded(this, onLogout_); });
    });
    archivo->addSeparator();
    salir_ = archivo->addAction(QStringLiteral("Salir"), this, &AppMenuBar::salir);

    QMenu* ver = addMenu(QStringLiteral("Ver"));
    // Created without text: the wording depends on the current state, and applyLook() fills it in
    // before the constructor ends.
    fullScreen_ = ver->addAction(QString(), [] { WindowControl::toggleFullScreen(); });
    minimize_ = ver->addAction(QStringLiteral("Minimizar"), [] { WindowControl::minimize(); });
    ver->addSeparator();
    // Also left without text for applyLook(), which names the theme the entry switches to.
    theme_ = ver->addAction(
        QString(), this, [this] { guarded(this, [] { ThemeController::instance().toggle(); }); });

    QMenu* ayuda = addMenu(QStringLiteral("Ayuda"));
    report_ = ayuda->addAction(QStringLiteral("Reportar un problema"), this, [this] {
        // After the menu has closed, so the picture shows the screen alone.
        QTimer::singleShot(0, this, [this] {
            guarded(this, [this] { openSupportReport(this, kActiveModule().value()); });
        });
    });
    // Put off like the report above. The active module is read when the call runs, so it is the
    // one on screen then and not the one at the time the menu was built.
    idea_ = ayuda->addAction(QStringLiteral("Mandar una sugerencia"), this, [this] {
        QTimer::singleShot(0, this, [this] {
            guarded(this, [this] {
                openSupportReport(this, kActiveModule().value(), ReportKind::suggestion);
            });
        });
    });
    ayuda->addSeparator();
    about_ = ayuda->addAction(QStringLiteral("Acerca de Tavrin"), this, &AppMenuBar::acercaDe);

    // Needs no parent here, since setCornerWidget() makes the label a child of the bar.
    auto* version = new QLabel(QStringLiteral("Tavrin ") + AppVersion::text());
    // The style sheet in applyLook() finds the label by this name; changing one without the other
    // loses its colour, size and padding.
    version->setObjectName(QStringLiteral("menuBarVersion"));
    version->setFixedHeight(kHeight);
    version->setAlignment(Qt::AlignVCenter | Qt::AlignRight);
    setCornerWidget(version, Qt::TopRightCorner);

    // Full screen can also change without this menu, for instance by key, so the entry follows the
    // notifier and not its own click.
    connect(&WindowControl::fullScreen(), &NotifierBase::changed, this, &AppMenuBar::applyLook);
    // Must stay after the creation of all the actions: follow() runs applyLook() at once, and that
    // uses each action pointer, none of which has a value before its addAction() call.
    AppTheme::follow(this, [this] { applyLook(); });
}

QString AppMenuBar::aboutText() {
    // The empty string in third place becomes a blank line once the parts are joined.
    // TAVRIN_MAKER_EMAIL has to be defined as a string literal, because QStringLiteral accepts
    // nothing else.
    return QStringList{
        QStringLiteral("Versión %1 (%2)").arg(AppVersion::text()).arg(AppVersion::build()),
        QStringLiteral("Compilado el ") + AppVersion::buildDate(), QString(),
        QStringLiteral("Punto de venta y facturación SAR que funciona sin internet."),
        QStringLiteral("Olvantec · ") + QStringLiteral(TAVRIN_MAKER_EMAIL)}
        .join(QLatin1Char('\n'));
}

void AppMenuBar::refrescar() {
    refreshActiveModule();
    AppSnackBar::show(this, QStringLiteral("Datos actualizados"), kRefreshNoticeMs);
}

void AppMenuBar::salir() {
    const std::optional<bool> confirmed = confirmActionDialog(
        this,
        QStringLiteral("Se va a cerrar el programa. Las ventas ya cobradas están guardadas; si hay "
                       "una cuenta a medio armar en el POS, se pierde."),
        QStringLiteral("Cerrar"), true, QStringLiteral("¿Cerrar Tavrin?"));
    // The dialog may return no answer at all; that counts as a refusal, so the program closes only
    // on an explicit yes.
    if (confirmed.value_or(false))
        WindowControl::close();
}

void AppMenuBar::acercaDe() {
    infoDialog(this, aboutText(), QStringLiteral("Tavrin Rovizev"));
}

void AppMenuBar::applyLook() {
    const AppColors& colors = AppTheme::colors();
    // The colour is passed in when an icon is made, so a change of theme requires new icons for
    // all the entries.
    const auto icon = [&colors](const QString& name) {
        return AppIcon::icon(name, colors.text, kIconSize);
    };
    refrescar_->setIcon(icon(QStringLiteral("refresh")));
    logout_->setIcon(icon(QStringLiteral("swap_horiz")));
    salir_->setIcon(icon(QStringLiteral("power_settings_new")));
    // Text and icon tell what a click will do, not the present state: in full screen the entry
    // offers to leave it.
    const bool full = WindowControl::fullScreen().value();
    fullScreen_->setText(withKey(
        full ? QStringLiteral("Salir de pantalla completa") : QStringLiteral("Pantalla completa"),
        QStringLiteral("F11")));
    fullScreen_->setIcon(
        icon(full ? QStringLiteral("fullscreen_exit") : QStringLiteral("fullscreen")));
    minimize_->setIcon(icon(QStringLiteral("minimize")));
    // Here too the entry names the opposite: with the dark theme on it reads "Tema claro" and
    // shows the light icon.
    const bool dark = kDarkMode();
    theme_->setText(dark ? QStringLiteral("Tema claro") : QStringLiteral("Tema oscuro"));
    theme_->setIcon(icon(dark ? QStringLiteral("light_mode") : QStringLiteral("dark_mode")));
    about_->setIcon(icon(QStringLiteral("info_outline")));
    report_->setIcon(icon(QStringLiteral("bug_report")));
    idea_->setIcon(icon(QStringLiteral("lightbulb")));
    // The five colours fill %1 to %5 in order: surface, line, text, accent at a tenth of full
    // opacity, and muted. %2 serves twice, for the bar's lower border and for the separators. The
    // sheet is set on the bar, yet its QMenu rules reach the menus as well, because addMenu()
    // makes them children of the bar.
    setStyleSheet(
        QStringLiteral(
            "QMenuBar { background: %1; border-bottom: 1px solid %2; padding: 0 6px; }"
            "QMenuBar::item { background: transparent; padding: 6px 12px; border-radius: 8px; "
            "color: %3; font-size: 13px; }"
            "QMenuBar::item:selected { background: %4; }"
            "QMenu { padding: 6px; border-radius: 10px; }"
            "QMenu::item { padding: 8px 28px 8px 12px; border-radius: 8px; font-size: 13px; }"
            "QMenu::separator { height: 1px; background: %2; margin: 4px 8px; }"
            "QLabel#menuBarVersion { color: %5; font-size: 12px; padding-right: 12px; }")
            .arg(AppTheme::css(colors.surface), AppTheme::css(colors.line),
                 AppTheme::css(colors.text), AppTheme::css(AppTheme::tint(colors.accent, 0.1)),
                 AppTheme::css(colors.muted)));
}
