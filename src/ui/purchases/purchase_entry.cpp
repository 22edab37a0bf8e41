/*
 * Holds a purchase while it is being entered and works out from it what the form shows and what
 * the save receives. Picked rows become items_, changes of quantity, cost or presentation go
 * through replace(), and totals, margins, balance and texts are computed afresh on each call.
 * Margins and cost jumps rest on what rememberCatalogue() has stored, so the catalogue must be
 * remembered before they can say anything about a product. createArguments() gathers the entry for
 * saving and reset() prepares for the next one.
 */
#include "ui/purchases/purchase_entry.h"

#include "core/money.h"
#include "core/typed_number.h"
#include "ui/shared/dialogs/multi_item_picker.h"

#include <algorithm>
#include <cmath>

namespace {

// The raise divides by 1 - target / 100, which would be zero at 100. Stopping at 95 keeps the
// divisor at 0.05 or more, so a price is at most 20 times the cost.
constexpr double kMaxRaiseTarget = 95;

// Within 0 and `top`, also when `top` falls below 0.
double withinZeroAnd(double value, double top) {
    // std::clamp is undefined when its upper bound lies below its lower one, so the top is lifted
    // to 0 first. A top of -5 gives 0 for every value.
    return std::max(0.0, std::min(value, std::max(top, 0.0)));
}

QString wholeText(double value) {
    return QString::number(std::lround(value));
}

QString percentText(double percent) {
    return wholeText(percent) + u'%';
}

// Fits only words whose plural takes a bare "s".
QString plural(int count, const QString& word) {
    return QString::number(count) + u' ' + word + (count == 1 ? QString() : QStringLiteral("s"));
}

bool isWhole(double value) {
    return value == std::round(value);
}

}  // namespace

QSet<QString> PurchaseEntry::codes() const {
    QSet<QString> codes;
    for (const PurchaseItem& item : items_)
        codes.insert(item.code);
    return codes;
}

QString PurchaseEntry::countText() const {
    return items_.isEmpty() ? QString() : plural(int(items_.size()), QStringLiteral("producto"));
}

void PurchaseEntry::setCatalogueIds(const QSet<qint64>& unitProductIds,
                                    const QSet<qint64>& serialProductIds) {
    unitProductIds_ = unitProductIds;
    serialProductIds_ = serialProductIds;
}

void PurchaseEntry::rememberCatalogue(const QList<PickerProduct>& products) {
    for (const PickerProduct& product : products) {
        salePrices_.insert(product.code, product.price);
        // A product without a cost leaves no entry, and an earlier one stays. Otherwise a first
        // purchase would be compared with a cost of 0.
        if (product.cost > 0)
            lastCosts_.insert(product.code, product.cost);
    }
}

// Rows aren't merged: a code that is already in the purchase gets another line. The answer counts
// the lines really added, which is the number addedMessage() expects.
int PurchaseEntry::append(const QList<PickedRow>& rows) {
    int added = 0;
    for (const PickedRow& row : rows) {
        // Written as a negation so that NaN is skipped too, along with zero and negative
        // quantities.
        if (!(row.qty > 0))
            continue;
        PurchaseItem item;
        item.productId = row.productId;
        item.code = row.code;
        item.name = row.name;
        item.qty = row.qty;
        item.cost = row.price;
        item.landedCost = row.price;
        items_ << item;
        ++added;
    }
    return added;
}

QString PurchaseEntry::addedMessage(int count) {
    return plural(count, QStringLiteral("producto")) + QStringLiteral(" agregado") +
           (count == 1 ? QString() : QStringLiteral("s"));
}

// A quantity of zero or less, or NaN, removes the line, which moves the following ones down by
// one. Indexes held by the caller are stale after that.
void PurchaseEntry::setQty(int index, double qty) {
    if (!valid(index))
        return;
    if (!(qty > 0)) {
        items_.removeAt(index);
        return;
    }
    PurchaseItem item = items_.at(index);
    item.qty = qty;
    replace(index, item);
}

// Stepping down from 1 by 1 reaches 0, and setQty() then removes the line.
void PurchaseEntry::stepQty(int index, double delta) {
    if (valid(index))
        setQty(index, items_.at(index).qty + delta);
}

