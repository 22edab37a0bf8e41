/*
 * Holds the lines and the customer of the sale in progress and reprices as they change. An added
 * line passes the quantity check and, unless the stock mode allows everything, a stock check that
 * may refuse it or ask; `put` then merges or appends it, prices it and applies the combos. Line
 * edits end by emitting `changed`, and totals and sale items are worked out from the lines on
 * request. The cart can change or be destroyed while a prompt is open, so line edits that ask look
 * up their line again afterwards.
 */
#include "selling/cart.h"

#include "auth/auth_service.h"
#include "auth/permission_refusal.h"
#include "core/line_quantity.h"
#include "core/typed_value.h"
#include "data/people/customer_repository.h"
#include "data/settings/pos_settings.h"
#include "selling/cart_pricing.h"
#include "selling/counter_setup.h"
#include "selling/pos_sound.h"
#include "selling/selling_prompts.h"

#include <QPointer>
#include <QStringList>

#include <algorithm>
#include <utility>

Cart::Cart(SellingPrompts& prompts, const CounterSetup& setup, QObject* parent)
    : QObject(parent), prompts_(prompts), setup_(setup) {}

int Cart::level() const {
    return CartPricing::levelOf(customer_);
}

void Cart::applyAutoPrice(CartLine& line) {
    CartPricing::applyAutoPrice(line, level(), setup_.business.priceLabels());
}

void Cart::applyCombos() {
    CartPricing::applyCombos(lines_, level());
}

void Cart::reprice() {
    CartPricing::reprice(lines_, level(), setup_.business.priceLabels());
}

// Gives the line only while the same index still holds the same merge key; if it moved or was
// replaced during a prompt, the result is null and the edit is dropped. Use the pointer before
// `lines_` changes again.
CartLine* Cart::lineAt(int index, const QString& key) {
    if (index < 0 || index >= lines_.size() || lines_.at(index).mergeKey() != key)
        return nullptr;
    return &lines_[index];
}

// Matches by the same key as `put`, so adding 2 to a line that holds 3 is judged as 5.
double Cart::qtyAfterAdding(const CartLine& line) const {
    const QString key = line.mergeKey();
    for (const CartLine& held : lines_)
        if (held.mergeKey() == key)
            return held.qty + line.qty;
    return line.qty;
}

// Checks and reports in one: the sound and the reason come before the false, so callers simply
// return.
bool Cart::carries(double qty) {
    const std::optional<QString> refusal = LineQuantity::refusalOf(qty);
    if (refusal) {
        PosSound::problem();
        prompts_.errorToast(*refusal);
    }
    return !refusal;
}

bool Cart::add(CartLine line, bool beep) {
    if (!carries(qtyAfterAdding(line)))
        return false;
    if (PosSettings::stockMode != StockMode::allow) {
        if (const std::optional<Shortage> shortage = shortageOnAdd(line))
            return warnShort(*shortage, std::move(line), beep);
    }
    return put(std::move(line), beep);
}

bool Cart::put(CartLine line, bool beep) {
    // Checked again because a confirmation may have been open since `add` looked, and the held
    // quantity may have grown meanwhile.
    if (!carries(qtyAfterAdding(line)))
        return false;
    if (beep)
        PosSound::added();
    const QString key = line.mergeKey();
    auto same = std::find_if(lines_.begin(), lines_.end(),
                             [&key](const CartLine& held) { return held.mergeKey() == key; });
    if (same != lines_.end()) {
        // Summed first, so that the line is priced on its full quantity.
        same->qty += line.qty;
        applyAutoPrice(*same);
    } else {
        applyAutoPrice(line);
        lines_.append(std::move(line));
    }
    // Combos look at the whole list, so they wait until the new line is in it.
    applyCombos();
    Q_EMIT changed();
    return true;
}

bool Cart::warnShort(const Shortage& shortage, CartLine line, bool beep) {
    PosSound::problem();
    if (PosSettings::stockMode == StockMode::block) {
        prompts_.errorToast(shortage.name +
                            QStringLiteral(": no hay existencia para esa cantidad. Registrá la "
                                           "compra o ajustá la existencia."));
        return false;
    }
    // The pointer is tested after the answer and before `put` touches a member, as the question
    // may outlive the cart.
    const QPointer<Cart> alive(this);
    // Confirmed, the line joins the cart as it stands now, without a second check.
    if (!prompts_.confirmSellShort(shortage) || !alive)
        return false;
    return put(std::move(line), beep);
}

