#include "ui/pos/pos_screen_state.h"

#include "auth/auth_service.h"
#include "core/module_notifiers.h"
#include "customer_display/customer_display_server.h"
#include "customer_display/customer_display_settings.h"
#include "data/business_kind.h"
#include "data/loyalty_service.h"
#include "data/pos_settings.h"
#include "data/serial_repository.h"
#include "scale/scale_decoder.h"
#include "scale/scale_service.h"
#include "ui/pos/cart_pricing.h"
#include "ui/pos/pos_prompts.h"
#include "ui/pos/pos_sound.h"
#include "ui/shared/typed_number.h"

#include <QPointer>

#include <algorithm>

#include <cmath>

PosScreenState::PosScreenState(PosPrompts& prompts, QObject* parent)
    : QObject(parent), prompts_(prompts) {
    CustomerDisplayServer::instance().setFuente(this, [this] { return paraElCliente(); });
}

PosScreenState::~PosScreenState() {
    CustomerDisplayServer::instance().clearFuente(this);
}

void PosScreenState::load() {
    try {
        const QList<Product> products = _productRepo.all();
        const QStringList categories = _productRepo.categories();
        const QList<Customer> customers = _customerRepo.all();
        const Customer defaultCustomer = _customerRepo.defaultCustomer();
        const bool registerOpen = _registerRepo.hasOpen();
        const Business business = _businessRepo.get();
        const ScaleConfig scale = ScaleService::instance().getConfig();
        const LoyaltyConfig loyalty = LoyaltyService::instance().get();
        const QHash<QString, QString> categoryIcons = _categoryRepo.iconsByName();
        const QSet<qint64> idsWithVariants = _productRepo.idsWithVariants();
        const QSet<qint64> idsWithUnits = _unitRepo.idsWithUnits();
        const QHash<qint64, QList<ProductUnit>> unitsByProduct = _unitRepo.allByProduct();
        const int heldCount = _heldRepo.count();
        const QHash<qint64, qint64> servings = _recipeRepo.servingsByProduct();
        const QSet<qint64> ingredientIds = _recipeRepo.ingredientIds();

        _heldCount = heldCount;
        _servings = servings;
        _ingredientIds = ingredientIds;
        _products = products;
        _categories = categories;
        _categoryIcons = categoryIcons;
        _idsWithVariants = idsWithVariants;
        _idsWithUnits = idsWithUnits;
        _unitsByProduct = unitsByProduct;
        _customers = customers;
        if (!_customer)
            _customer = defaultCustomer;
        _registerOpen = registerOpen;
        _business = business;
        _scale = scale;
        _loyalty = loyalty;
        if (!business.sarConfigured())
            _facturaOficial = false;
        _loading = false;
    } catch (...) {
        // The screen keeps what it showed; the next time it is shown, it reads again.
        return;
    }
    Q_EMIT changed();
}

void PosScreenState::setSearch(const QString& text) {
    _search = text;
}

void PosScreenState::setChosenUnit(qint64 productId, std::optional<qint64> unitId) {
    if (unitId)
        _chosenUnit.insert(productId, *unitId);
    else
        _chosenUnit.remove(productId);
    Q_EMIT changed();
}

void PosScreenState::setCustomer(const std::optional<Customer>& customer) {
    const int before = level();
    _customer = customer;
    const bool levelChanged = level() != before;
    if (levelChanged)
        reprice();
    Q_EMIT changed();
    if (!levelChanged || _cart.isEmpty())
        return;
    prompts_.infoToast(level() < 2 ? QStringLiteral("Precios ajustados a la lista normal")
                                   : QStringLiteral("Precios ajustados a ") +
                                         _business.priceLabels().value(level() - 1));
}

void PosScreenState::setFacturaOficial(bool on) {
    _facturaOficial = on;
    Q_EMIT changed();
}

double PosScreenState::total() const {
    double sum = 0.0;
    for (const CartLine& line : _cart)
        sum += line.total();
    return sum;
}