// A comma counts as the decimal mark, so "2,5" is 2.5. Text that isn't a number leaves the line
// alone, while a typed 0 removes it.
void PurchaseEntry::setQtyFromText(int index, const QString& text) {
    QString plain = text.trimmed();
    plain.replace(u',', u'.');
    bool ok = false;
    const double qty = plain.toDouble(&ok);
    if (ok && std::isfinite(qty))
        setQty(index, qty);
}

// Unreadable, negative or refused amounts keep the earlier cost. Zero is accepted, unlike in
// setQtyFromText(), because goods can come free.
void PurchaseEntry::setCostFromText(int index, const QString& text) {
    const std::optional<double> cost = parseTypedNumber(text);
    if (!valid(index) || !cost || *cost < 0 || amountRefusal(*cost))
        return;
    PurchaseItem item = items_.at(index);
    item.cost = *cost;
    replace(index, item);
}

// The cost is first brought back to one base unit, then up to the new presentation. A box of 12 at
// 120 gives 10, so a pack of 6 without a cost of its own becomes 60; a cost set on the
// presentation wins over that. The quantity stays as it is: 2 boxes turn into 2 packs.
void PurchaseEntry::choosePresentation(int index, const std::optional<ProductUnit>& unit) {
    if (!valid(index))
        return;
    PurchaseItem item = items_.at(index);
    const double baseCost = item.unitFactor > 0 ? item.cost / item.unitFactor : item.cost;
    if (unit) {
        item.cost = unit->cost > 0 ? unit->cost : baseCost * unit->factor;
        item.unitName = unit->name;
        item.unitFactor = unit->factor;
    } else {
        item.cost = baseCost;
        item.unitName.clear();
        item.unitFactor = 1;
    }
    replace(index, item);
}

void PurchaseEntry::remove(int index) {
    if (valid(index))
        items_.removeAt(index);
}

void PurchaseEntry::setSerials(int index, const QStringList& serials) {
    if (valid(index))
        items_[index] = items_.at(index).withSerials(serials);
}

QString PurchaseEntry::qtyText(double qty) {
    return QString::number(qty, 'f', isWhole(qty) ? 0 : 2);
}

// For the edit field, a fraction keeps up to six significant digits: 1.333 stays "1.333" where
// qtyText() shows "1.33". Editing therefore doesn't start from the value rounded for display.
QString PurchaseEntry::qtyEditText(double qty) {
    return isWhole(qty) ? QString::number(qty, 'f', 0) : QString::number(qty);
}

