/*
 * Controls the second screen that shows the customer the order, and reports whether its server is
 * running. The switch acts at once through setOn(), while port, title and message are edited in
 * the draft and take effect through saved(). Both paths apply the settings to the server first and
 * then call refreshAddresses(), which rebuilds the address list and ends in showState(). The
 * status text follows the server's real port, not the switch, so the two can differ.
 */
#include "ui/config/pantalla_cliente_card.h"

#include "customer_display/customer_display_server.h"
#include "customer_display/customer_display_settings.h"
#include "ui/config/settings_controls.h"
#include "ui/config/settings_links.h"
#include "ui/shared/buttons/app_outlined_button.h"
#include "ui/shared/feedback/app_toast.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/inputs/app_text_area.h"
#include "ui/shared/layout/app_notice_box.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/text/app_label.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QUrl>
#include <QVBoxLayout>

namespace {

constexpr int kPortWidth = 110;

const QString kAddressHelp = QStringLiteral(
    "Abrí esta dirección en el navegador de la pantalla del cliente y dale F11 para pantalla "
    "completa.");

QString localAddress(int port) {
    return QStringLiteral("http://localhost:") + QString::number(port);
}

}  // namespace

PantallaClienteCard::PantallaClienteCard(const SettingsDraft& d)
    : SettingsCard(d, QStringLiteral("connected_tv"), QStringLiteral("Pantalla del cliente"),
                   QStringLiteral("Lo que el cliente ve mientras le cobrás.")),
      switch_(new SettingsSwitchTile(
          QStringLiteral("tv"), QStringLiteral("Mostrar el pedido en otra pantalla"),
          QStringLiteral("El cliente ve entrar cada producto con su precio y el total. Es lo que "
                         "evita la discusión de \"yo no llevaba eso\"."),
          CustomerDisplaySettings::enabled(), [this](bool on) { setOn(on); })),
      details_(new QWidget),
      addresses_(settingsInfoBox(QStringLiteral("language"), kAddressHelp)),
      state_(new AppLabel({}, {13, 600})) {
    body()->addWidget(switch_);
    // The inputs, addresses, button and hint all hang under details_, so showState() can hide them
    // with one call.
    auto* column = columnLayout(details_, 12);
    AppInput* port = field(draft().displayPort, QStringLiteral("Puerto"));
    // Asks input methods for a digit keypad; the hint filters nothing by itself.
    port->field()->setInputMethodHints(Qt::ImhDigitsOnly);
    port->setFixedWidth(kPortWidth);
    auto* firstRow = new QHBoxLayout;
    firstRow->setSpacing(12);
    firstRow->addWidget(port, 0, Qt::AlignTop);
    firstRow->addWidget(field(draft().displayTitulo, QStringLiteral("Título"),
                              {.hint = QStringLiteral("Ej. Gracias por preferirnos")}),
                        1, Qt::AlignTop);
    column->addLayout(firstRow);
    AppTextArea* mensaje =
        textArea(draft().displayMensaje, QStringLiteral("Mensaje mientras no hay pedido"), 2, 2);
    mensaje->field()->setPlaceholderText(
        QStringLiteral("Tu promoción, el horario, lo que quieras que lea"));
    column->addWidget(mensaje);
    column->addWidget(addresses_);
    auto* open = new QHBoxLayout;
    open->setSpacing(14);
    open->addWidget(appOutlinedButton(
        QStringLiteral("Abrirla acá"), [this] { openCustomerDisplay(); },
        QStringLiteral("open_in_new")));
    open->addWidget(state_, 1);
    column->addLayout(open);
    column->addWidget(settingsHint(
        QStringLiteral("La primera vez Windows puede preguntar por el firewall: hay que permitirlo "
                       "en redes privadas para que la vea una tablet. Para un segundo monitor de "
                       "esta misma computadora no hace falta.")));
    body()->addWidget(details_);
    // Runs last because showState() touches the switch, details_, addresses_ and state_. The base
    // constructor could not have reached this override. refreshAddresses() then replaces the "save
    // first" text that an empty list gives.
    fill();
    refreshAddresses();
}

// The first showState() opens or closes the details right away, still with the old server state.
// The setting must be stored before aplicarAjuste(), which takes no argument, and the port is read
// again only after that.
void PantallaClienteCard::setOn(bool on) {
    switch_->setChecked(on);
    showState();
    CustomerDisplaySettings::setEnabled(on);
    CustomerDisplayServer::aplicarAjuste();
    refreshAddresses();
}

// Addresses are rebuilt after the server is applied, since a changed port would leave the old list
// pointing at the wrong place.
void PantallaClienteCard::saved() {
    CustomerDisplayServer::aplicarAjuste();
    refreshAddresses();
}

// Prefers the port the server really listens on and falls back to the stored one. With port() at 0
// and 8090 stored, the list is built for 8090.
void PantallaClienteCard::refreshAddresses() {
    const int running = CustomerDisplayServer::instance().port();
    direcciones_ =
        CustomerDisplayServer::direcciones(running > 0 ? running : CustomerDisplaySettings::port());
    showState();
}

// Asks the server for its port again rather than using the cached list, and stops with a warning
// when nothing is running. The loopback name is enough because the browser opens on this same
// computer.
void PantallaClienteCard::openCustomerDisplay() {
    const int running = CustomerDisplayServer::instance().port();
    if (running <= 0) {
        AppToast::warning(this, QStringLiteral("Prendé la pantalla del cliente y guardá primero."),
                          QStringLiteral("Está apagada"));
        return;
    }
    SettingsLinks::open(QUrl(localAddress(running)));
}

void PantallaClienteCard::fill() {
    switch_->setChecked(CustomerDisplaySettings::enabled());
    showState();
}

// Visibility comes from the switch and the status from the server's port: with the switch on and
// no server running, the details show next to "Apagada".
void PantallaClienteCard::showState() {
    details_->setVisible(switch_->isChecked());
    const QString list = direcciones_.isEmpty() ? QStringLiteral("Guardá para ver la dirección.")
                                                : direcciones_.join(QLatin1Char('\n'));
    // setText() gets the whole text each time, so the help has to be put in front of the list
    // again.
    addresses_->setText(kAddressHelp + QStringLiteral("\n\n") + list);
    const int running = CustomerDisplayServer::instance().port();
    if (running > 0) {
        state_->setText(QStringLiteral("Encendida en el puerto ") + QString::number(running));
        state_->setTextStyle({13, 600, AppColorRole::accent});
    } else {
        state_->setText(QStringLiteral("Apagada"));
        state_->setTextStyle({13, 600, AppColorRole::muted});
    }
}