QString PosScreenState::trimQty(double qty) {
    if (std::isfinite(qty) && qty == std::trunc(qty) && std::abs(qty) < 1e15)
        return QString::number(static_cast<qint64>(qty));
    return QString::number(qty, 'g', QLocale::FloatingPointShortest);
}

// ---- Pricing and line editing ----

int PosScreenState::level() const {
    return CartPricing::levelOf(_customer);
}

void PosScreenState::applyAutoPrice(CartLine& line) {
    CartPricing::applyAutoPrice(line, level(), _business.priceLabels());
}

void PosScreenState::applyCombos() {
    CartPricing::applyCombos(_cart, level());
}

void PosScreenState::reprice() {
    CartPricing::reprice(_cart, level(), _business.priceLabels());
}

CartLine* PosScreenState::lineAt(int index, const QString& key) {
    if (index < 0 || index >= _cart.size() || _cart.at(index).mergeKey() != key)
        return nullptr;
    return &_cart[index];
}

void PosScreenState::pickPrice(int index) {
    if (index < 0 || index >= _cart.size())
        return;
    if (!AuthService::instance().can(QStringLiteral("edit_price"))) {
        prompts_.warningToast(
            QStringLiteral("No tenés permiso para cambiar precios. Pedile al "
                           "administrador que te lo habilite."));
        return;
    }
    const QString key = _cart.at(index).mergeKey();
    const QPointer<PosScreenState> alive(this);
    const std::optional<double> price = prompts_.pickPrice(
        _cart.at(index),
        CartPricing::priceOptions(_cart.at(index).product, _business.priceLabels()));
    if (!alive || !price)
        return;
    if (CartLine* line = lineAt(index, key)) {
        CartPricing::pickPrice(*line, *price, _business.priceLabels());
        Q_EMIT changed();
    }
}

void PosScreenState::changeQty(int index, double step) {
    if (index < 0 || index >= _cart.size())
        return;
    CartLine& line = _cart[index];
    line.qty += step;
    if (line.qty > 0)
        applyAutoPrice(line);
    else
        _cart.removeAt(index);
    reprice();
    Q_EMIT changed();
}

void PosScreenState::removeLine(int index) {
    if (index < 0 || index >= _cart.size())
        return;
    _cart.removeAt(index);
    reprice();
    Q_EMIT changed();
}

void PosScreenState::editQty(int index) {
    if (index < 0 || index >= _cart.size())
        return;
    const QString key = _cart.at(index).mergeKey();
    const QPointer<PosScreenState> alive(this);
    const std::optional<QString> typed = prompts_.editQty(_cart.at(index));
    if (!alive || !typed)
        return;
    CartLine* line = lineAt(index, key);
    if (!line)
        return;
    // Only this line: the others and the combos follow at the next full repricing.
    const double qty = readTypedNumber(*typed);
    if (qty > 0) {
        line->qty = qty;
        applyAutoPrice(*line);
    } else {
        _cart.removeAt(index);
    }
    Q_EMIT changed();
}

void PosScreenState::pickUnit(int index) {
    if (index < 0 || index >= _cart.size() || !_cart.at(index).product.id)
        return;
    const QString key = _cart.at(index).mergeKey();
    const QList<ProductUnit> units = _unitRepo.of(*_cart.at(index).product.id);
    if (units.isEmpty())
        return;
    const QPointer<PosScreenState> alive(this);
    const std::optional<PosPrompts::UnitChoice> choice = prompts_.pickUnit(_cart.at(index), units);
    if (!alive || !choice)
        return;
    CartLine* line = lineAt(index, key);
    // The base unit changes only a line that had a presentation; a
    // presentation, even the same one, prices the line afresh.
    if (!line || (!choice->unit && !line->unit))
        return;
    line->unit = choice->unit;
    line->manualPrice = false;
    line->promoName.clear();
    line->label.clear();
    line->discount = 0;
    const ProductUnit* unit = line->unit ? &*line->unit : nullptr;
    line->price = !unit             ? line->product.price
                  : unit->price > 0 ? unit->price
                                    : line->product.price * unit->factor;
    applyAutoPrice(*line);
    applyCombos();
    Q_EMIT changed();
}

