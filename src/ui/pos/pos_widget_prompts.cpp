#include "ui/pos/pos_widget_prompts.h"

#include "ui/pos/pos_screen_state.h"
#include "ui/pos/serial_picker_dialog.h"
#include "ui/pos/variant_picker_dialog.h"
#include "ui/pos/whatsapp_order_dialog.h"
#include "ui/shared/app_dialog.h"
#include "ui/shared/app_label.h"
#include "ui/shared/app_toast.h"

#include <QVBoxLayout>

namespace {

// A shortage and the cashier's choice to go on anyway, in the amber accent.
bool confirmShortage(QWidget* page, const QString& title, const QString& subtitle,
                     const QString& text, const QString& note, const QString& confirmLabel,
                     const QString& cancelLabel, int width) {
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto* message = new AppLabel(text, {14, 500}, body);
    message->setWordWrap(true);
    message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(message);
    auto* muted = new AppLabel(note, {12.5, 400, AppColorRole::muted}, body);
    muted->setWordWrap(true);
    column->addWidget(muted);
    AppDialog dialog(page, QStringLiteral("inventory_2"), title, subtitle, body, width);
    dialog.setAccent(AppColorRole::warning);
    dialog.setCloseLabel(cancelLabel);
    dialog.setAction(confirmLabel, QStringLiteral("check"), [&dialog] { dialog.closeWith(true); });
    return dialog.run().has_value();
}

}  // namespace

void PosWidgetPrompts::errorToast(const QString& message) {
    if (page_)
        AppToast::error(page_, message);
}

void PosWidgetPrompts::successToast(const QString& message) {
    if (page_)
        AppToast::success(page_, message);
}

std::optional<ProductVariant> PosWidgetPrompts::pickVariant(const Product& product,
                                                            const QList<ProductVariant>& variants) {
    if (!page_)
        return std::nullopt;
    std::optional<ProductVariant> chosen = VariantPickerDialog::abrir(page_, product, variants);
    return page_ ? chosen : std::nullopt;
}

std::optional<QString> PosWidgetPrompts::pickSerial(const Product& product,
                                                    const QList<Serial>& available) {
    if (!page_)
        return std::nullopt;
    std::optional<QString> chosen = SerialPickerDialog::abrir(page_, product, available);
    return page_ ? chosen : std::nullopt;
}

bool PosWidgetPrompts::venderSinExistencia(const Faltante& faltante) {
    if (!page_)
        return false;
    const bool sell = confirmShortage(
        page_, QStringLiteral("No alcanza la existencia"), faltante.nombre,
        faltante.toString() + u'.',
        QStringLiteral("Si lo vendés igual, la existencia queda en negativo hasta que registrés "
                       "la compra que falta."),
        QStringLiteral("Venderlo igual"), QStringLiteral("No venderlo"), 460);
    return sell && page_;
}

bool PosWidgetPrompts::cobrarSinExistencia(const QList<Faltante>& faltantes) {
    if (!page_)
        return false;
    const QString title = faltantes.size() == 1 ? QStringLiteral("No alcanza la existencia")
                                                : QStringLiteral("No alcanza la existencia de ") +
                                                      QString::number(faltantes.size()) +
                                                      QStringLiteral(" productos");
    const bool charge = confirmShortage(
        page_, title, QString(), PosScreenState::listaDeFaltantes(faltantes),
        QStringLiteral("Si cobrás igual, esas existencias quedan en negativo hasta que registrés "
                       "la compra que falta."),
        QStringLiteral("Cobrar igual"), QStringLiteral("Volver al pedido"), 480);
    return charge && page_;
}

std::optional<QList<WhatsAppOrderItem>> PosWidgetPrompts::pedidoWhatsApp(
    const QList<Product>& catalogue) {
    if (!page_)
        return std::nullopt;
    std::optional<QList<WhatsAppOrderItem>> loaded = showWhatsAppOrderDialog(page_, catalogue);
    return page_ ? loaded : std::nullopt;
}
