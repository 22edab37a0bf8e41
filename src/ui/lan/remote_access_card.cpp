/*
 * Builds a card that lists this PC's VPN addresses with the LAN port and the registers allowed in,
 * and lets the user add or remove one. Its state is the adapters, the authorised addresses and a
 * busy flag; code that changes them calls rebuild, which recreates the whole content. Adding and
 * removing both go through change, which marks the card busy, runs the work on a worker and comes
 * back through whenChanged with either a refusal or nothing.
 */
#include "ui/lan/remote_access_card.h"

#include "net/lan_settings.h"
#include "ui/shared/actions/background_task.h"
#include "ui/shared/buttons/app_row_action.h"
#include "ui/shared/buttons/app_text_button.h"
#include "ui/shared/dialogs/app_dialog.h"
#include "ui/shared/feedback/app_toast.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/layout/app_card_title.h"
#include "ui/shared/layout/app_notice_box.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/layout/clear_layout.h"
#include "ui/shared/text/app_icon_label.h"
#include "ui/shared/text/app_label.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kDialogWidth = 460;

AppLabel* small(const QString& text) {
    return everyLineLabel(text, {12, 400, AppColorRole::muted});
}

}  // namespace

RemoteAccessCard::RemoteAccessCard(QWidget* parent)
    : AppBox(parent), layout_(new QVBoxLayout(this)) {
    layout_->setContentsMargins(16, 14, 16, 16);
    layout_->setSpacing(10);
    autorizadas_ = RemoteAccess::autorizadas();
    // Drawn at once with no adapters, so the none-detected sentence stands until the worker
    // answers and the card is built again.
    rebuild();
    runInBackground<QList<AdaptadorVpn>>(
        this, [] { return RemoteAccess::adaptadores(); },
        [this](const QList<AdaptadorVpn>& found) {
            adaptadores_ = found;
            rebuild();
        });
}

// Empties the layout and fills it again, so widgets made here must not be kept in fields: the next
// call drops them.
void RemoteAccessCard::rebuild() {
    clearLayout(layout_);
    layout_->addWidget(
        new AppCardTitle(QStringLiteral("vpn_lock"), QStringLiteral("Una caja en otra sucursal")));
    layout_->addWidget(small(QStringLiteral(
        "Se conecta por una VPN, que deja las dos computadoras como si estuvieran en la misma red. "
        "Es gratis y se instala una vez. Mirá la guía \"Conectar una caja de otra sucursal\" en "
        "Ayuda.")));
    const QString port = QString::number(LanSettings::port());
    for (const AdaptadorVpn& adaptador : std::as_const(adaptadores_)) {
        auto* row = new QWidget;
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->addWidget(new AppLabel(adaptador.nombre, {13, 600}));
        line->addStretch(1);
        auto* address = new AppLabel(adaptador.direccion + QStringLiteral(" : ") + port, {13, 600});
        address->setFont(appMonospace(13, true));
        address->setTextInteractionFlags(Qt::TextSelectableByMouse);
        line->addWidget(address);
        layout_->addWidget(row);
    }
    layout_->addWidget(small(
        adaptadores_.isEmpty()
            ? QStringLiteral("Todavía no se detecta ninguna VPN instalada en esta computadora.")
            : QStringLiteral("Ésa es la dirección que hay que escribir en la caja de la otra "
                             "sucursal.")));

    layout_->addSpacing(6);
    layout_->addWidget(new AppLabel(QStringLiteral("Cajas remotas autorizadas"), {14, 700}));
    layout_->addWidget(small(RemoteFirewall::system().explicacion()));
    if (autorizadas_.isEmpty())
        layout_->addWidget(new AppLabel(QStringLiteral("Ninguna todavía."), {13, 400}));
    QStringList notes;
    // Collects the firewall notes while the rows are added, so several addresses share one notice
    // instead of each bringing its own; with no notes the box is left out.
    for (const QString& address : std::as_const(autorizadas_)) {
        layout_->addWidget(addressRow(address));
        const QString note = RemoteAccess::notaDelCortafuegos(address);
        if (!note.isEmpty())
            notes.append(note);
    }
    if (!notes.isEmpty()) {
        auto* notice = new AppNoticeBox(QStringLiteral("shield"), QStringLiteral("Cortafuegos"),
                                        notes.join(QStringLiteral("\n\n")), AppColorRole::warning);
        notice->setObjectName(QStringLiteral("FirewallNote"));
        layout_->addWidget(notice);
    }
    QPushButton* add =
        appTextButton(QStringLiteral("Autorizar una caja remota"), QStringLiteral("add"));
    add->setObjectName(QStringLiteral("AuthoriseRemote"));
    // Off while a change runs; the rebuild in whenChanged makes the button anew, enabled.
    add->setEnabled(!busy_);
    connect(add, &QPushButton::clicked, this, [this] { autorizarCajaRemota(); });
    layout_->addWidget(add, 0, Qt::AlignLeft);
}

