/*
 * Puts the selling code's questions and messages on screen over one page widget. Each question
 * opens a dialog, waits for it to close and returns the answer as a value, so the caller reads as
 * straight-line code. The page may be destroyed during that wait, so the guarded pointer to it is
 * tested before a dialog opens and again once it closes. Most questions get both tests from one
 * shared template, while the shortage questions, the preview and the fiscal choice make their own.
 * Messages end in a single toast call, or in a second one when they carry a button.
 */
#include "ui/pos/pos_widget_prompts.h"

#include "data/settings/pos_settings.h"
#include "selling/cart.h"
#include "ui/pos/checkout_dialog.h"
#include "ui/pos/customer_picker_dialog.h"
#include "ui/pos/fiscal_choice_dialog.h"
#include "ui/pos/held_orders_dialog.h"
#include "ui/pos/hold_order_dialog.h"
#include "ui/pos/opening_cash_dialog.h"
#include "ui/pos/price_picker_dialog.h"
#include "ui/pos/quantity_dialog.h"
#include "ui/pos/rtn_dialog.h"
#include "ui/pos/serial_picker_dialog.h"
#include "ui/pos/unit_picker_dialog.h"
#include "ui/pos/variant_picker_dialog.h"
#include "ui/pos/whatsapp_order_dialog.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/dialogs/app_dialog.h"
#include "ui/shared/dialogs/confirm_dialogs.h"
#include "ui/shared/dialogs/ticket_preview_dialog.h"
#include "ui/shared/feedback/app_toast.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/text/app_label.h"

#include <QVBoxLayout>

namespace {

// The switch has no default, so a compiler can warn when a new tone is left out here.
ToastType toastTypeOf(SellingPrompts::Tone tone) {
    switch (tone) {
        case SellingPrompts::Tone::success:
            return ToastType::success;
        case SellingPrompts::Tone::info:
            return ToastType::info;
        case SellingPrompts::Tone::warning:
            return ToastType::warning;
        case SellingPrompts::Tone::error:
            return ToastType::error;
    }
    // Reached only by a value outside the four tones; it gives the function a result on that path
    // too.
    return ToastType::info;
}

// A shortage and the cashier's choice to go on anyway, in the amber accent.
bool confirmShortage(QWidget* page, const QString& title, const QString& subtitle,
                     const QString& text, const QString& note, const QString& confirmLabel,
                     const QString& cancelLabel, int width) {
    auto* body = new QWidget;
    auto* column = columnLayout(body, 10);
    auto* message = wrappedLabel(text, {14, 500}, body);
    message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(message);
    auto* muted = wrappedLabel(note, {12.5, 400, AppColorRole::muted}, body);
    column->addWidget(muted);
    AppDialog dialog(page, QStringLiteral("inventory_2"), title, subtitle, body, width);
    dialog.setAccent(AppColorRole::warning);
    dialog.setCloseLabel(cancelLabel);
    // Closing with a value is what marks consent. The test below asks only whether a value exists,
    // so a close that carries none counts as declining.
    dialog.setAction(confirmLabel, QStringLiteral("check"), [&dialog] { dialog.closeWith(true); });
    return dialog.run().has_value();
}

}  // namespace

// The empty braces fit whatever type `ask` returns: an empty optional, or false for a bool. `ask`
// runs before this returns and is not kept, so callers' lambdas can capture their arguments by
// reference.
template <typename Ask>
auto PosWidgetPrompts::whileThere(Ask ask) -> decltype(ask()) {
    if (!page_)
        return {};
    auto answer = ask();
    // The dialog ran its own event loop, in which the page can be deleted. If the cashier had
    // entered 3 by then, that answer is dropped and the callback is not run.
    if (!page_)
        return {};
    afterDialog();
    return answer;
}

void PosWidgetPrompts::afterDialog() {
    // The callback defaults to empty, and calling an empty std::function throws, so it is tested
    // along with the page.
    if (page_ && dialogClosed_)
        dialogClosed_();
}

void PosWidgetPrompts::errorToast(const QString& message) {
    // The empty braces become an empty title; the three short forms below do the same with their
    // own tone.
    titledToast(Tone::error, {}, message);
}

void PosWidgetPrompts::infoToast(const QString& message) {
    titledToast(Tone::info, {}, message);
}

void PosWidgetPrompts::warningToast(const QString& message) {
    titledToast(Tone::warning, {}, message);
}

void PosWidgetPrompts::successToast(const QString& message) {
    titledToast(Tone::success, {}, message);
}

std::optional<ProductVariant> PosWidgetPrompts::pickVariant(const Product& product,
                                                            const QList<ProductVariant>& variants) {
    return whileThere([&] { return VariantPickerDialog::pick(page_, product, variants); });
}

std::optional<QString> PosWidgetPrompts::pickSerial(const Product& product,
                                                    const QList<Serial>& available) {
    return whileThere([&] { return SerialPickerDialog::pick(page_, product, available); });
}

bool PosWidgetPrompts::confirmSellShort(const Shortage& shortage) {
    if (!page_)
        return false;
    const bool sell = confirmShortage(
        page_, QStringLiteral("No alcanza la existencia"), shortage.name,
        shortage.toString() + u'.',
        QStringLiteral("Si lo vendés igual, la existencia queda en negativo hasta que registrés "
                       "la compra que falta."),
        QStringLiteral("Venderlo igual"), QStringLiteral("No venderlo"), 460);
    afterDialog();
    // The page is tested after `afterDialog`, so a page lost in the dialog or in the callback both
    // turn a yes into a no.
    return sell && page_;
}