void PosScreenState::pickCustomer() {
    const QPointer<PosScreenState> alive(this);
    const std::optional<Customer> chosen =
        prompts_.pickCustomer(_customers, _customer, _business.priceLabels());
    if (alive && chosen)
        setCustomer(*chosen);
}

void PosScreenState::meterLinea(CartLine line, bool beep) {
    if (beep)
        PosSound::agregado();
    const QString key = line.mergeKey();
    auto same = std::find_if(_cart.begin(), _cart.end(),
                             [&key](const CartLine& held) { return held.mergeKey() == key; });
    if (same != _cart.end()) {
        same->qty += line.qty;
        applyAutoPrice(*same);
    } else {
        applyAutoPrice(line);
        _cart.append(std::move(line));
    }
    applyCombos();
    Q_EMIT changed();
}

CustomerDisplayState PosScreenState::paraElCliente() const {
    CustomerDisplayState state;
    state.negocio = _business.name;
    state.titulo = CustomerDisplaySettings::titulo();
    state.mensaje = CustomerDisplaySettings::mensaje();
    if (_customer && !_customer->isDefault)
        state.cliente = _customer->name;
    const double rate = _business.taxRate;
    for (const CartLine& line : _cart) {
        state.items.append(
            {line.displayName(), line.promoName, line.qty, line.price, line.total()});
        state.descuento += line.discount;
        state.total += line.total();
        if (rate > 0 && !line.product.exempt)
            state.impuesto += line.total() * rate / (100 + rate);
    }
    state.subtotal = total() + state.descuento;
    state.venta = _saleCounter;
    return state;
}

void PosScreenState::nombreDesdeSalon() {
    const std::optional<QString> name = kNewOrderName().value();
    if (!name)
        return;
    kNewOrderName().set(std::nullopt);
    _heldName = *name;
    _pendingTableId = kPendingTableId().value();
    kPendingTableId().set(std::nullopt);
    Q_EMIT changed();
}

// ---- Scanning and picking ----

void PosScreenState::onScan(const QString& text) {
    const QString code = text.trimmed();
    if (code.isEmpty())
        return;
    _search.clear();
    Q_EMIT searchCleared();
    try {
        if (scanScaleLabel(code))
            return;
        if (const std::optional<Product> product = _productRepo.findByCode(code)) {
            addToCart(*product);
            return;
        }
        if (scanPresentation(code) || scanSerial(code))
            return;
    } catch (...) {
        // A failed read ends the scan with nothing added and no message.
        return;
    }
    PosSound::noEncontrado();
    prompts_.errorToast(QStringLiteral("No se encontró ") + BusinessKind::current().shop.theItem() +
                        QStringLiteral(" \"") + code + u'"');
    Q_EMIT changed();
}

bool PosScreenState::scanScaleLabel(const QString& text) {
    const std::optional<ScaleScan> label = ScaleDecoder::decode(text, _scale);
    if (!label)
        return false;
    const std::optional<Product> product = _productRepo.findByCode(label->code);
    if (!product) {
        PosSound::noEncontrado();
        prompts_.errorToast(QStringLiteral("Producto no encontrado (código balanza ") +
                            label->code + u')');
        Q_EMIT changed();
        return true;
    }
    double qty = label->value;
    if (label->mode == QStringLiteral("price"))
        qty = product->price > 0 ? label->value / product->price : 0;
    addToCartQty(*product, qty);
    return true;
}

bool PosScreenState::scanPresentation(const QString& text) {
    const std::optional<ProductUnit> unit = _unitRepo.byCode(text);
    if (!unit)
        return false;
    const std::optional<Product> product = _productRepo.byId(unit->productId);
    if (!product)
        return false;
    addLine(CartLine(*product, std::nullopt, unit));
    return true;
}