// Only the side margins differ, and they belong to the layout, so the setting survives a rebuild.
void RemoteAccessCard::setNarrow(bool narrow) {
    const int side = narrow ? 10 : 16;
    layout_->setContentsMargins(side, 14, side, 16);
}

QWidget* RemoteAccessCard::addressRow(const QString& address) {
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("remote:") + address);
    auto* line = rowLayout(row, 8);
    line->addWidget(new AppIconLabel(QStringLiteral("check_circle"), AppColorRole::success, 18));
    auto* text = new AppLabel(address, {13, 600});
    text->setFont(appMonospace(13, true));
    line->addWidget(text, 1);
    // The address is captured by value: the row outlives this call, and autorizadas_, where the
    // reference points, is replaced after a change.
    auto* remove =
        new AppRowAction(QStringLiteral("delete_outline"), QStringLiteral("Quitarle el permiso"),
                         AppColorRole::danger, [this, address] { quitar(address); });
    remove->setEnabled(!busy_);
    line->addWidget(remove);
    return row;
}

// Only collects the text; judging what was typed is left to RemoteAccess::autorizar, whose refusal
// comes back as a toast.
void RemoteAccessCard::autorizarCajaRemota() {
    auto* field = new QLineEdit;
    field->setObjectName(QStringLiteral("RemoteAddress"));
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(appInput(field, QStringLiteral("Dirección de la caja"),
                               {.hint = QStringLiteral("26.14.90.3")}));
    column->addWidget(small(RemoteFirewall::system().avisoAlAutorizar()));
    AppDialog dialog(this, QStringLiteral("vpn_lock"), QStringLiteral("Autorizar una caja remota"),
                     QStringLiteral("Escribí la dirección que tiene esa caja dentro de la VPN. Se "
                                    "la pedís a quien esté allá: le sale en su programa de VPN."),
                     body, kDialogWidth);
    dialog.setCloseLabel(QStringLiteral("Cancelar"));
    dialog.setAction(QStringLiteral("Autorizar"), QStringLiteral("check"),
                     [&dialog] { dialog.closeWith(true); });
    // Enter in the field closes the dialog with the same result as the action button.
    connect(field, &QLineEdit::returnPressed, &dialog, [&dialog] { dialog.closeWith(true); });
    // Focus is asked for from the event loop, once run has started it; at this point the dialog is
    // not on screen yet.
    QTimer::singleShot(0, field, [field] { field->setFocus(); });
    if (dialog.run())
        autorizar(field->text());
}

void RemoteAccessCard::autorizar(const QString& typed) {
    change([typed] { return RemoteAccess::autorizar(typed); },
           QStringLiteral("Listo. Esa caja ya puede conectarse con el código de conexión."));
}

// The empty success text means no toast: the row disappearing is the answer.
void RemoteAccessCard::quitar(const QString& address) {
    change([address] { return RemoteAccess::quitar(address); }, {});
}

// One change at a time: a call made while another runs is dropped, not queued.
void RemoteAccessCard::change(const std::function<std::optional<QString>()>& work,
                              const QString& success) {
    if (busy_)
        return;
    // Set before rebuild, which reads it to disable the add and remove buttons.
    busy_ = true;
    rebuild();
    runInBackground<std::optional<QString>>(
        this, work,
        [this, success](const std::optional<QString>& refusal) { whenChanged(refusal, success); });
}

// The list is read again whether or not the work refused, so the card shows what RemoteAccess
// reports rather than what was asked for.
void RemoteAccessCard::whenChanged(const std::optional<QString>& refusal, const QString& success) {
    // Cleared before rebuild, or the new buttons would come out disabled.
    busy_ = false;
    autorizadas_ = RemoteAccess::autorizadas();
    rebuild();
    if (refusal)
        AppToast::warning(this, *refusal);
    else if (!success.isEmpty())
        AppToast::success(this, success);
}
