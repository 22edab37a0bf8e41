/*
 * Turns a scanned code, a tapped product or a chat order into cart lines and hands them to
 * Cart::add, which decides whether they go in. A scan tries its lookups in a fixed order and stops
 * at the first one that claims the code; a code nobody claims ends in an error toast. Products
 * that need a variant or a serial go through a dialog first. Such a dialog can outlive this
 * object, so the code that follows one checks a QPointer before it touches the cart.
 */
#include "selling/cart_entry.h"

#include "data/catalogue/serial_repository.h"
#include "data/company/local_db.h"
#include "data/settings/business_kind.h"
#include "scale/scale_decoder.h"
#include "selling/cart.h"
#include "selling/counter_catalogue.h"
#include "selling/counter_setup.h"
#include "selling/pos_sound.h"
#include "selling/selling_prompts.h"

#include <QPointer>

CartEntry::CartEntry(SellingPrompts& prompts, const CounterSetup& setup,
                     CounterCatalogue& catalogue, Cart& cart, QObject* parent)
    : QObject(parent), prompts_(prompts), setup_(setup), catalogue_(catalogue), cart_(cart) {}

void CartEntry::scan(const QString& text) {
    const QString code = text.trimmed();
    if (code.isEmpty())
        return;
    // Done before the lookups, so the search ends up empty whether the code is found, refused or
    // fails to read. A blank submission has already returned and leaves the search as it was.
    catalogue_.setSearch(QString());
    Q_EMIT searchCleared();
    // The first match wins: text that decodes as a scale label is not tried as a product code, and
    // a product code comes before a presentation or serial with the same text.
    try {
        if (scanScaleLabel(code))
            return;
        if (const std::optional<Product> product = productRepo_.findByCode(code)) {
            addProduct(*product);
            return;
        }
        if (scanPresentation(code) || scanSerial(code))
            return;
    } catch (...) {
        // A failed read ends the scan with nothing added and no message.
        return;
    }
    notFound(QStringLiteral("No se encontró ") + BusinessKind::current().shop.theItem() +
             QStringLiteral(" \"") + code + u'"');
}

void CartEntry::notFound(const QString& message) {
    PosSound::problem();
    prompts_.errorToast(message);
}

// True means the code was claimed, not that something was added: a label whose product is unknown
// shows its own message and ends the scan there.
bool CartEntry::scanScaleLabel(const QString& text) {
    const std::optional<ScaleScan> label = ScaleDecoder::decode(text, setup_.scale);
    if (!label)
        return false;
    const std::optional<Product> product = productRepo_.findByCode(label->code);
    if (!product) {
        notFound(QStringLiteral("Producto no encontrado (código balanza ") + label->code + u')');
        return true;
    }
    double qty = label->value;
    // In this mode the label carries an amount of money, so the quantity is worked back from the
    // price: 50 on a product at 25 gives 2. A price of 0 gives quantity 0 instead of a division by
    // zero, and addQuantity drops it.
    if (label->mode == QStringLiteral("price"))
        qty = product->price > 0 ? label->value / product->price : 0;
    addQuantity(*product, qty);
    return true;
}

bool CartEntry::scanPresentation(const QString& text) {
    const std::optional<ProductUnit> unit = unitRepo_.byCode(text);
    if (!unit)
        return false;
    const std::optional<Product> product = productRepo_.byId(unit->productId);
    if (!product)
        return false;
    // No price is passed, so the CartLine constructor derives it from the presentation. The result
    // of `add` is ignored: the code was recognised even if the cart refuses the line.
    cart_.add(CartLine(*product, std::nullopt, unit));
    return true;
}

