/*
 * Shows and changes the settings that let this computer serve the other registers. The settings
 * themselves live in LanSettings; the card keeps just the last addresses, the network profile and
 * a flag for a running fetch. rebuild() draws the whole body anew from those, so a change becomes
 * visible once it has run. refetch() renews the addresses and the profile, the latter in the
 * background. The actions change LanSettings first, then save it and sync the server inside
 * guarded(), and then redraw.
 */
#include "ui/config/lan_card.h"

#include "net/lan_server.h"
#include "net/lan_settings.h"
#include "net/remote_access.h"
#include "session/company_session.h"
#include "ui/config/settings_controls.h"
#include "ui/lan/remote_access_card.h"
#include "ui/shared/actions/background_task.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/buttons/app_row_action.h"
#include "ui/shared/buttons/app_text_button.h"
#include "ui/shared/dialogs/confirm_dialogs.h"
#include "ui/shared/feedback/app_toast.h"
#include "ui/shared/layout/app_notice_box.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/layout/clear_layout.h"
#include "ui/shared/text/app_icon_label.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/text/app_pill.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

AppLabel* small(const QString& text) {
    return everyLineLabel(text, {12.5, 400, AppColorRole::muted});
}

}  // namespace

// The first rebuild() gives the card its content without waiting for the network profile. Until
// that answer arrives perfil_ is `desconocido`, so no public-network warning appears; the callback
// of refetch() then draws the body again.
LanCard::LanCard(const SettingsDraft& d)
    : SettingsCard(d, QStringLiteral("lan"), QStringLiteral("Varias cajas en la misma tienda"),
                   QStringLiteral("Una computadora guarda la información y las demás se conectan "
                                  "a ella. Todas ven el mismo inventario, al instante.")) {
    rebuild();
    refetch();
}

// Redraws from the addresses and profile of the last fetch; it doesn't ask the system for them
// again.
void LanCard::fill() {
    rebuild();
}

// The addresses are read at once on the calling thread, the profile in a background task. busy()
// stays true until the callback has the profile, stores it and rebuilds. New addresses also reach
// the screen just through a rebuild.
void LanCard::refetch() {
    addresses_ = LanSettings::localAddresses();
    fetching_ = true;
    runInBackground<PerfilDeRed>(
        this, [] { return RemoteAccess::perfilDeRed(); },
        [this](PerfilDeRed perfil) {
            fetching_ = false;
            perfil_ = perfil;
            rebuild();
        });
}

// Everything below the title is thrown away and created again, so no pointer to a widget of the
// body may be kept across a call. With the main-computer switch off, the body ends after the
// switch and a hint for secondary registers: no code, address or status is shown.
void LanCard::rebuild() {
    QVBoxLayout* column = body();
    clearLayout(column);
    const bool on = LanSettings::principal();
    column->addWidget(new SettingsSwitchTile(
        QStringLiteral("dns"), QStringLiteral("Esta es la computadora principal"),
        QStringLiteral("Prendelo sólo en la que se queda encendida mientras la tienda está "
                       "abierta. Si se apaga, las otras cajas no pueden vender."),
        on, [this](bool value) { setMainComputer(value); }));
    if (!on) {
        column->addWidget(settingsHintLine(
            QStringLiteral("info_outline"),
            QStringLiteral("Si esta computadora es una caja más, no prendas nada acá: andá a la "
                           "pantalla de inicio de sesión, tocá \"Administrar negocios\" y elegí "
                           "\"Conectar a otra computadora\".")));
        return;
    }
    column->addWidget(status());
    // Just a profile known to be public brings the warning; `desconocido` shows nothing, so a
    // pending fetch raises no false alarm.
    if (perfil_ == PerfilDeRed::publica)
        column->addWidget(avisoRedPublica());
    column->addWidget(new AppLabel(QStringLiteral("Código de conexión"), {14, 700}));
    column->addWidget(small(QStringLiteral(
        "Dictáselo a quien configure la otra caja. Sin este código nadie se conecta.")));
    column->addWidget(codeBox());
    column->addWidget(new AppLabel(QStringLiteral("Dirección de esta computadora"), {14, 700}));
    column->addWidget(small(QStringLiteral(
        "Normalmente las otras cajas la encuentran solas. Si no, escribila a mano allá.")));
    // Each local address gets its own row with the same port after it, in the form "address :
    // port". With no addresses the heading stands without rows.
    const QString port = QString::number(LanSettings::port());
    for (const QString& address : std::as_const(addresses_))
        column->addWidget(settingsAboutRow(QStringLiteral("Dirección"),
                                           address + QStringLiteral(" : ") + port, true));
    auto* remote = new RemoteAccessCard;
    // The remote card is new after each rebuild and knows nothing of the current width, so it's
    // told here; later changes of width reach it through setNarrow().
    remote->setNarrow(isNarrow());
    remote->setDecoration({AppColorRole::accent, std::nullopt, 12, 0.05});
    column->addWidget(remote);
    column->addWidget(settingsHintLine(
        QStringLiteral("shield"),
        QStringLiteral("Nunca abras este puerto directo a internet ni lo redirijas en el router: "
                       "cualquiera con el código podría entrar a la información del negocio. Para "
                       "otra sucursal, usá la VPN como dice acá arriba.")));
}

// The server is asked for its state while the row is being built and the row doesn't follow it
// afterwards. Code that starts or stops the server must therefore rebuild the card to keep the
// pill true.
QWidget* LanCard::status() {
    auto* row = new QWidget;
    auto* line = rowLayout(row, 10);
    const bool running = LanServer::instance().isRunning();
    line->addWidget(
        new AppPill(running ? QStringLiteral("Atendiendo") : QStringLiteral("Detenido"),
                    running ? AppInk(AppColorRole::success) : AppInk(AppColorRole::danger)));
    auto* text = everyLineLabel(
        running ? QStringLiteral("Las otras cajas ya pueden conectarse.")
                : QStringLiteral("No se pudo abrir el puerto. Puede estar ocupado o bloqueado por "
                                 "el antivirus."),
        {13, 400});
    line->addWidget(text, 1);
    return row;
}

