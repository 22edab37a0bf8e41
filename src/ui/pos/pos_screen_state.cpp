/*
 * Holds the state of the selling page and carries a sale from scan to receipt. load() fills the
 * catalogue, customers and settings; scans, picks and order items become cart lines through
 * addLine or meterLinea, and checkout() passes the cart through the register check, the stock
 * check and the payment dialog before charge() saves it and finishSale() clears up and prints.
 * Dialogs and toasts go through the PosPrompts reference, and changed() tells listeners to redraw.
 * A dialog can outlive this object or see the cart change under it, so code after one checks a
 * QPointer and finds its line again by key.
 */
#include "ui/pos/pos_screen_state.h"

#include "auth/auth_service.h"
#include "core/module_notifiers.h"
#include "core/money.h"
#include "customer_display/customer_display_server.h"
#include "customer_display/customer_display_settings.h"
#include "data/business_kind.h"
#include "data/fiscal_exception.h"
#include "data/loyalty_service.h"
#include "data/pos_settings.h"
#include "data/print_settings.h"
#include "data/serial_repository.h"
#include "fiscal/fiscal_service.h"
#include "printing/print_queue.h"
#include "printing/printer_service.h"
#include "scale/scale_decoder.h"
#include "scale/scale_service.h"
#include "ui/pos/cart_pricing.h"
#include "ui/pos/held_order_cart.h"
#include "ui/pos/pos_prompts.h"
#include "ui/pos/pos_sound.h"
#include "ui/pos/sale_receipt.h"
#include "ui/shared/typed_number.h"

#include <QDateTime>
#include <QPointer>

#include <algorithm>
#include <utility>

#include <cmath>

// Keeps a reference to the prompts, not a copy, so they must outlive this object.
PosScreenState::PosScreenState(PosPrompts& prompts, QObject* parent)
    : QObject(parent), prompts_(prompts) {
    // The customer display gets a callback instead of pushed updates: paraElCliente() builds a
    // fresh snapshot from the cart whenever it is called.
    CustomerDisplayServer::instance().setFuente(this, [this] { return paraElCliente(); });
}

// The callback registered in the constructor captures this, so it has to be withdrawn before the
// members it reads are gone.
PosScreenState::~PosScreenState() {
    CustomerDisplayServer::instance().clearFuente(this);
}

// Reads everything into locals first and assigns afterwards. A read that throws halfway therefore
// leaves the old state whole, instead of new products beside old customers, and changed() is not
// emitted.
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
        // The ingredient ids decide which products visible() hides, so lists remembered from
        // before are stale once they change. setProducts just below drops those lists.
        _ingredientIds = ingredientIds;
        setProducts(products);
        _categories = categories;
        _categoryIcons = categoryIcons;
        _idsWithVariants = idsWithVariants;
        _idsWithUnits = idsWithUnits;
        _unitsByProduct = unitsByProduct;
        _customers = customers;
        // A customer already chosen for the order in progress survives a reload; the default one
        // fills in only when there is none.
        if (!_customer)
            _customer = defaultCustomer;
        _registerOpen = registerOpen;
        _business = business;
        _scale = scale;
        _loyalty = loyalty;
        // Without SAR set up there is no official invoice to issue, so the switch is forced off.
        // With it set up, the cashier's current choice is left alone.
        if (!business.sarConfigured())
            _facturaOficial = false;
        _loading = false;
    } catch (...) {
        // The screen keeps what it showed; the next time it is shown, it reads again.
        return;
    }
    Q_EMIT changed();
}

// Emits nothing, unlike the setters around it. The remembered lists are keyed by the query itself,
// so a new text needs no clearing either.
void PosScreenState::setSearch(const QString& text) {
    _search = text;
}

// Remembers which presentation a product's card is set to; unidadDe() reads it when the product is
// added. Passing no unit drops the entry, which puts the product back on its base unit.
void PosScreenState::setChosenUnit(qint64 productId, std::optional<qint64> unitId) {
    if (unitId)
        _chosenUnit.insert(productId, *unitId);
    else
        _chosenUnit.remove(productId);
    Q_EMIT changed();
}

std::optional<qint64> PosScreenState::chosenUnit(qint64 productId) const {
    const auto found = _chosenUnit.constFind(productId);
    if (found == _chosenUnit.cend())
        return std::nullopt;
    return *found;
}

void PosScreenState::setCategory(const std::optional<QString>& category) {
    _category = category;
    // The remembered lists were filtered by the old category and their keys hold only the query,
    // so they would give wrong products if kept.
    _visibleBySearch.clear();
    Q_EMIT changed();
}

void PosScreenState::setShowOrder(bool showOrder) {
    _showOrder = showOrder;
    Q_EMIT changed();
}

void PosScreenState::setShowKeyboard(bool show) {
    _showKeyboard = show;
    Q_EMIT changed();
}

void PosScreenState::setDensity(const PosDensity& density) {
    _density = density;
    // Written to the settings at once, so the choice lasts beyond this object.
    PosDensity::guardar(density);
    Q_EMIT changed();
}

// True for a product without a price that some recipe uses: it is there to be consumed, not sold,
// and stays out of the grid and the categories. A price above 0 makes it sellable even if it is
// also an ingredient, and a product without an id cannot be matched to a recipe.
bool PosScreenState::esSoloInsumo(const Product& product) const {
    if (product.price > 0)
        return false;
    return product.id && _ingredientIds.contains(*product.id);
}

// Replaces the catalogue and rebuilds the search index with it; the two must change together,
// because positions in _searchStarts are positions in _products. Names and codes are laid end to
// end in lower case. With a one-character separator, "Pan"/"P1" and "Sal"/"S2" give
// "pan|p1|sal|s2|" and starts 0, 7, 14.
void PosScreenState::setProducts(const QList<Product>& products) {
    _products = products;
    _visibleBySearch.clear();
    _searchText.clear();
    _searchStarts.clear();
    _searchStarts.reserve(products.size() + 1);
    for (const Product& product : products) {
        _searchStarts.append(_searchText.size());
        _searchText += product.name.toLower();
        _searchText += kSearchSeparator;
        _searchText += product.code.toLower();
        _searchText += kSearchSeparator;
    }
    // One extra entry marks the end of the text, so the last product has an upper bound too and
    // index + 1 is valid for every product.
    _searchStarts.append(_searchText.size());
}

