/*
 * Asks for the name, note and kitchen-ticket choice under which a cart is parked. The fields start
 * from the given form, and the ticket tile flips sendTicket_, from which showTicketChoice()
 * derives the tile's whole look. confirm() gathers all three into answer_ and closes the dialog.
 * ask() hands answer_ back only if the dialog ended with a result, so cancelling loses the edits.
 */
#include "ui/pos/hold_order_dialog.h"

#include "ui/shared/buttons/app_tappable.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/text/app_icon_label.h"
#include "ui/shared/text/app_label.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

// The updating flag changes only the title; the action button reads the same in both cases.
HoldOrderDialog::HoldOrderDialog(QWidget* context, const SellingPrompts::HoldForm& start,
                                 bool updating)
    : AppDialog(context, QStringLiteral("pending_actions"),
                updating ? QStringLiteral("Actualizar pedido") : QStringLiteral("Guardar pedido"),
                QStringLiteral("Queda abierto hasta que se cobre. No descuenta existencia ni "
                               "entra a la caja."),
                new QWidget, 480),
      sendTicket_(start.sendTicket) {
    setCloseLabel(QStringLiteral("Cancelar"));
    setAction(QStringLiteral("Guardar pedido"), QStringLiteral("save"), [this] { confirm(); });
    auto* column = columnLayout(body(), 14);
    name_ = new QLineEdit(start.name);
    connect(name_, &QLineEdit::returnPressed, this, [this] { confirm(); });
    column->addWidget(appInput(name_, QStringLiteral("Nombre del pedido *"),
                               {.helper = QStringLiteral("Con qué lo va a buscar el cajero"),
                                .hint = QStringLiteral("Ej. Mesa 4, Juan, Para llevar")}));
    note_ = new QLineEdit(start.note);
    column->addWidget(appInput(note_, QStringLiteral("Nota"),
                               {.hint = QStringLiteral("Ej. sin cebolla, para llevar en bolsa")}));
    column->addWidget(ticketBox());
    // Has to follow ticketBox(), which creates the mark and box it styles. It makes the tile match
    // the starting value of sendTicket_.
    showTicketChoice();
    // The zero delay puts the focus request off until the event loop runs, after construction is
    // over. With name_ as the context object, the call is dropped if the field is destroyed first.
    // Selecting the text lets typing replace a name that was filled in.
    QTimer::singleShot(0, name_, [field = name_] {
        field->setFocus();
        field->selectAll();
    });
}

// Stores the box and mark in members because they are restyled on each toggle, and returns the
// tappable that wraps them.
QWidget* HoldOrderDialog::ticketBox() {
    tileBox_ = new AppBox;
    auto* line = rowLayout(tileBox_, 12, {14, 12, 14, 12});
    mark_ = new AppIconLabel(QStringLiteral("radio_button_unchecked"), AppColorRole::muted, 24,
                             tileBox_);
    line->addWidget(mark_, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    texts->addWidget(new AppLabel(QStringLiteral("Mandar la comanda"), {14, 700}, tileBox_));
    auto* detail = everyLineLabel(
        QStringLiteral("Sale sin precios y en letra grande. Los platos van a la cocina y las "
                       "bebidas a la barra, cada una a su impresora."),
        {12.5, 400, AppColorRole::muted}, tileBox_);
    texts->addWidget(detail);
    line->addLayout(texts, 1);
    tile_ = new AppTappable(
        [this] {
            // Flips only the pending choice; nothing is sent from here, and the caller learns of
            // it through answer_.
            sendTicket_ = !sendTicket_;
            showTicketChoice();
        },
        tileBox_);
    return tile_;
}

void HoldOrderDialog::showTicketChoice() {
    mark_->setName(sendTicket_ ? QStringLiteral("check_circle")
                               : QStringLiteral("radio_button_unchecked"));
    mark_->setInk(sendTicket_ ? AppColorRole::accent : AppColorRole::muted);
    tileBox_->setDecoration(
        {sendTicket_ ? AppInk(AppColorRole::accent) : AppInk(AppColorRole::surface),
         sendTicket_ ? AppInk(AppColorRole::accent) : AppInk(AppColorRole::line), 14,
         sendTicket_ ? 0.10 : 1.0, 1.0});
}

// Takes the texts exactly as typed, without trimming or checking, so a blank name reaches the
// caller too. answer_ is filled before closing because ask() reads it once run() returns.
void HoldOrderDialog::confirm() {
    answer_ = {name_->text(), note_->text(), sendTicket_};
    closeWith(true);
}

// The value passed to closeWith() only marks the form as confirmed; the content travels in
// answer_, copied out before the local dialog is destroyed.
std::optional<SellingPrompts::HoldForm> HoldOrderDialog::ask(QWidget* context,
                                                             const SellingPrompts::HoldForm& start,
                                                             bool updating) {
    HoldOrderDialog dialog(context, start, updating);
    if (!dialog.run())
        return std::nullopt;
    return dialog.answer_;
}