// Puts the notice and its button in one holder, so that rebuild() adds them as a single widget.
// The button leads to openNetworkSettings(), whose callback rebuilds the card and drops the
// warning if the profile read there is no longer public.
QWidget* LanCard::avisoRedPublica() {
    auto* box = new AppNoticeBox(
        QStringLiteral("wifi_lock"), QStringLiteral("Esta red está marcada como pública"),
        QStringLiteral("Windows bloquea las conexiones que entran en una red pública, así que las "
                       "otras cajas no van a poder conectarse aunque acá diga \"Atendiendo\". "
                       "Cambiá esta red a privada: Configuración de Windows → Red e Internet → la "
                       "red conectada → Perfil de red → Privada.\nNo hace falta apagar el "
                       "antivirus ni el cortafuegos."),
        AppColorRole::warning);
    box->setObjectName(QStringLiteral("PublicNetwork"));
    auto* holder = new QWidget;
    auto* column = columnLayout(holder, 6);
    column->addWidget(box);
    QPushButton* open =
        appTextButton(QStringLiteral("Abrir la configuración de red"), QStringLiteral("settings"));
    connect(open, &QPushButton::clicked, this, [this] { openNetworkSettings(); });
    column->addWidget(open, 0, Qt::AlignLeft);
    return holder;
}

// The label takes the token as it is at build time, so a renewed code needs a rebuild() to show.
// The two actions beside it work on LanSettings, not on the label's text.
QWidget* LanCard::codeBox() {
    auto* row = new QWidget;
    auto* line = rowLayout(row, 8);
    auto* box = new AppBox(nullptr, {QColor(0x1f, 0x29, 0x37), std::nullopt, 12, 1.0});
    auto* inside = new QVBoxLayout(box);
    // The code stands centred; the box keeps little room at its sides so the
    // row fits a phone.
    inside->setContentsMargins(8, 14, 8, 14);
    auto* code = new AppLabel(LanSettings::token(), {26, 800, QColor(Qt::white)});
    code->setObjectName(QStringLiteral("PairingCode"));
    code->setFont(appMonospace(26, true));
    code->setAlignment(Qt::AlignCenter);
    code->setTextInteractionFlags(Qt::TextSelectableByMouse);
    inside->addWidget(code);
    line->addWidget(box, 1);
    line->addWidget(new AppRowAction(QStringLiteral("content_copy"), QStringLiteral("Copiar"),
                                     AppColorRole::accent, [this] { copyToken(); }));
    line->addWidget(new AppRowAction(QStringLiteral("autorenew"),
                                     QStringLiteral("Generar uno nuevo"), AppColorRole::accent,
                                     [this] { renewToken(); }));
    return row;
}

// The remote card is looked up among the children instead of being held in a member, because each
// rebuild replaces it and it isn't created while this PC is not the main computer. In that case
// there may be nothing to pass the width to.
void LanCard::setNarrow(bool narrow) {
    SettingsCard::setNarrow(narrow);
    if (auto* remote = findChild<RemoteAccessCard*>())
        remote->setNarrow(narrow);
}

// The first rebuild shows the new switch position straight away, but runs before the server is
// synced, so its status can still be the earlier one. The last rebuild, after syncServer() and
// refetch(), shows the resulting server state and the fresh addresses. The profile follows later,
// with its own rebuild.
void LanCard::setMainComputer(bool on) {
    LanSettings::setPrincipal(on);
    rebuild();
    // The setting is saved before the server is synced, so a save that throws leaves the server
    // untouched.
    guarded(this, [] {
        LanSettings::save();
        CompanySession::syncServer();
    });
    refetch();
    rebuild();
}

void LanCard::renewToken() {
    const std::optional<bool> sure = confirmActionDialog(
        this,
        QStringLiteral("Las cajas que ya están conectadas van a dejar de funcionar hasta que les "
                       "pongas el código nuevo. ¿Seguir?"),
        QStringLiteral("Generar uno nuevo"), true);
    // A dialog that gives no answer counts as a refusal, and the present code stays.
    if (!sure.value_or(false))
        return;
    // The new token has to be in LanSettings before save() can store it, so the old one is kept
    // aside. If saving or syncing fails, it's put back in memory; the code on screen needs no
    // redraw, since it was never replaced.
    const QString previous = LanSettings::token();
    LanSettings::setToken(LanSettings::newToken());
    const bool renewed = guarded(this, [] {
        LanSettings::save();
        CompanySession::syncServer();
    });
    if (!renewed) {
        LanSettings::setToken(previous);
        return;
    }
    rebuild();
    AppToast::success(this, QStringLiteral("Código nuevo generado"));
}

void LanCard::copyToken() {
    QGuiApplication::clipboard()->setText(LanSettings::token());
    AppToast::success(this, QStringLiteral("Código copiado"));
}

// Opens the system's network page and then reads the profile, both in one background task and in
// that order, so the window isn't held up by either. Unlike refetch(), it leaves the addresses as
// they were.
void LanCard::openNetworkSettings() {
    fetching_ = true;
    runInBackground<PerfilDeRed>(
        this,
        [] {
            RemoteAccess::abrirRedes();
            return RemoteAccess::perfilDeRed();
        },
        [this](PerfilDeRed perfil) {
            fetching_ = false;
            perfil_ = perfil;
            rebuild();
        });
}