// The slice of the index for one product: name and code, each with its separator. It is a view
// into _searchText, good only until setProducts rebuilds that text.
QStringView PosScreenState::searchTextOf(int index) const {
    return QStringView(_searchText)
        .mid(_searchStarts.at(index), _searchStarts.at(index + 1) - _searchStarts.at(index));
}

// Positions in _products that match the search and the category, in catalogue order. It tries
// three sources, cheapest first: the list remembered for this same query, the smallest remembered
// list that must contain the answer, and a full pass. The result holds indexes, so it loses its
// meaning once the products are replaced.
QList<int> PosScreenState::visible() const {
    // Lower-cased like the index, so "PAN" and " pan" find the same products and share one
    // remembered list.
    const QString query = _search.trimmed().toLower();
    const auto known = _visibleBySearch.constFind(query);
    if (known != _visibleBySearch.cend())
        return *known;
    const auto shows = [this](int i) {
        const Product& product = _products.at(i);
        return (!_category || product.category == *_category) && !esSoloInsumo(product);
    };
    QList<int> shown;
    if (const QList<int>* narrower = closestSearchInside(query)) {
        for (const int i : *narrower)
            if (searchTextOf(i).contains(query) && shows(i))
                shown.append(i);
    } else if (query.isEmpty()) {
        for (int i = 0; i < _products.size(); ++i)
            if (shows(i))
                shown.append(i);
    } else {
        // One pass over every name and code laid end to end: after a hit the
        // search goes on from the next product. The separator cannot be typed
        // into the box, so no hit spans two texts.
        qsizetype from = 0;
        while ((from = _searchText.indexOf(query, from)) >= 0) {
            // Turns a position in the text into a product: upper_bound finds the first start past
            // the hit, and the one before it owns the hit. With starts 0, 7, 14 a hit at 8 stops
            // at the entry 14, index 2, which gives product 1.
            const int i = static_cast<int>(
                std::upper_bound(_searchStarts.cbegin(), _searchStarts.cend(), from) -
                _searchStarts.cbegin() - 1);
            if (shows(i))
                shown.append(i);
            // Jumping to the next product's start keeps one whose name and code both match from
            // being listed twice.
            from = _searchStarts.at(i + 1);
        }
    }
    // Bounds the memory used by searches: when the limit is reached the whole set is dropped and
    // starts again with this query. It must come after the loops above, since `narrower` points
    // into this very hash.
    if (_visibleBySearch.size() >= kRememberedSearches)
        _visibleBySearch.clear();
    _visibleBySearch.insert(query, shown);
    return shown;
}

// Finds the shortest remembered list whose query is part of this one. After "ca" and "caf" were
// searched, "cafe" starts from the "caf" list if that is the shorter. Returns null when nothing
// fits. The pointer is into _visibleBySearch and dies with the next insert or clear.
const QList<int>* PosScreenState::closestSearchInside(const QString& query) const {
    // Every product whose name or code holds `query` also holds any part of it.
    const QList<int>* best = nullptr;
    for (auto it = _visibleBySearch.cbegin(); it != _visibleBySearch.cend(); ++it) {
        if (!query.contains(it.key()))
            continue;
        if (!best || it->size() < best->size())
            best = &*it;
    }
    return best;
}

// Categories that hold at least one sellable product, in the order of _categories. A category made
// up solely of unpriced ingredients is left out, as its chip would open an empty grid.
QStringList PosScreenState::visibleCategories() const {
    QSet<QString> used;
    for (const Product& product : _products) {
        if (!esSoloInsumo(product))
            used.insert(product.category);
    }
    QStringList shown;
    for (const QString& category : _categories) {
        if (used.contains(category))
            shown.append(category);
    }
    return shown;
}