bool PosScreenState::scanSerial(const QString& text) {
    const std::optional<Serial> serial = SerialRepository().byExact(text);
    if (!serial || !serial->productId)
        return false;
    const std::optional<Product> product = _productRepo.byId(*serial->productId);
    if (!product)
        return false;
    if (serial->available()) {
        const bool inCart = std::any_of(_cart.cbegin(), _cart.cend(), [&](const CartLine& line) {
            return line.serial == serial->serial;
        });
        if (inCart)
            prompts_.errorToast(QStringLiteral("Ese aparato ya está en el pedido"));
        else
            addLine(CartLine(*product, std::nullopt, std::nullopt, 1, product->price, false,
                             serial->serial));
        return true;
    }
    PosSound::noEncontrado();
    QString message = product->name + QStringLiteral(": ese aparato ya se vendió");
    if (!serial->saleRef.isEmpty())
        message += QStringLiteral(" en la factura ") + serial->saleRef;
    prompts_.errorToast(message);
    return true;
}

void PosScreenState::addToCartQty(const Product& product, double qty) {
    if (!(qty > 0))
        return;
    addLine(CartLine(product, std::nullopt, std::nullopt, qty, product.price));
}

void PosScreenState::addToCart(const Product& product) {
    const std::optional<ProductUnit> unit = unidadDe(product);
    if (product.id && _idsWithVariants.contains(*product.id)) {
        const QList<ProductVariant> variants = _productRepo.variants(*product.id);
        const QPointer<PosScreenState> alive(this);
        const std::optional<ProductVariant> variant = prompts_.pickVariant(product, variants);
        if (alive && variant)
            addLine(CartLine(product, variant, unit));
        return;
    }
    if (!product.hasSerials || !product.id) {
        addLine(CartLine(product, std::nullopt, unit));
        return;
    }
    const QPointer<PosScreenState> alive(this);
    const std::optional<QString> serial = pickSerial(product);
    if (alive && serial)
        addLine(CartLine(product, std::nullopt, unit, 1, std::nullopt, false, *serial));
}

std::optional<QString> PosScreenState::pickSerial(const Product& product) {
    const QList<Serial> available = SerialRepository().availableOf(*product.id);
    if (available.isEmpty()) {
        PosSound::noEncontrado();
        prompts_.errorToast(product.name +
                            QStringLiteral(": no hay ningún aparato cargado con número de serie. "
                                           "Entran al registrar la compra."));
        return std::nullopt;
    }
    QSet<QString> inCart;
    for (const CartLine& line : _cart)
        if (!line.serial.isEmpty())
            inCart.insert(line.serial);
    QList<Serial> remaining;
    for (const Serial& serial : available)
        if (!inCart.contains(serial.serial))
            remaining.append(serial);
    if (remaining.isEmpty()) {
        prompts_.errorToast(QStringLiteral("Ya metiste todos los ") + product.name +
                            QStringLiteral(" que hay"));
        return std::nullopt;
    }
    return prompts_.pickSerial(product, remaining);
}

std::optional<ProductUnit> PosScreenState::unidadDe(const Product& product) const {
    if (!product.id || !_chosenUnit.contains(*product.id))
        return std::nullopt;
    const qint64 unitId = _chosenUnit.value(*product.id);
    for (const ProductUnit& unit : _unitsByProduct.value(*product.id))
        if (unit.id == unitId)
            return unit;
    return std::nullopt;
}

// ---- Stock checks ----

QString PosScreenState::claveDeExistencia(const CartLine& line) {
    const QString productPart =
        line.product.id ? QString::number(*line.product.id) : line.product.code;
    const QString variantPart =
        line.variant && line.variant->id ? QString::number(*line.variant->id) : QString();
    return productPart + u'#' + variantPart;
}

QList<LineaDeExistencia> PosScreenState::lineasDeExistencia(const QList<CartLine>& lines) {
    QList<LineaDeExistencia> result;
    result.reserve(lines.size());
    for (const CartLine& line : lines)
        result.append({claveDeExistencia(line), line.displayName(), line.product.tracksStock(),
                       line.baseQty(), line.variant ? line.variant->stock : line.product.stock});
    return result;
}