void Cart::pickPrice(int index) {
    if (index < 0 || index >= lines_.size())
        return;
    const QString editPrice = QStringLiteral("edit_price");
    if (!AuthService::instance().can(editPrice)) {
        prompts_.warningToast(PermissionRefusal::of(editPrice));
        return;
    }
    // Taken before the prompt, because afterwards the index alone could point to another line.
    const QString key = lines_.at(index).mergeKey();
    const QPointer<Cart> alive(this);
    const std::optional<double> price = prompts_.pickPrice(
        lines_.at(index),
        CartPricing::priceOptions(lines_.at(index).product, setup_.business.priceLabels()));
    if (!alive || !price)
        return;
    if (CartLine* line = lineAt(index, key)) {
        CartPricing::pickPrice(*line, *price, setup_.business.priceLabels());
        Q_EMIT changed();
    }
}

void Cart::changeQty(int index, double step) {
    if (index < 0 || index >= lines_.size() || !carries(lines_.at(index).qty + step))
        return;
    CartLine& line = lines_[index];
    line.qty += step;
    // A line of 2 with a step of -2 ends at 0 and is removed. The reference `line` is no longer
    // valid after that, so nothing below may use it.
    if (line.qty > 0)
        applyAutoPrice(line);
    else
        lines_.removeAt(index);
    // The whole list is priced again, since the change may make or break a combo with other lines.
    reprice();
    Q_EMIT changed();
}

void Cart::removeLine(int index) {
    if (index < 0 || index >= lines_.size())
        return;
    lines_.removeAt(index);
    reprice();
    Q_EMIT changed();
}

void Cart::editQty(int index) {
    if (index < 0 || index >= lines_.size())
        return;
    const QString key = lines_.at(index).mergeKey();
    const QPointer<Cart> alive(this);
    const std::optional<QString> typed = prompts_.editQty(lines_.at(index));
    if (!alive || !typed)
        return;
    CartLine* line = lineAt(index, key);
    if (!line)
        return;
    // Holds either the number or the reason it was refused; on a refusal the line keeps its
    // quantity.
    const std::variant<double, QString> reading =
        TypedValue::read(*typed, CartLine::typedQuantity());
    if (const QString* refusal = std::get_if<QString>(&reading)) {
        prompts_.errorToast(*refusal);
        return;
    }
    // Only this line: the others and the combos follow at the next full repricing.
    const double qty = std::get<double>(reading);
    if (qty > 0) {
        line->qty = qty;
        applyAutoPrice(*line);
    } else {
        lines_.removeAt(index);
    }
    Q_EMIT changed();
}

void Cart::pickUnit(int index) {
    // The product's id is dereferenced below to fetch its units, so a line without one stops here.
    if (index < 0 || index >= lines_.size() || !lines_.at(index).product.id)
        return;
    const QString key = lines_.at(index).mergeKey();
    const QList<ProductUnit> units = unitRepo_.of(*lines_.at(index).product.id);
    if (units.isEmpty())
        return;
    const QPointer<Cart> alive(this);
    const std::optional<SellingPrompts::UnitChoice> choice =
        prompts_.pickUnit(lines_.at(index), units);
    if (!alive || !choice)
        return;
    CartLine* line = lineAt(index, key);
    // The base unit changes only a line that had a presentation; a
    // presentation, even the same one, prices the line afresh.
    if (!line || (!choice->unit && !line->unit))
        return;
    // The hand-set price, promotion, label and discount of the former unit are wiped before
    // pricing, so none of them carries over to the new one.
    line->unit = choice->unit;
    line->manualPrice = false;
    line->promoName.clear();
    line->label.clear();
    line->discount = 0;
    const ProductUnit* unit = line->unit ? &*line->unit : nullptr;
    // A presentation without a price of its own is charged by its factor: a product at 10 with
    // factor 12 costs 120.
    line->price = !unit             ? line->product.price
                  : unit->price > 0 ? unit->price
                                    : line->product.price * unit->factor;
    applyAutoPrice(*line);
    applyCombos();
    Q_EMIT changed();
}

void Cart::pickCustomer() {
    const QPointer<Cart> alive(this);
    const std::optional<Customer> chosen =
        prompts_.pickCustomer(customers_, customer_, setup_.business.priceLabels());
    if (alive && chosen)
        setCustomer(*chosen);
}

void Cart::setCustomer(const std::optional<Customer>& customer) {
    // The level is read on both sides of the switch, so a customer of the same level leaves the
    // prices untouched and shows no message.
    const int before = level();
    customer_ = customer;
    const bool levelChanged = level() != before;
    if (levelChanged)
        reprice();
    Q_EMIT changed();
    if (!levelChanged || lines_.isEmpty())
        return;
    // Labels count from 0, so level 2 reads entry 1; levels below 2 are the normal list.
    prompts_.infoToast(level() < 2 ? QStringLiteral("Precios ajustados a la lista normal")
                                   : QStringLiteral("Precios ajustados a ") +
                                         setup_.business.priceLabels().value(level() - 1));
}