// Whole numbers leave early, so the trimming below only ever meets decimals and can't turn 100
// into 1. 2.5 passes through "2.50" to "2.5", and 3.001 through "3.00" and "3." to "3".
QString PurchaseEntry::numberText(double value) {
    if (isWhole(value))
        return QString::number(value, 'f', 0);
    QString text = QString::number(value, 'f', 2);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

// A line without a product id has no presentations to offer, and needsSerials() treats it alike.
bool PurchaseEntry::hasPresentations(const PurchaseItem& item) const {
    return item.productId && unitProductIds_.contains(*item.productId);
}

bool PurchaseEntry::needsSerials(const PurchaseItem& item) const {
    return item.productId && serialProductIds_.contains(*item.productId);
}

// The base units are rounded to a whole count, halves away from zero, so 2.5 would ask for 3
// numbers.
int PurchaseEntry::serialsNeeded(const PurchaseItem& item) {
    return int(std::lround(item.baseUnits()));
}

std::optional<PurchaseEntry::Chip> PurchaseEntry::unitChip(const PurchaseItem& item) const {
    if (!hasPresentations(item))
        return std::nullopt;
    if (item.unitName.isEmpty())
        return Chip{QStringLiteral("Por unidad")};
    return Chip{item.unitName + QStringLiteral("  ·  entran ") + numberText(item.baseUnits())};
}

std::optional<PurchaseEntry::Chip> PurchaseEntry::serialChip(const PurchaseItem& item) const {
    if (!needsSerials(item))
        return std::nullopt;
    const int needed = serialsNeeded(item);
    const int entered = int(item.serials.size());
    // Nought of nought is not shown as complete, hence the second condition.
    return Chip{QStringLiteral("IMEI / serie  ") + QString::number(entered) +
                    QStringLiteral(" de ") + QString::number(needed),
                entered == needed && needed > 0};
}

// The count must match exactly, so too many numbers hold the purchase back just as too few do.
// Only the first such line is reported, with its index so that the caller can lead there.
std::optional<PurchaseEntry::MissingSerials> PurchaseEntry::firstMissingSerials() const {
    for (int index = 0; index < items_.size(); ++index) {
        const PurchaseItem& item = items_.at(index);
        const int units = serialsNeeded(item);
        if (!needsSerials(item) || item.serials.size() == units)
            continue;
        return MissingSerials{index, QStringLiteral("Faltan números de serie en ") + item.name,
                              QStringLiteral("Van ") + QString::number(item.serials.size()) +
                                  QStringLiteral(" de ") + QString::number(units) +
                                  QStringLiteral(". Cada unidad que entra necesita el suyo.")};
    }
    return std::nullopt;
}

// A price accepted in a raise goes before the catalogue's. Both are per base unit, and the factor
// brings them to the line's presentation, where they can be set against item.cost: 15 with a
// factor of 12 is 180. An unknown code gives 0.
double PurchaseEntry::priceOf(const PurchaseItem& item) const {
    const auto raised = std::find_if(newPrices_.cbegin(), newPrices_.cend(),
                                     [&](const auto& entry) { return entry.first == item.code; });
    const double base =
        raised != newPrices_.cend() ? raised->second : salePrices_.value(item.code, 0.0);
    return base * item.factor();
}

MarginHealth PurchaseEntry::healthOf(const PurchaseItem& item, double target) const {
    return Margin::health(item.cost, priceOf(item), target);
}

// The margin is a share of the price, not of the cost: a cost of 80 and a price of 100 leave 20%,
// and a cost of 120 gives -20%. A line without a price answers first, which also avoids dividing
// by zero.
PurchaseEntry::MarginTag PurchaseEntry::marginTag(const PurchaseItem& item, double target) const {
    const double price = priceOf(item);
    if (!(price > 0))
        return MarginTag{QStringLiteral("sin precio de venta")};
    const QString margin = percentText((price - item.cost) * 100 / price);
    switch (healthOf(item, target)) {
        case MarginHealth::loss:
            return MarginTag{QStringLiteral("pérdida ") + margin, Tone::bad, true};
        case MarginHealth::thin:
            return MarginTag{QStringLiteral("deja ") + margin, Tone::warning, true};
        default:
            return MarginTag{QStringLiteral("deja ") + margin};
    }
}

// Losses are counted apart, but thin lines are flagged with them. With one loss and three thin
// lines the text speaks of 1 product, while `flagged` holds all 4 for the raise.
std::optional<PurchaseEntry::MarginWarning> PurchaseEntry::marginWarning(double target) const {
    MarginWarning warning;
    for (int index = 0; index < items_.size(); ++index) {
        const MarginHealth health = healthOf(items_.at(index), target);
        if (health == MarginHealth::loss)
            ++warning.losses;
        if (health == MarginHealth::loss || health == MarginHealth::thin)
            warning.flagged << index;
    }
    if (warning.flagged.isEmpty())
        return std::nullopt;
    const QString targetText = wholeText(target);
    if (warning.losses == 0) {
        warning.title = QStringLiteral("Esta compra te deja con poca ganancia");
        warning.text = QString::number(warning.flagged.size()) +
                       QStringLiteral(" producto(s) quedan por debajo del ") + targetText +
                       QStringLiteral("% que configuraste como ganancia.");
    } else {
        warning.tone = Tone::bad;
        warning.title = QStringLiteral("Con estos costos vas a vender a pérdida");
        warning.text = QString::number(warning.losses) +
                       QStringLiteral(
                           " producto(s) te costarían más de lo que los vendés. "
                           "Revisá el precio de venta antes de registrar.");
    }
    // Without a target there is no price to work towards, so the button stays empty.
    if (target > 0)
        warning.button = QStringLiteral("Subir el precio para dejar ") + targetText + u'%';
    return warning;
}

// Only a proposal: no price changes until acceptRaise() gets it back. Indexes that no longer exist
// are skipped.
PurchaseEntry::Raise PurchaseEntry::raise(const QList<int>& indexes, double target) const {
    const double kept = std::clamp(target, 0.0, kMaxRaiseTarget);
    Raise raise;
    raise.subtitle = QStringLiteral("Para que cada uno deje el ") + wholeText(target) +
                     QStringLiteral("%. Los precios se cambian al registrar la compra.");
    for (int index : indexes) {
        if (!valid(index))
            continue;
        const PurchaseItem& item = items_.at(index);
        const double unitCost = item.cost / item.factor();
        // For a margin on the price the cost is divided, not increased: 80 at a target of 20 gives
        // 80 / 0.8 = 100, whereas adding 20% would give 96 and leave less. A cost of 0 proposes 0.
        const double basePrice = unitCost > 0 ? unitCost / (1 - kept / 100) : 0;
        // The row shows figures for the line's presentation, while basePrices keeps the price per
        // base unit, which is what priceOf() expects to find.
        raise.rows << RaiseRow{index, item.name, item.cost, priceOf(item),
                               basePrice * item.factor()};
        raise.basePrices << std::pair{item.code, basePrice};
    }
    return raise;
}

// Each code keeps a single entry: a second raise overwrites the first, and priceOf() uses the new
// figure from then on.
void PurchaseEntry::acceptRaise(const Raise& raise) {
    for (const auto& [code, price] : raise.basePrices) {
        const auto earlier = std::find_if(newPrices_.begin(), newPrices_.end(),
                                          [&](const auto& entry) { return entry.first == code; });
        if (earlier != newPrices_.end())
            earlier->second = price;
        else
            newPrices_ << std::pair{code, price};
    }
}

// Tells a product never remembered, which has no value, from one whose price is 0; priceOf()
// answers 0 for both.
std::optional<double> PurchaseEntry::salePrice(const QString& code) const {
    const auto found = salePrices_.constFind(code);
    return found != salePrices_.cend() ? std::optional<double>(*found) : std::nullopt;
}

// Going back to cash forgets the due date and the typed payment, so neither returns if credit is
// chosen again.
void PurchaseEntry::setCredit(bool credit) {
    credit_ = credit;
    if (!credit) {
        due.reset();
        paidText.clear();
    }
}

double PurchaseEntry::total() const {
    return PurchaseItem::totalOf(items_);
}

double PurchaseEntry::paidTyped() const {
    return readTypedNumber(paidText);
}

double PurchaseEntry::freightValue() const {
    return std::max(0.0, readTypedNumber(freightText));
}

// A cash purchase counts as paid in full, whatever was typed. On credit the payment is held
// between 0 and the total: 600 typed against 500 counts as 500.
double PurchaseEntry::paidValue() const {
    return credit_ ? withinZeroAnd(paidTyped(), total()) : total();
}

double PurchaseEntry::balance() const {
    const double total = this->total();
    return withinZeroAnd(total - paidValue(), total);
}

// Compares the typed amount, because paidValue() is already cut to the total and could never
// exceed it.
bool PurchaseEntry::paymentExceeds() const {
    return credit_ && paidTyped() > total() + Money::kPaidTolerance;
}

std::optional<QString> PurchaseEntry::paymentError() const {
    if (!paymentExceeds())
        return std::nullopt;
    return QStringLiteral("La compra es de ") + Money::format(total()) + u'.';
}

QString PurchaseEntry::freightHelp() const {
    if (!(freightValue() > 0))
        return QStringLiteral(
            "Lo que costó traer la mercadería. Sin esto, el costo que ves es el "
            "de la factura y no el que de verdad pagaste.");
    return QStringLiteral(
               "Se reparte entre los productos según lo que vale cada uno. No se le "
               "suma al total: al proveedor se le deben ") +
           Money::format(total()) + QStringLiteral(", el flete se le paga a otro.");
}

// Freight stays outside total(), which is what the supplier is owed. Goods of 500 with 50 of
// freight really cost 550; without freight there is no separate figure to show.
std::optional<double> PurchaseEntry::realCost() const {
    const double freight = freightValue();
    return freight > 0 ? std::optional<double>(total() + freight) : std::nullopt;
}

QString PurchaseEntry::dueText() const {
    return due ? due->toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("Sin fecha");
}

QDate PurchaseEntry::dueFirst(const QDate& today) {
    return today;
}

QDate PurchaseEntry::dueLast(const QDate& today) {
    return today.addDays(730);
}

QDate PurchaseEntry::dueOpening(const QDate& today) const {
    return due.value_or(today.addDays(30));
}

// The reasons come in the order in which they can be put right, and match canRegister() except for
// `saving`, which blocks the button without changing its text.
QString PurchaseEntry::registerText() const {
    if (items_.isEmpty())
        return QStringLiteral("Agregá productos para registrar");
    if (paymentExceeds())
        return QStringLiteral("El abono es mayor que la compra");
    return QStringLiteral("Registrar compra  ·  ") + Money::format(total());
}

bool PurchaseEntry::canRegister() const {
    return !items_.isEmpty() && !saving && !paymentExceeds();
}

// The factor goes along because item.cost is for the chosen presentation, while lastCosts_ holds
// the product's cost from the catalogue.
QList<SaltosDeCosto::Salto> PurchaseEntry::costJumps() const {
    QList<SaltosDeCosto::Linea> lines;
    for (const PurchaseItem& item : items_)
        lines << SaltosDeCosto::Linea{item.code, item.cost, item.unitFactor, item.name};
    return SaltosDeCosto::detectar(lastCosts_, lines);
}

QString PurchaseEntry::costJumpTitle(int count) {
    return count == 1 ? QStringLiteral("Ese costo cambió bastante")
                      : QString::number(count) + QStringLiteral(" costos cambiaron bastante");
}

QString PurchaseEntry::costJumpText(const SaltosDeCosto::Salto& jump) {
    return QStringLiteral("Venía a ") + Money::format(jump.antes) +
           QStringLiteral(" y lo estás poniendo a ") + Money::format(jump.ahora) +
           QStringLiteral(" (") + SaltosDeCosto::variacion(jump) + QStringLiteral(").");
}

// For a cash purchase the due date and the paid amount are left unset, and the supplier's name is
// passed only together with an id. Prices accepted in a raise are not part of these arguments.
PurchaseEntry::CreateArguments PurchaseEntry::createArguments(std::optional<qint64> userId,
                                                              const QString& userName,
                                                              const QString& supplierName) const {
    CreateArguments arguments;
    if (credit_ && due)
        arguments.dueDate = due->toString(QStringLiteral("yyyy-MM-dd"));
    arguments.items = items_;
    if (credit_)
        arguments.paid = paidValue();
    arguments.supplierId = supplierId;
    arguments.details.freight = freightValue();
    arguments.details.supplier = supplierId ? supplierName : QString();
    arguments.details.userId = userId;
    arguments.details.userName = userName;
    return arguments;
}

PurchaseEntry::Notice PurchaseEntry::savedNotice(const Purchase& purchase) {
    const QString title = QStringLiteral("Compra ") + purchase.reference;
    if (purchase.isCredit())
        return Notice{title,
                      Money::format(purchase.total) + QStringLiteral(" · al crédito (saldo ") +
                          Money::format(purchase.balance()) + u')',
                      true};
    return Notice{title, Money::format(purchase.total) + QStringLiteral(" · stock actualizado")};
}

QString PurchaseEntry::storedButMessage(const QString& reference, const QString& failure) {
    return QStringLiteral("La compra ") + reference + QStringLiteral(" quedó registrada, pero ") +
           failure;
}

void PurchaseEntry::reset() {
    items_.clear();
    newPrices_.clear();
    salePrices_.clear();
    supplierId.reset();
    // Also clears the due date and the typed payment.
    setCredit(false);
    freightText.clear();
    saving = false;
}

// Each change sets landedCost back to the line's own cost, as freight isn't spread over the lines
// here. The caller must have checked the index.
void PurchaseEntry::replace(int index, PurchaseItem item) {
    item.landedCost = item.cost;
    items_[index] = item;
}

bool PurchaseEntry::valid(int index) const {
    return index >= 0 && index < items_.size();
}