bool CartEntry::scanSerial(const QString& text) {
    const std::optional<Serial> serial = SerialRepository().byExact(text);
    // A serial with no product, or whose product cannot be found, is left unclaimed, and the scan
    // falls through to the general message.
    if (!serial || !serial->productId)
        return false;
    const std::optional<Product> product = productRepo_.byId(*serial->productId);
    if (!product)
        return false;
    if (serial->available()) {
        // A serial stands for one physical item, so a second scan of it must not add a line or
        // raise a quantity.
        if (cart_.holdsSerial(serial->serial))
            prompts_.errorToast(QStringLiteral("Ese aparato ya está en el pedido"));
        else
            cart_.add(CartLine(*product, std::nullopt, std::nullopt, 1, product->price, false,
                               serial->serial));
        return true;
    }
    // A sold serial still claims the code, so the cashier sees this message and not the general
    // one as well.
    QString message = product->name + QStringLiteral(": ese aparato ya se vendió");
    if (!serial->saleRef.isEmpty())
        message += QStringLiteral(" en la factura ") + serial->saleRef;
    notFound(message);
    return true;
}

void CartEntry::addQuantity(const Product& product, double qty) {
    // Written as a negation so that NaN is turned away too; `qty <= 0` would let it through.
    if (!(qty > 0))
        return;
    cart_.add(CartLine(product, std::nullopt, std::nullopt, qty, product.price));
}

void CartEntry::addProduct(const Product& product) {
    const std::optional<ProductUnit> unit =
        catalogue_.chosenUnitOf(product, LocalDb::instance().database());
    // The pickers wait for the user, and this object may be destroyed meanwhile. `alive` is tested
    // before `cart_`, a member, is used.
    const QPointer<CartEntry> alive(this);
    if (product.id && catalogue_.idsWithVariants().contains(*product.id)) {
        const QList<ProductVariant> variants = productRepo_.variants(*product.id);
        const std::optional<ProductVariant> variant = prompts_.pickVariant(product, variants);
        if (alive && variant)
            cart_.add(CartLine(product, variant, unit));
        return;
    }
    // A product without an id goes in as a plain line because pickSerial dereferences the id.
    if (!product.hasSerials || !product.id) {
        cart_.add(CartLine(product, std::nullopt, unit));
        return;
    }
    const std::optional<QString> serial = pickSerial(product);
    if (alive && serial)
        cart_.add(CartLine(product, std::nullopt, unit, 1, std::nullopt, false, *serial));
}

// Needs a product with an id. Offers the available serials minus those already in the cart: with
// three available and two in the cart, one is offered. No stock at all and everything already in
// the cart get different messages, and both return nothing, as a caller must expect.
std::optional<QString> CartEntry::pickSerial(const Product& product) {
    const QList<Serial> available = SerialRepository().availableOf(*product.id);
    if (available.isEmpty()) {
        notFound(product.name +
                 QStringLiteral(": no hay ningún aparato cargado con número de serie. "
                                "Entran al registrar la compra."));
        return std::nullopt;
    }
    QList<Serial> remaining;
    for (const Serial& serial : available)
        if (!cart_.holdsSerial(serial.serial))
            remaining.append(serial);
    if (remaining.isEmpty()) {
        prompts_.errorToast(QStringLiteral("Ya metiste todos los ") + product.name +
                            QStringLiteral(" que hay"));
        return std::nullopt;
    }
    return prompts_.pickSerial(product, remaining);
}

void CartEntry::addChatOrder() {
    const QPointer<CartEntry> alive(this);
    const std::optional<QList<WhatsAppOrderItem>> items = prompts_.chatOrder(catalogue_.products());
    if (!alive || !items)
        return;
    int added = 0;
    for (const WhatsAppOrderItem& item : *items) {
        // The beep is off for each line so that one sound after the loop stands for the whole
        // order.
        if (cart_.add(
                CartLine(item.product, std::nullopt, std::nullopt, item.qty, item.product.price),
                false))
            ++added;
        // Adding can stop at a stock warning, so survival is checked after each line, before the
        // next one uses `cart_`. The item list is a local and stays valid.
        if (!alive)
            return;
    }
    // Only what reached the cart is announced: a refused line is not there.
    if (added == 0)
        return;
    PosSound::added();
    prompts_.successToast(QString::number(added) +
                          QStringLiteral(" producto(s) del pedido en el carrito"));
}