std::optional<Faltante> PosScreenState::faltanteAlAgregar(const CartLine& line) const {
    const QString key = claveDeExistencia(line);
    QList<CartLine> lines = _cart;
    lines.append(line);
    const auto reference = std::find_if(_cart.cbegin(), _cart.cend(), [&key](const CartLine& held) {
        return claveDeExistencia(held) == key;
    });
    const QString referenceName =
        reference != _cart.cend() ? reference->displayName() : line.displayName();
    for (const Faltante& faltante : faltantesDelPedido(lineasDeExistencia(lines)))
        if (faltante.nombre == referenceName || faltante.nombre == line.displayName())
            return faltante;
    return std::nullopt;
}

void PosScreenState::addLine(CartLine line, bool beep) {
    if (PosSettings::stockMode == ModoSinExistencia::permitir) {
        meterLinea(std::move(line), beep);
        return;
    }
    if (const std::optional<Faltante> faltante = faltanteAlAgregar(line))
        avisarSinExistencia(*faltante, std::move(line), beep);
    else
        meterLinea(std::move(line), beep);
}

bool PosScreenState::avisarSinExistencia(const Faltante& faltante, CartLine line, bool beep) {
    PosSound::noEncontrado();
    if (PosSettings::stockMode == ModoSinExistencia::bloquear) {
        prompts_.errorToast(faltante.nombre +
                            QStringLiteral(": no hay existencia para esa cantidad. Registrá la "
                                           "compra o ajustá la existencia."));
        return false;
    }
    const QPointer<PosScreenState> alive(this);
    // Confirmed, the line joins the cart as it stands now, without a second check.
    if (!prompts_.venderSinExistencia(faltante) || !alive)
        return false;
    meterLinea(std::move(line), beep);
    return true;
}

void PosScreenState::refreshStockAndTotals() {
    _products = _productRepo.all();
    Q_EMIT changed();
}

QString PosScreenState::listaDeFaltantes(const QList<Faltante>& faltantes) {
    QStringList lines;
    for (const Faltante& faltante : faltantes)
        lines.append(QStringLiteral("•  ") + faltante.toString());
    return lines.join(u'\n');
}

bool PosScreenState::revisarExistenciasAntesDeCobrar() {
    if (PosSettings::stockMode == ModoSinExistencia::permitir)
        return true;
    refreshStockAndTotals();
    QHash<qint64, const Product*> fresh;
    for (const Product& product : _products)
        if (product.id)
            fresh.insert(*product.id, &product);
    QList<CartLine> lines;
    lines.reserve(_cart.size());
    for (const CartLine& line : _cart) {
        const Product* now = line.product.id ? fresh.value(*line.product.id) : nullptr;
        if (!now) {
            lines.append(line);
            continue;
        }
        lines.append(CartLine(*now, line.variant, line.unit, line.qty, line.price));
    }
    const QList<Faltante> faltantes = faltantesDelPedido(lineasDeExistencia(lines));
    if (faltantes.isEmpty())
        return true;
    PosSound::noEncontrado();
    if (PosSettings::stockMode == ModoSinExistencia::bloquear) {
        prompts_.errorToast(QStringLiteral("No se puede cobrar, no hay existencia:\n") +
                            listaDeFaltantes(faltantes));
        return false;
    }
    return prompts_.cobrarSinExistencia(faltantes);
}

// ---- WhatsApp orders ----

void PosScreenState::pedidoWhatsApp() {
    const QPointer<PosScreenState> alive(this);
    const std::optional<QList<WhatsAppOrderItem>> items = prompts_.pedidoWhatsApp(_products);
    if (!alive || !items)
        return;
    int added = 0;
    for (const WhatsAppOrderItem& item : *items) {
        CartLine line(item.product, std::nullopt, std::nullopt, item.qty, item.product.price);
        const std::optional<Faltante> faltante =
            PosSettings::stockMode == ModoSinExistencia::permitir ? std::nullopt
                                                                  : faltanteAlAgregar(line);
        if (!faltante) {
            meterLinea(std::move(line), false);
            ++added;
        } else if (avisarSinExistencia(*faltante, std::move(line), false)) {
            ++added;
        }
        if (!alive)
            return;
    }
    // Only what reached the cart is announced: a refused line is not there.
    if (added == 0)
        return;
    PosSound::agregado();
    prompts_.successToast(QString::number(added) +
                          QStringLiteral(" producto(s) del pedido en el carrito"));
}