bool PosWidgetPrompts::confirmChargeShort(const QList<Shortage>& shortages) {
    if (!page_)
        return false;
    // One shortage gets the plain title, while three give "No alcanza la existencia de 3
    // productos". The products themselves are listed in the body text.
    const QString title = shortages.size() == 1 ? QStringLiteral("No alcanza la existencia")
                                                : QStringLiteral("No alcanza la existencia de ") +
                                                      QString::number(shortages.size()) +
                                                      QStringLiteral(" productos");
    const bool charge = confirmShortage(
        page_, title, QString(), Cart::shortageList(shortages),
        QStringLiteral("Si cobrás igual, esas existencias quedan en negativo hasta que registrés "
                       "la compra que falta."),
        QStringLiteral("Cobrar igual"), QStringLiteral("Volver al pedido"), 480);
    afterDialog();
    return charge && page_;
}

std::optional<double> PosWidgetPrompts::pickPrice(const CartLine& line,
                                                  const QList<PriceOption>& options) {
    return whileThere([&] { return PricePickerDialog::pick(page_, line, options); });
}

std::optional<SellingPrompts::UnitChoice> PosWidgetPrompts::pickUnit(
    const CartLine& line, const QList<ProductUnit>& units) {
    return whileThere([&] { return UnitPickerDialog::pick(page_, line, units); });
}

std::optional<QString> PosWidgetPrompts::editQty(const CartLine& line) {
    // The keyboard setting is read inside the lambda, so each opening uses its current value.
    return whileThere(
        [&] { return QuantityDialog::ask(page_, line, PosSettings::onScreenKeyboard()); });
}

std::optional<Customer> PosWidgetPrompts::pickCustomer(const QList<Customer>& customers,
                                                       const std::optional<Customer>& current,
                                                       const QStringList& priceLabels) {
    return whileThere(
        [&] { return CustomerPickerDialog::pick(page_, customers, current, priceLabels); });
}

std::optional<QList<WhatsAppOrderItem>> PosWidgetPrompts::chatOrder(
    const QList<Product>& catalogue) {
    return whileThere([&] { return showWhatsAppOrderDialog(page_, catalogue); });
}

void PosWidgetPrompts::titledToast(Tone tone, const QString& title, const QString& message) {
    // `AppToast` takes the message before the title, the reverse of this method's own order.
    if (page_)
        AppToast::show(page_, message, title, toastTypeOf(tone));
}

void PosWidgetPrompts::actionToast(Tone tone, const QString& title, const QString& message,
                                   const QString& actionLabel, const std::function<void()>& act) {
    if (!page_)
        return;
    // The button can be pressed long after this call returns, so the lambda owns copies of the
    // guarded pointer and of `act` and does not capture `this`. A press after the page is gone
    // does nothing.
    const ToastAction action{actionLabel, [page = page_, act] {
                                 if (page)
                                     guarded(page, act);
                             }};
    AppToast::withAction(page_, message, title, toastTypeOf(tone), action);
}

// An empty result also covers a page lost while the dialog was open, even if payment had been
// confirmed there, so a caller must charge only when a result comes back.
std::optional<CheckoutResult> PosWidgetPrompts::checkout(const CheckoutInput& input) {
    return whileThere(
        [&] { return CheckoutDialog::ask(page_, input, PosSettings::onScreenKeyboard()); });
}

void PosWidgetPrompts::ticketPreview(const QString& ticket, const std::function<void()>& print) {
    if (!page_)
        return;
    showTicketPreview(page_, ticket, QStringLiteral("Recibo"),
                      QStringLiteral("Vista previa del ticket"), QStringLiteral("receipt_long"),
                      print);
    afterDialog();
}

std::optional<Customer> PosWidgetPrompts::askRtn(const QList<Customer>& customers,
                                                 const QString& chosenRtn) {
    return whileThere([&] { return RtnDialog::ask(page_, customers, chosenRtn); });
}

void PosWidgetPrompts::chooseFiscal(Checkout& checkout) {
    if (!page_)
        return;
    // The dialog is given the caller's `Checkout` by reference and the result of `run` is ignored,
    // so there is no answer to return.
    FiscalChoiceDialog dialog(page_, checkout);
    dialog.run();
    afterDialog();
}

std::optional<QString> PosWidgetPrompts::openingCash() {
    return whileThere([&] { return OpeningCashDialog::ask(page_); });
}

std::optional<SellingPrompts::HoldForm> PosWidgetPrompts::holdOrder(const HoldForm& start,
                                                                    bool updating) {
    return whileThere([&] { return HoldOrderDialog::ask(page_, start, updating); });
}

std::optional<SellingPrompts::HeldOrderChoice> PosWidgetPrompts::heldOrders(
    const QList<HeldOrder>& orders) {
    return whileThere([&] { return HeldOrdersDialog::pick(page_, orders); });
}

bool PosWidgetPrompts::confirmAction(const QString& message, const QString& confirmLabel) {
    // The confirmation counts by the presence of a value, and a missing page gives false, so the
    // action goes ahead only on an explicit yes.
    return whileThere(
        [&] { return confirmActionDialog(page_, message, confirmLabel, true).has_value(); });
}