// Computed afresh on each call, so no kept figure can lag behind the lines.
CartTotals Cart::totals() const {
    return CartTotals::of(lines_, setup_.business.taxRate);
}

double Cart::total() const {
    return totals().total;
}

QList<SaleItem> Cart::saleItems() const {
    QList<SaleItem> items;
    items.reserve(lines_.size());
    for (const CartLine& line : lines_)
        items.append(line.toSaleItem());
    return items;
}

bool Cart::holdsSerial(const QString& serial) const {
    return std::any_of(lines_.cbegin(), lines_.cend(),
                       [&serial](const CartLine& line) { return line.serial == serial; });
}

void Cart::assignCustomers(const QList<Customer>& customers, const Customer& fallback) {
    customers_ = customers;
    // A customer already chosen stays when the list is loaded again.
    if (!customer_)
        customer_ = fallback;
}

void Cart::know(const Customer& customer) {
    const auto held = std::find_if(customers_.begin(), customers_.end(),
                                   [&customer](const Customer& c) { return c.id == customer.id; });
    if (held != customers_.end())
        *held = customer;
    else
        customers_.append(customer);
    // The sale holds its own copy of the customer, apart from the list, so both have to be
    // updated.
    if (customer_ && customer_->id == customer.id)
        customer_ = customer;
}

// The lines keep the prices they arrive with, as nothing is repriced here. Without an id, or with
// one not in the list, the current customer stays.
void Cart::replace(QList<CartLine> lines, std::optional<qint64> customerId) {
    lines_ = std::move(lines);
    if (customerId) {
        const auto found =
            std::find_if(customers_.cbegin(), customers_.cend(),
                         [&customerId](const Customer& c) { return c.id == customerId; });
        if (found != customers_.cend())
            customer_ = *found;
    }
    Q_EMIT changed();
}

void Cart::clear() {
    lines_.clear();
    Q_EMIT changed();
}

void Cart::startNextSale() {
    lines_.clear();
    // With the setting off, the customer carries over to the next sale. With it on, the default
    // customer returns, or none when the list has no default.
    if (PosSettings::autoNewOrder) {
        const auto walkIn = std::find_if(customers_.cbegin(), customers_.cend(),
                                         [](const Customer& c) { return c.isDefault; });
        customer_ = walkIn != customers_.cend() ? std::optional<Customer>(*walkIn) : std::nullopt;
    }
    Q_EMIT changed();
}

// ---- Stock checks ----

QString Cart::stockKey(const CartLine& line) {
    // Product 12 with variant 3 gives "12#3", and without a variant "12#"; a product without an id
    // goes by its code. The unit is left out, so all presentations of a product share one key.
    const QString productPart =
        line.product.id ? QString::number(*line.product.id) : line.product.code;
    const QString variantPart =
        line.variant && line.variant->id ? QString::number(*line.variant->id) : QString();
    return productPart + u'#' + variantPart;
}

QList<StockLine> Cart::stockLines(const QList<CartLine>& lines) {
    QList<StockLine> result;
    result.reserve(lines.size());
    // The stock comes from the variant when the line has one, which matches how the key tells
    // variants apart.
    for (const CartLine& line : lines)
        result.append({stockKey(line), line.displayName(), line.product.tracksStock(),
                       line.baseQty(), line.variant ? line.variant->stock : line.product.stock});
    return result;
}

std::optional<Shortage> Cart::shortageOnAdd(const CartLine& line) const {
    const QString key = stockKey(line);
    // The new line is tested on a copy together with those already held, so `lines_` stays as it
    // is if the sale is refused.
    QList<CartLine> lines = lines_;
    lines.append(line);
    // Shortages are matched by name, and lines with one stock key may be displayed under different
    // names. The first held line's name is therefore tried besides the new line's, and shortages
    // of other items are passed over.
    const auto reference =
        std::find_if(lines_.cbegin(), lines_.cend(),
                     [&key](const CartLine& held) { return stockKey(held) == key; });
    const QString referenceName =
        reference != lines_.cend() ? reference->displayName() : line.displayName();
    for (const Shortage& shortage : shortagesOf(stockLines(lines)))
        if (shortage.name == referenceName || shortage.name == line.displayName())
            return shortage;
    return std::nullopt;
}

QString Cart::shortageList(const QList<Shortage>& shortages) {
    // One shortage per line with no break after the last; an empty list gives an empty text.
    QStringList lines;
    for (const Shortage& shortage : shortages)
        lines.append(QStringLiteral("•  ") + shortage.toString());
    return lines.join(u'\n');
}