// Changes the customer and, if that moves the price level, reprices the cart before changed() goes
// out, so a redraw cannot show the new customer beside the old prices. The toast is for a cart
// whose level changed; with an empty cart there is nothing to announce.
void PosScreenState::setCustomer(const std::optional<Customer>& customer) {
    const int before = level();
    _customer = customer;
    const bool levelChanged = level() != before;
    if (levelChanged)
        reprice();
    Q_EMIT changed();
    if (!levelChanged || _cart.isEmpty())
        return;
    // Levels count from 1 and the labels from 0: level 3 reads label 2. Level 1 is the normal list
    // and gets its own wording.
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

// Writes a whole quantity without decimals and others in their shortest exact form: 3.0 becomes
// "3" and 1.25 stays "1.25". The 1e15 limit keeps the cast to qint64 within range; larger or
// non-finite values take the general form.
QString PosScreenState::trimQty(double qty) {
    if (std::isfinite(qty) && qty == std::trunc(qty) && std::abs(qty) < 1e15)
        return QString::number(static_cast<qint64>(qty));
    return QString::number(qty, 'g', QLocale::FloatingPointShortest);
}

// ---- Pricing and line editing ----

int PosScreenState::level() const {
    // Derived from the customer at each call and not stored, so it cannot fall out of step with
    // _customer.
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

// Finds a line again after a dialog. The index alone is not enough, because the cart may have
// changed meanwhile and another line may sit there; the key taken before the dialog has to match
// too. Null means the edit is dropped. The pointer is good only until the cart is next altered.
CartLine* PosScreenState::lineAt(int index, const QString& key) {
    if (index < 0 || index >= _cart.size() || _cart.at(index).mergeKey() != key)
        return nullptr;
    return &_cart[index];
}

// Sets a price on one line from the options of its product, if the user holds the edit_price
// permission. The permission is checked before the dialog opens, so a cashier without it does not
// get to choose first and be refused afterwards.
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
    // The dialog runs its own event loop, during which this object can be destroyed. The QPointer
    // turns null then, and `alive` must be tested before any member is touched.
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

// Adds a signed step: 1 and -1 are the plus and minus of a line, and a line that reaches 0 or
// below is removed. The whole cart is repriced afterwards, since a change in one line can make or
// break a combo with others.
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

// The lines left are repriced, because the one removed may have been part of their combo.
void PosScreenState::removeLine(int index) {
    if (index < 0 || index >= _cart.size())
        return;
    _cart.removeAt(index);
    reprice();
    Q_EMIT changed();
}

// Replaces the quantity with a typed one. A number above 0 is set and the line priced for it;
// zero, a negative number or anything that does not compare above 0 removes the line.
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

// Switches a line to another presentation of its product, or back to the base unit. The product
// needs an id, as its presentations are looked up by it, and nothing is asked when there are none.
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
    // A hand-set price, promotion, label and discount belonged to the former presentation, so they
    // are wiped before the new price is worked out; left in place they would carry over to a
    // different amount of goods.
    line->unit = choice->unit;
    line->manualPrice = false;
    line->promoName.clear();
    line->label.clear();
    line->discount = 0;
    const ProductUnit* unit = line->unit ? &*line->unit : nullptr;
    // A presentation's own price wins. Without one it costs the base price times its factor: a box
    // of 12 of a product at 5.00 comes to 60.00. Automatic pricing and combos then start from this
    // figure.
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

// Puts a line in the cart without asking about stock; addLine() is the way in that checks first. A
// line with the same merge key grows instead of being repeated, so scanning a product twice gives
// one line of 2.
void PosScreenState::meterLinea(CartLine line, bool beep) {
    if (beep)
        PosSound::agregado();
    const QString key = line.mergeKey();
    auto same = std::find_if(_cart.begin(), _cart.end(),
                             [&key](const CartLine& held) { return held.mergeKey() == key; });
    // The quantity is added before pricing, so the automatic price is worked out on the merged
    // amount and not on the newly added part.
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

// A snapshot of the order for the customer's display. The default customer is not named, and the
// sale counter goes along so that one sale can be told from the next.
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
        // Prices already include the tax, so it is taken out of the line total and not put on top:
        // at a rate of 15, a line of 115.00 holds 115 * 15 / 115 = 15.00. Exempt products add
        // nothing.
        if (rate > 0 && !line.product.exempt)
            state.impuesto += line.total() * rate / (100 + rate);
    }
    // Line totals are net of their discounts, so adding the discounts back gives the amount before
    // them: lines worth 90.00 after 10.00 off show a subtotal of 100.00.
    state.subtotal = total() + state.descuento;
    state.venta = _saleCounter;
    return state;
}

// Takes over a new table order left in the shared notifiers by the tables page. Both are emptied
// as they are read, so the same hand-over is not applied again on a later visit. The table is kept
// until holdOrder() seats the order.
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

// Replaces the cart with a held order rebuilt from the present catalogue. If none of its products
// can be rebuilt, it stops before touching anything and the current cart stays.
void PosScreenState::resumeHeld(const HeldOrder& order) {
    QList<CartLine> lines = HeldOrderCart::linesOf(order, _products, _unitsByProduct, _productRepo);
    if (lines.isEmpty()) {
        prompts_.errorToast(
            QStringLiteral("Los productos de ese pedido ya no están en el catálogo."));
        return;
    }
    _cart = std::move(lines);
    // Links the cart to the stored order: holdOrder() saves under this id, and finishSale()
    // removes that order once it is paid.
    _editingHeldId = order.id;
    _heldName = order.name;
    _heldNote = order.note;
    _showOrder = true;
    if (order.customerId) {
        const auto found =
            std::find_if(_customers.cbegin(), _customers.cend(),
                         [&order](const Customer& c) { return c.id == order.customerId; });
        // A customer no longer in the loaded list cannot be restored, and the current one stays.
        if (found != _customers.cend())
            _customer = *found;
    }
    Q_EMIT changed();
    prompts_.infoToast(QStringLiteral("Pedido \"") + order.name +
                       QStringLiteral("\" en pantalla · ya podés cobrarlo"));
}

void PosScreenState::abrirDesdeSalon() {
    const std::optional<qint64> id = kOpenHeldOrder().value();
    if (!id)
        return;
    // Taken before it is read, so an order that cannot be opened is not tried again.
    kOpenHeldOrder().set(std::nullopt);
    if (const std::optional<HeldOrder> order = _heldRepo.byId(*id))
        resumeHeld(*order);
}

// ---- Held orders ----

QString PosScreenState::suggestOrderName() const {
    // A proposal based on how many orders are held: with 3 open it suggests "Mesa 4". The cashier
    // can change it in the dialog.
    return QStringLiteral("Mesa ") + QString::number(_heldCount + 1);
}

// Saves the cart as a held order, seats it at its table, sends its tickets and empties the screen.
// A cancelled dialog, a blank name, a taken table or a failed save returns early with the cart
// intact.
void PosScreenState::holdOrder() {
    if (_cart.isEmpty())
        return;
    PosPrompts::HoldForm start;
    start.name = _heldName.isEmpty() ? suggestOrderName() : _heldName;
    start.note = _heldNote;
    // The ticket is offered ready ticked only if there is a kitchen or bar printer to receive it.
    start.sendTicket = !PrintSettings::printerKitchen.isEmpty() || PrintSettings::hasBar();
    const QPointer<PosScreenState> alive(this);
    const std::optional<PosPrompts::HoldForm> form =
        prompts_.holdOrder(start, _editingHeldId.has_value());
    if (!alive || !form)
        return;
    const QString name = form->name.trimmed();
    if (name.isEmpty()) {
        prompts_.errorToast(QStringLiteral("Ponéle un nombre al pedido"));
        return;
    }
    const QString note = form->note.trimmed();
    // Checked before saving: an order saved for a table someone else took
    // would be left without it.
    if (_pendingTableId) {
        const std::optional<qint64> seated = _tableRepo.orderOf(*_pendingTableId);
        // The table's own order may be saved again: when the order seated there is the one being
        // edited, the ids are equal and the save goes on.
        if (seated && seated != _editingHeldId) {
            prompts_.errorToast(QStringLiteral("Esa mesa ya tiene un pedido abierto."));
            return;
        }
    }
    const std::optional<AppUser>& user = AuthService::instance().currentUser();
    HeldOrderRepository::SaveOptions options;
    options.id = _editingHeldId;
    options.note = note;
    // The default customer is left off the order, so it is stored as having none.
    if (_customer && !_customer->isDefault)
        options.customerId = _customer->id;
    options.userId = user ? user->id : std::nullopt;
    qint64 orderId = 0;
    try {
        orderId = _heldRepo.save(HeldOrderCart::itemsOf(_cart), name, user ? user->name : QString(),
                                 options);
    } catch (const std::exception& e) {
        prompts_.errorToast(QString::fromStdString(e.what()));
        return;
    }
    // The table is taken out of the member whether or not the seating works, so the next order
    // does not inherit it.
    if (const std::optional<qint64> table = std::exchange(_pendingTableId, std::nullopt)) {
        try {
            _tableRepo.assignTable(orderId, *table);
        } catch (const std::exception& e) {
            // The order is saved: it stays, and the cashier seats it from the tables page.
            prompts_.errorToast(QStringLiteral("Pedido guardado sin mesa: ") +
                                QString::fromStdString(e.what()));
        }
    }
    // Must run before clearCart(), because the tickets are built from the cart.
    if (form->sendTicket)
        printKitchen(orderId, name, note);
    clearCart();
    refreshHeldCount();
    if (alive)
        prompts_.successToast(QStringLiteral("Pedido \"") + name + QStringLiteral("\" guardado"));
}

// Splits the cart into a kitchen ticket and a bar ticket with the same heading; skipKitchen sends
// a line to the bar. The bar ticket goes out once the kitchen's result is in, or straight away
// when the kitchen has no items.
void PosScreenState::printKitchen(qint64 orderId, const QString& name, const QString& note) {
    const std::optional<AppUser>& user = AuthService::instance().currentUser();
    KitchenOrderData kitchen;
    kitchen.name = name;
    kitchen.time = QDateTime::currentDateTime();
    kitchen.cashier = user ? user->name : QString();
    kitchen.note = note;
    kitchen.round = 0;
    kitchen.station = QStringLiteral("COCINA");
    KitchenOrderData bar = kitchen;
    bar.station = QStringLiteral("BARRA");
    for (const CartLine& line : _cart)
        (line.product.skipKitchen ? bar : kitchen)
            .items.append({line.displayName(), QString(), line.qty});
    // Drinks without a bar printer go nowhere, and nobody is told.
    const bool toBar = !bar.items.isEmpty() && PrintSettings::hasBar();
    if (kitchen.items.isEmpty()) {
        if (toBar)
            printBar(bar);
        return;
    }
    // The bar ticket and the order id are captured by value: the result arrives later, when the
    // cart has already been cleared.
    PrintQueue::whenDone(PrinterService::instance().printKitchenOrder(kitchen), this,
                         [this, orderId, toBar, bar](const PrintResult& printed) {
                             // The order is marked as printed from the success callback, so a
                             // preview or a printer error leaves it unmarked.
                             stationPrinted(printed, QStringLiteral("Comanda"),
                                            QStringLiteral("Comanda enviada a cocina"),
                                            [this, orderId] { _heldRepo.markPrinted(orderId); });
                             if (toBar)
                                 printBar(bar);
                         });
}

void PosScreenState::printBar(const KitchenOrderData& ticket) {
    PrintQueue::whenDone(PrinterService::instance().printBarOrder(ticket), this,
                         [this](const PrintResult& printed) {
                             stationPrinted(printed, QStringLiteral("Barra"),
                                            QStringLiteral("Bebidas enviadas a la barra"), {});
                         });
}

// Turns one print result into a message. A printed ticket first runs onPrinted, and if that fails
// its error replaces the success message. Otherwise a preview is shown or the printer's error is
// told; a result with none of the three is passed over silently.
void PosScreenState::stationPrinted(const PrintResult& printed, const QString& title,
                                    const QString& done, const std::function<void()>& onPrinted) {
    if (printed.printed) {
        // Outside any page handler: a failure here is told, never raised.
        try {
            if (onPrinted)
                onPrinted();
        } catch (const std::exception& e) {
            prompts_.titledToast(PosPrompts::Tone::error, title, QString::fromStdString(e.what()));
            return;
        }
        prompts_.infoToast(done);
    } else if (printed.preview) {
        prompts_.ticketPreview(*printed.preview, {});
    } else if (printed.error) {
        prompts_.titledToast(PosPrompts::Tone::error, title, *printed.error);
    }
}

// Empties the order and cuts its link to a held one. The customer, RTN and invoice choice stay;
// resetForNextSale() is the one that resets those after a sale.
void PosScreenState::clearCart() {
    _cart.clear();
    _editingHeldId.reset();
    _heldName.clear();
    _heldNote.clear();
    Q_EMIT changed();
}

void PosScreenState::confirmClear() {
    const QPointer<PosScreenState> alive(this);
    const bool confirmed = prompts_.confirmAction(
        QStringLiteral("Se va a borrar todo lo que lleva este pedido. ¿Seguir?"),
        QStringLiteral("Anular el pedido"));
    if (alive && confirmed)
        clearCart();
}

void PosScreenState::refreshHeldCount() {
    _heldCount = _heldRepo.count();
    Q_EMIT changed();
}

// Lets the cashier resume or delete a held order. Resuming leaves the stored order where it is
// until it is charged or deleted.
void PosScreenState::openHeldOrders() {
    const QList<HeldOrder> orders = _heldRepo.all();
    if (orders.isEmpty()) {
        prompts_.infoToast(
            QStringLiteral("No hay pedidos abiertos. Armá uno y tocá \"Guardar pedido\"."));
        return;
    }
    const QPointer<PosScreenState> alive(this);
    const std::optional<PosPrompts::HeldOrderChoice> choice = prompts_.heldOrders(orders);
    if (!alive || !choice)
        return;
    if (choice->kind == PosPrompts::HeldOrderChoice::Kind::resume) {
        resumeHeld(choice->order);
        return;
    }
    // Reached when the choice was not to resume, which means deleting the order.
    if (choice->order.id)
        _heldRepo.remove(*choice->order.id);
    refreshHeldCount();
}

// ---- Scanning and picking ----

void PosScreenState::onScan(const QString& text) {
    const QString code = text.trimmed();
    if (code.isEmpty())
        return;
    // Cleared before the lookup, so the box is ready for the next code whether or not this one is
    // found.
    _search.clear();
    Q_EMIT searchCleared();
    try {
        // The order of the lookups decides what a code means when it could be several things:
        // scale label, product code, presentation code, then serial number. The first that
        // recognises it ends the scan.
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

// Handles a label printed by a scale, which carries a product code plus a weight or a price.
// Returns true when the text is such a label, even if its product is unknown: that error has been
// told here, and going on would report the scan a second time.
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
    // A price label is turned into a quantity: 50.00 on a product at 25.00 is 2. A product without
    // a price gives 0, which avoids the division, and addToCartQty() then adds nothing.
    if (label->mode == QStringLiteral("price"))
        qty = product->price > 0 ? label->value / product->price : 0;
    addToCartQty(*product, qty);
    return true;
}

// Matches the code of a presentation, such as a box, and adds the product in that presentation. If
// its product cannot be found it returns false, so the scan goes on to serial numbers.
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

// Matches one particular device by its serial number. True means the code was recognised, not that
// a line was added: a device already in the cart or already sold is answered with a message here.
bool PosScreenState::scanSerial(const QString& text) {
    const std::optional<Serial> serial = SerialRepository().byExact(text);
    if (!serial || !serial->productId)
        return false;
    const std::optional<Product> product = _productRepo.byId(*serial->productId);
    if (!product)
        return false;
    if (serial->available()) {
        // A serial stands for one physical device, so it may be in the order once; a second scan
        // must not raise its quantity.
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
    // Written as a negation so that NaN is turned away along with zero and negative quantities.
    if (!(qty > 0))
        return;
    addLine(CartLine(product, std::nullopt, std::nullopt, qty, product.price));
}

// Adds one of a product picked in the grid or scanned, in the presentation chosen on its card. A
// product with variants asks which one; otherwise a product with serials asks for the device.
// Cancelling either question adds nothing.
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

// Asks which device is being sold. The product must have an id, which addToCart() checks before
// calling. Returns nothing when there is none in stock, when the rest are already in this order or
// when the cashier cancels.
std::optional<QString> PosScreenState::pickSerial(const Product& product) {
    const QList<Serial> available = SerialRepository().availableOf(*product.id);
    if (available.isEmpty()) {
        PosSound::noEncontrado();
        prompts_.errorToast(product.name +
                            QStringLiteral(": no hay ningún aparato cargado con número de serie. "
                                           "Entran al registrar la compra."));
        return std::nullopt;
    }
    // Devices already in the order are taken off the list, so the same one cannot be picked twice.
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

// The presentation chosen on the product's card, or none for the base unit. A remembered choice
// that is no longer among the product's presentations also gives none.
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
    // Identifies the stock a line draws on: product 12 with variant 3 gives "12#3", without a
    // variant "12#". The presentation is left out on purpose, as a box and a loose unit come off
    // the same stock. A product without an id goes by its code.
    const QString productPart =
        line.product.id ? QString::number(*line.product.id) : line.product.code;
    const QString variantPart =
        line.variant && line.variant->id ? QString::number(*line.variant->id) : QString();
    return productPart + u'#' + variantPart;
}

// Reduces cart lines to what the stock check needs. The quantity is the line's baseQty(), so that
// presentations can be compared with the stock, and a line with a variant is held against the
// variant's stock instead of the product's.
QList<LineaDeExistencia> PosScreenState::lineasDeExistencia(const QList<CartLine>& lines) {
    QList<LineaDeExistencia> result;
    result.reserve(lines.size());
    for (const CartLine& line : lines)
        result.append({claveDeExistencia(line), line.displayName(), line.product.tracksStock(),
                       line.baseQty(), line.variant ? line.variant->stock : line.product.stock});
    return result;
}

// Tells whether adding this line would leave its product short. The check runs on a copy of the
// cart with the line added, because lines already there may use the same stock: 3 in the cart plus
// 2 more need 5.
std::optional<Faltante> PosScreenState::faltanteAlAgregar(const CartLine& line) const {
    const QString key = claveDeExistencia(line);
    QList<CartLine> lines = _cart;
    lines.append(line);
    const auto reference = std::find_if(_cart.cbegin(), _cart.cend(), [&key](const CartLine& held) {
        return claveDeExistencia(held) == key;
    });
    const QString referenceName =
        reference != _cart.cend() ? reference->displayName() : line.displayName();
    // Shortages are matched by name, which may be that of the first cart line on the same stock
    // and not of the new one, so both are tried. A shortage of some other product does not hold
    // this line back.
    for (const Faltante& faltante : faltantesDelPedido(lineasDeExistencia(lines)))
        if (faltante.nombre == referenceName || faltante.nombre == line.displayName())
            return faltante;
    return std::nullopt;
}

// Adds a line subject to the stock setting: straight in when selling without stock is allowed,
// otherwise after a check that may refuse it or ask.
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

// Deals with a line that lacks stock and returns whether it reached the cart. In blocking mode it
// is refused with a message; otherwise the cashier decides.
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

// Replaces the catalogue with a fresh read. Cart lines hold their own copy of the product, so
// their prices and stock figures do not move with it.
void PosScreenState::refreshStockAndTotals() {
    setProducts(_productRepo.all());
    Q_EMIT changed();
}

QString PosScreenState::listaDeFaltantes(const QList<Faltante>& faltantes) {
    QStringList lines;
    for (const Faltante& faltante : faltantes)
        lines.append(QStringLiteral("•  ") + faltante.toString());
    return lines.join(u'\n');
}

// The last stock check before payment, against figures read just now, since other sales may have
// taken stock after the lines were added. Returns true to go on charging. The question at the end
// can destroy this object, so the caller tests its own QPointer afterwards.
bool PosScreenState::revisarExistenciasAntesDeCobrar() {
    if (PosSettings::stockMode == ModoSinExistencia::permitir)
        return true;
    refreshStockAndTotals();
    // Points into _products, so the table must not outlive this check or any replacement of that
    // list.
    QHash<qint64, const Product*> fresh;
    for (const Product& product : _products)
        if (product.id)
            fresh.insert(*product.id, &product);
    QList<CartLine> lines;
    lines.reserve(_cart.size());
    for (const CartLine& line : _cart) {
        // A product that is gone from the catalogue or has no id is judged by the copy in its
        // line.
        const Product* now = line.product.id ? fresh.value(*line.product.id) : nullptr;
        if (!now) {
            lines.append(line);
            continue;
        }
        // Built for the check alone: the cart keeps its own lines and prices.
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
        // Checked inside the loop, after the earlier items went in, so two items of the same
        // product count together against its stock.
        const std::optional<Faltante> faltante =
            PosSettings::stockMode == ModoSinExistencia::permitir ? std::nullopt
                                                                  : faltanteAlAgregar(line);
        if (!faltante) {
            meterLinea(std::move(line), false);
            ++added;
        } else if (avisarSinExistencia(*faltante, std::move(line), false)) {
            ++added;
        }
        // The question about a shortage may have outlived this object, so the loop ends before it
        // reads a member again.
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

// ---- Checkout ----

PosScreenState::Buyer PosScreenState::facturarA() const {
    // Who the invoice is made out to. An RTN given for this sale wins over the customer's own
    // data, and without a name it goes with "Consumidor Final"; next comes the chosen customer,
    // and last the walk-in with no RTN.
    const QString walkIn = QStringLiteral("Consumidor Final");
    if (!_rtn.isEmpty())
        return {_rtnNombre.isEmpty() ? walkIn : _rtnNombre, _rtn};
    if (!_customer)
        return {walkIn, QString()};
    return {_customer->name, _customer->rtn};
}

// The dialog works on this object directly, so changed() is emitted when it closes, without asking
// what was altered.
void PosScreenState::abrirFiscal() {
    const QPointer<PosScreenState> alive(this);
    prompts_.comoSaleEstaVenta(*this);
    if (alive)
        Q_EMIT changed();
}

// Asks for the buyer's RTN and makes that buyer the customer of the sale, which can move the price
// level and reprice the cart.
void PosScreenState::pedirRtn() {
    const QPointer<PosScreenState> alive(this);
    const std::optional<Customer> buyer = prompts_.pedirRtn(_customers, _rtn);
    if (!alive || !buyer)
        return;
    _customers = _customerRepo.all();
    // Set before setCustomer(), whose changed() then shows the RTN and the customer together.
    _rtn = CustomerRepository::limpiarRtn(buyer->rtn);
    _rtnNombre = buyer->name;
    setCustomer(*buyer);
}

// Removes the RTN given for this sale but not the customer, so facturarA() falls back to that
// customer's own name and RTN.
void PosScreenState::quitarRtn() {
    _rtn.clear();
    _rtnNombre.clear();
    Q_EMIT changed();
}

// Reads only whether a register is open, which is cheaper than a full load(). If the read fails,
// the last known answer stands.
void PosScreenState::recheckRegister() {
    try {
        _registerOpen = _registerRepo.hasOpen();
    } catch (...) {
        return;
    }
    Q_EMIT changed();
}

// Opens the register with the typed cash. The full load() afterwards is what updates _registerOpen
// and lifts the closed gate.
void PosScreenState::openRegisterPrompt() {
    const QPointer<PosScreenState> alive(this);
    const std::optional<QString> typed = prompts_.openingCash();
    if (!alive || !typed)
        return;
    const std::optional<AppUser>& user = AuthService::instance().currentUser();
    try {
        // The schedule is not asked: opening from the counter is never judged against it.
        _registerRepo.open(user ? user->id : std::nullopt, user ? user->name : QString(),
                           readTypedNumber(*typed));
    } catch (const std::exception& e) {
        // A UserError carries its own message for the cashier; other exceptions have just what().
        const auto* refusal = dynamic_cast<const UserError*>(&e);
        prompts_.errorToast(QStringLiteral("No se pudo abrir la caja: ") +
                            (refusal ? refusal->message() : QString::fromStdString(e.what())));
        return;
    }
    load();
    if (alive)
        prompts_.successToast(QStringLiteral("Caja abierta · ya podés vender"));
}

bool PosScreenState::canCharge() const {
    // Looks at the register state last read, which is good enough for enabling a button;
    // checkout() asks the repository again before it charges.
    return !_cart.isEmpty() && !_charging && _registerOpen;
}

namespace {

// Lowers a flag when the scope ends, unless its owner went first.
class FlagUp {
public:
    FlagUp(PosScreenState* owner, bool& flag) : owner_(owner), flag_(flag) { flag_ = true; }
    // The flag is a member of the owner, so if a dialog's loop destroyed the owner, writing to it
    // would touch freed memory.
    ~FlagUp() {
        if (owner_)
            flag_ = false;
    }
    // A copy would lower the flag when it went away, while the first one still needed it up.
    FlagUp(const FlagUp&) = delete;
    FlagUp& operator=(const FlagUp&) = delete;

private:
    QPointer<PosScreenState> owner_;
    bool& flag_;
};

// Added to fiscal refusals. The way out it describes works because charge() asks for an invoice
// number only while _facturaOficial is on.
const QString kFiscalAdvice = QStringLiteral(
    "\n\nMientras tanto podés apagar «Factura oficial (CAI)» y seguir cobrando: esa venta "
    "sale como ticket, sin número fiscal.");

}  // namespace

// Gathers what the payment dialog needs, so the dialog does not have to read the cart, the
// settings or the permissions itself.
CheckoutInput PosScreenState::checkoutInput(const QString& metodo) const {
    const double rate = _business.taxRate;
    // The default customer does not count as registered, so the dialog offers no points for it
    // even with loyalty switched on.
    const bool registered = _customer && !_customer->isDefault;
    CheckoutInput input;
    input.cartTotal = total();
    input.symbol = _business.currencySymbol;
    input.hasCustomer = registered;
    input.customerPoints = _customer ? static_cast<int>(_customer->points) : 0;
    input.pointValue = _loyalty.pointValue;
    input.minRedeem = _loyalty.minRedeem;
    input.loyaltyOn = _loyalty.enabled && registered;
    for (const CartLine& line : _cart) {
        input.items.append(
            {line.displayName(), line.qty, line.price, line.total(), line.product.imagePath});
        // The tax is already inside the line total and is split out as in paraElCliente(): 230.00
        // at 15 holds 30.00.
        if (rate > 0 && !line.product.exempt)
            input.isv += line.total() * rate / (100 + rate);
    }
    input.customerName = _customer ? _customer->name : QStringLiteral("Consumidor Final");
    const std::optional<AppUser>& user = AuthService::instance().currentUser();
    input.sellerName = user ? user->name : QString();
    input.taxRate = rate;
    input.tipOn = _business.tipEnabled && _business.tipRate > 0;
    input.tipRate = _business.tipRate;
    input.metodo = metodo;
    input.canDiscount = AuthService::instance().can(QStringLiteral("discount"));
    input.canSellCredit = AuthService::instance().can(QStringLiteral("sell_credit"));
    input.allowUnpaid = PosSettings::allowUnpaid;
    return input;
}

// Copies the cart into the rows to be saved. Price, list price, promotion and discount are taken
// from the line as it stands, so the sale records what was charged and not what the catalogue says
// later.
QList<SaleItem> PosScreenState::saleItems() const {
    QList<SaleItem> items;
    items.reserve(_cart.size());
    for (const CartLine& line : _cart) {
        SaleItem item;
        item.productId = line.product.id;
        item.code = line.code();
        item.name = line.displayName();
        item.qty = line.qty;
        item.price = line.price;
        item.exempt = line.product.exempt;
        item.variantId = line.variant ? line.variant->id : std::nullopt;
        item.promo = line.promoName;
        item.listPrice = line.listPrice;
        item.discount = line.discount;
        item.unitName = line.unit ? line.unit->name : QString();
        // A factor of 1 stands for the base unit, so quantity times factor holds for lines without
        // a presentation too.
        item.unitFactor = line.unit ? line.unit->factor : 1;
        item.serial = line.serial;
        items.append(item);
    }
    return items;
}

// Runs a sale from the press of a charge button to the saved sale. Two flags guard it:
// _checkingOut is up for the whole call, while _charging goes up once the cashier has accepted the
// payment and makes canCharge() false.
void PosScreenState::checkout(const QString& metodo) {
    // Raised before the first wait: a second press during the register and
    // stock checks, or from inside a dialog's loop, must not start another sale.
    if (_cart.isEmpty() || _charging || _checkingOut)
        return;
    const QPointer<PosScreenState> alive(this);
    const FlagUp running(this, _checkingOut);
    // Asked of the repository and not taken from _registerOpen, since the register may have been
    // closed after the last load.
    if (!_registerRepo.hasOpen()) {
        _registerOpen = false;
        Q_EMIT changed();
        prompts_.titledToast(PosPrompts::Tone::warning, QStringLiteral("La caja está cerrada"),
                             QStringLiteral("Abrí la caja con el fondo de cambio para poder cobrar."));
        return;
    }
    if (!revisarExistenciasAntesDeCobrar() || !alive)
        return;
    const std::optional<CheckoutResult> result = prompts_.checkout(checkoutInput(metodo));
    if (!alive || !result)
        return;
    // Raised and announced before saving, so the view can disable its buttons. charge() lowers it
    // on failure and resetForNextSale() on success.
    _charging = true;
    Q_EMIT changed();
    charge(*result);
}

// Saves the sale. On a failure the cart and customer stay as they were and _charging comes down,
// so the cashier can correct the problem and charge again.
void PosScreenState::charge(const CheckoutResult& result) {
    const QPointer<PosScreenState> alive(this);
    Sale sale;
    try {
        QString number;
        // A fiscal number is requested only for an official invoice. Otherwise it stays empty, and
        // finishSale() then announces the sale by its reference.
        if (_facturaOficial && _business.sarConfigured())
            number = FiscalService::instance().nextInvoice().number;
        const std::optional<AppUser>& user = AuthService::instance().currentUser();
        const Buyer buyer = facturarA();
        SaleOptions options;
        options.userId = user ? user->id : std::nullopt;
        options.userName = user ? user->name : QString();
        options.discount = result.discount;
        options.payments = result.payments;
        options.note = result.note;
        options.pointsRedeemed = result.pointsRedeemed;
        options.tip = result.tip;
        options.caiNumber = number;
        options.customerName = buyer.name;
        options.customerRtn = buyer.rtn;
        // No payments means the whole sale is left owing, so the paid amount is set to 0
        // explicitly; with payments the option keeps its default.
        if (result.payments.isEmpty())
            options.paid = 0;
        sale = _saleRepo.create(_customer ? _customer->id : std::nullopt, saleItems(), options);
    } catch (const FiscalException& e) {
        if (!alive)
            return;
        _charging = false;
        Q_EMIT changed();
        prompts_.titledToast(PosPrompts::Tone::error, QStringLiteral("No se pudo emitir la factura"),
                             e.message() + kFiscalAdvice);
        return;
    } catch (const std::exception& e) {
        if (!alive)
            return;
        _charging = false;
        Q_EMIT changed();
        const auto* refusal = dynamic_cast<const UserError*>(&e);
        prompts_.titledToast(PosPrompts::Tone::error, QStringLiteral("No se pudo cobrar"),
                             refusal ? refusal->message() : QString::fromStdString(e.what()));
        return;
    }
    // Outside the try on purpose: from here on the sale exists, and an error must not be reported
    // as a failure to charge.
    finishSale(sale, result);
}

// Does what follows a saved sale: frees the screen, drops the held order, reads stock and points
// again, tells the cashier and prints. These steps collect their failures in a list instead of
// stopping, as the sale itself already stands.
void PosScreenState::finishSale(const Sale& sale, const CheckoutResult& result) {
    const QPointer<PosScreenState> alive(this);
    const std::optional<AppUser>& user = AuthService::instance().currentUser();
    const Buyer buyer = facturarA();
    // The receipt, the buyer and the held order's id are taken before the reset, which wipes the
    // cart, the RTN and the id they come from.
    const ReceiptData receipt = saleReceipt(sale, _cart, total(), _business,
                                            {buyer.name, buyer.rtn, user ? user->name : QString()},
                                            result);
    const std::optional<qint64> heldId = _editingHeldId;
    // The sale is saved: the cart goes now, so that nothing that fails below
    // leaves a full cart inviting the cashier to charge it again.
    resetForNextSale();
    QStringList failures;
    try {
        if (heldId) {
            _heldRepo.remove(*heldId);
            _heldCount = _heldRepo.count();
        }
    } catch (const std::exception& e) {
        failures.append(QStringLiteral("no se pudo borrar el pedido guardado (") +
                        QString::fromStdString(e.what()) + u')');
    }
    QString note;
    try {
        // The sale has changed the stock, so the catalogue is read again for the grid and the next
        // stock checks. It emits changed(), hence the test of `alive` after it.
        refreshStockAndTotals();
        if (!alive)
            return;
        note = pointsNote(sale, result.pointsRedeemed);
    } catch (const std::exception& e) {
        failures.append(QStringLiteral("no se pudo leer de nuevo el catálogo o los clientes (") +
                        QString::fromStdString(e.what()) + u')');
    }
    if (!alive)
        return;
    Q_EMIT changed();
    const QString opening = sale.caiNumber.isEmpty() ? QStringLiteral("Venta ") + sale.reference
                                                     : QStringLiteral("Factura ") + sale.caiNumber;
    if (sale.isCredit())
        prompts_.titledToast(PosPrompts::Tone::warning, QStringLiteral("Venta al crédito"),
                             opening + QStringLiteral(" al crédito · saldo ") +
                                 Money::format(sale.balance()) + note);
    else
        prompts_.titledToast(PosPrompts::Tone::success, QStringLiteral("Venta cobrada"),
                             opening + QStringLiteral(" cobrada: ") + Money::format(sale.total) +
                                 note);
    if (!failures.isEmpty())
        prompts_.titledToast(PosPrompts::Tone::warning, QStringLiteral("La venta quedó guardada"),
                             opening + QStringLiteral(" quedó guardada, pero ") +
                                 failures.join(QStringLiteral("; ")) + u'.');
    printOrPreview(receipt);
}

// Readies the screen for another order. The counter goes up so the customer's display sees a new
// sale, and the official invoice returns to on wherever SAR is set up, so switching it off lasts
// for one sale.
void PosScreenState::resetForNextSale() {
    ++_saleCounter;
    _cart.clear();
    _editingHeldId.reset();
    _pendingTableId.reset();
    _heldName.clear();
    _heldNote.clear();
    _charging = false;
    _rtn.clear();
    _rtnNombre.clear();
    _facturaOficial = _business.sarConfigured();
    // With this setting the next order starts with the default customer, or with none if the list
    // has no default; without it, the last customer stays selected.
    if (PosSettings::autoNewOrder) {
        const auto walkIn = std::find_if(_customers.cbegin(), _customers.cend(),
                                         [](const Customer& c) { return c.isDefault; });
        _customer = walkIn != _customers.cend() ? std::optional<Customer>(*walkIn) : std::nullopt;
    }
    Q_EMIT changed();
}

// Builds the points part of the sale's message and, on the way, replaces _customers and _customer
// with fresh data. Returns an empty text when loyalty is off, the customer is not a registered one
// or no points moved.
QString PosScreenState::pointsNote(const Sale& sale, int redeemed) {
    if (!_loyalty.enabled || !_customer || !_customer->id || _customer->isDefault)
        return {};
    // One point for each full earnPer spent: 250.00 at 100 per point earns 2. An earnPer of 0
    // gives none and avoids the division.
    const int earned = _loyalty.earnPer > 0 && sale.total > 0
                           ? static_cast<int>(std::floor(sale.total / _loyalty.earnPer))
                           : 0;
    const QList<Customer> customers = _customerRepo.all();
    // Starts from the customer at hand, so one missing from the fresh list still has a balance to
    // show.
    Customer current = *_customer;
    for (const Customer& customer : customers)
        if (customer.id == _customer->id)
            current = customer;
    _customers = customers;
    _customer = current;
    QStringList parts;
    if (redeemed >= 1)
        parts.append(QStringLiteral("\u2212") + QString::number(redeemed));
    if (earned > 0)
        parts.append(u'+' + QString::number(earned));
    if (parts.isEmpty())
        return {};
    // With 50 redeemed, 2 earned and a balance of 120 this reads "pts −50 +2 (saldo 120)".
    return QStringLiteral("  ·  pts ") + parts.join(u' ') + QStringLiteral(" (saldo ") +
           QString::number(current.points) + u')';
}

// Prints straight away when automatic printing is on; otherwise shows the receipt and leaves
// printing to the cashier.
void PosScreenState::printOrPreview(const ReceiptData& data) {
    if (PosSettings::autoPrint) {
        printReceiptNow(data);
        return;
    }
    const QPointer<PosScreenState> alive(this);
    // The print action may be called after this object is gone, so it holds a QPointer and its own
    // copy of the receipt instead of references.
    prompts_.ticketPreview(PrinterService::instance().receiptPreviewText(data), [alive, data] {
        if (alive)
            alive->printReceiptNow(data);
    });
}

// Sends the receipt and reports the result when it arrives. A result that is neither printed nor
// an error is taken as having no printer chosen, and the cashier is pointed to the settings.
void PosScreenState::printReceiptNow(const ReceiptData& data) {
    PrintQueue::whenDone(PrinterService::instance().printReceipt(data), this,
                         [this](const PrintResult& printed) {
                             if (printed.printed)
                                 prompts_.titledToast(PosPrompts::Tone::success,
                                                      QStringLiteral("Recibo impreso"),
                                                      QStringLiteral("El ticket salió por la impresora"));
                             else if (printed.error)
                                 prompts_.titledToast(PosPrompts::Tone::error,
                                                      QStringLiteral("Impresión"), *printed.error);
                             else
                                 prompts_.titledToast(
                                     PosPrompts::Tone::info, QStringLiteral("No hay impresora"),
                                     QStringLiteral("Elegí la impresora en Configuración → Impresora."));
                         });
}
