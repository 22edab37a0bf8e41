/*
 * Prices cart lines in two passes. The first works line by line: it takes the customer's level
 * price, lets a cheaper quantity break replace it, then lets a promotion win if it really saves
 * more. The second matches combos over the whole cart and spreads their discounts over the lines
 * involved. The second pass reads the prices left by the first, so the order matters. A price
 * picked by hand sets a flag that both passes respect when they write prices.
 */
#include "selling/cart_pricing.h"

#include "core/combo_matcher.h"
#include "core/promotion.h"
#include "core/text_format.h"
#include "data/catalogue/promotions.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Far below any quantity a shop types, far above binary rounding.
constexpr double kQtySlack = 1e-9;
// Prices closer than this count as equal when a picked price is matched to a level.
constexpr double kSamePrice = 0.001;

// Index is the level minus 1, the same order as the labels; levelPrice, priceOptions and pickPrice
// depend on it.
std::array<double, 4> fourPrices(const Product& product) {
    return {product.price, product.price2, product.price3, product.price4};
}

// Lines that automatic pricing never touches still take part in combos,
// valued at what they charge per base unit.
bool pricedByHand(const CartLine& line) {
    return line.variant || line.unit;
}

// Restates a line for the matcher in base units: 2 boxes of factor 12 at 120 become 24 units at
// 10. A factor of 0 or less counts as 1, which keeps the division valid.
ComboLine comboLineOf(const CartLine& line) {
    ComboLine combo;
    combo.productId = line.product.id;
    if (pricedByHand(line) && !line.manualPrice) {
        const double factor = line.unit && line.unit->factor > 0 ? line.unit->factor : 1;
        combo.qty = line.qty * factor;
        combo.listPrice = line.price / factor;
        combo.price = combo.listPrice;
        combo.discount = line.discount;
        return combo;
    }
    combo.qty = line.qty;
    combo.listPrice = line.listPrice > 0 ? line.listPrice : line.price;
    combo.price = line.price;
    combo.discount = line.discount;
    return combo;
}

// What the combos take off one line in total. `last` points into the list of hits, so that list
// must outlive the share and stay unmodified.
struct ComboShare {
    double amount = 0;
    const ComboHit* last = nullptr;
};

QString comboLabel(const ComboHit& hit) {
    QString label = hit.promotion.shortLabel();
    if (hit.times >= 2)
        label += QStringLiteral(" x") + QString::number(hit.times);
    return label;
}

}  // namespace

int CartPricing::levelOf(const std::optional<Customer>& customer) {
    return customer ? customer->priceLevel : 1;
}

// A level outside 2 to 4, or a level whose price is not above 0, falls back to the product's base
// price.
double CartPricing::levelPrice(const Product& product, int level) {
    double price = product.price;
    if (level >= 2 && level <= 4)
        price = fourPrices(product)[static_cast<size_t>(level - 1)];
    return price > 0 ? price : product.price;
}

std::optional<std::pair<double, double>> CartPricing::breakPrice(const Product& product,
                                                                 double qty) {
    const std::array<std::pair<double, double>, 3> breaks = {
        std::pair{product.qty2, product.price2},
        {product.qty3, product.price3},
        {product.qty4, product.price4}};
    // A level price without a break quantity is no break: it would reach every
    // quantity and give the level's price to everybody.
    bool any = false;
    double price = product.price;
    double reached = 0;
    // Later breaks overwrite earlier ones, so the quantities are expected to rise from qty2 to
    // qty4. With 6 at price 9 and 12 at price 8, a quantity of 7 gives {9, 6}, 12 gives {8, 12}
    // and 5 gives none.
    for (const auto& [from, breakPrice] : breaks) {
        if (!(from > 0 && breakPrice > 0))
            continue;
        any = true;
        // The slack lets a quantity summed from fractions reach its break even when binary
        // rounding leaves it a hair below.
        if (qty + kQtySlack >= from) {
            price = breakPrice;
            reached = from;
        }
    }
    if (!any || reached <= 0)
        return std::nullopt;
    return std::pair{price, reached};
}

// Starts from the product's own prices and not from the line's current one, so repricing again
// with the same inputs does not pile up reductions.
void CartPricing::applyAutoPrice(CartLine& line, int level, const QStringList& labels) {
    if (line.manualPrice || pricedByHand(line))
        return;
    const Product& product = line.product;
    const double listPrice = levelPrice(product, level);
    QString label = level >= 2 ? labels.value(level - 1) : QString();
    double price = listPrice;
    // A break counts only when it beats the level price: a customer whose level gives 8 keeps it
    // against a break at 9.
    if (const auto found = breakPrice(product, line.qty);
        found && found->first > 0 && found->first < listPrice) {
        price = found->first;
        label =
            QStringLiteral("desde ") + exactQuantity(found->second) + u' ' + product.unit.toLower();
    }

    line.listPrice = listPrice;
    const std::optional<BestPromotion> best =
        Promotions::best(product.category, level, product.id.value_or(0), listPrice, line.qty);
    // The promotion competes with the price after any break, on the amount of the whole line. For
    // 3 units at 10, a promotion that keeps the price and takes 10 off charges 20 and so saves 10.
    if (best &&
        Promotion::isRealSaving(line.qty * price - (best->price * line.qty - best->discount))) {
        line.price = best->price;
        line.label = best->promo.shortLabel();
        line.promoName = best->promo.name();
        line.discount = best->discount;
        return;
    }
    // Also clears what an earlier promotion or combo left, since the line may no longer qualify.
    line.price = price;
    line.label = label;
    line.promoName.clear();
    line.discount = 0;
}

void CartPricing::applyCombos(QList<CartLine>& cart, int level) {
    const ComboSets sets = Promotions::comboItems();
    if (sets.isEmpty())
        return;
    // A share on a line that pricing never resets would outlive its combo.
    for (CartLine& line : cart) {
        if (pricedByHand(line) && !line.manualPrice) {
            line.discount = 0;
            line.label.clear();
            line.promoName.clear();
        }
    }
    QList<ComboLine> lines;
    lines.reserve(cart.size());
    // Every line is passed, in cart order, because the keys of a hit's discounts are used below as
    // positions in the cart.
    for (const CartLine& line : cart)
        lines.append(comboLineOf(line));
    const QList<ComboHit> hits = ComboMatcher::match(level, sets, lines, Promotions::all());

    // A line in two combos gives both shares, so the cart charges exactly
    // the sets' prices.
    QHash<int, ComboShare> shares;
    for (const ComboHit& hit : hits) {
        for (auto it = hit.discounts.constBegin(); it != hit.discounts.constEnd(); ++it) {
            ComboShare& share = shares[it.key()];
            share.amount += it.value();
            share.last = &hit;
        }
    }
    for (auto it = shares.constBegin(); it != shares.constEnd(); ++it) {
        if (it.key() < 0 || it.key() >= cart.size())
            continue;
        CartLine& line = cart[it.key()];
        if (line.manualPrice)
            continue;
        // The combo takes the place of a break or promotion price: the line returns to its list
        // price, and the share is taken off that.
        if (!pricedByHand(line) && line.listPrice > 0)
            line.price = line.listPrice;
        // Capped at the line's own amount so its total cannot fall below zero: a share of 12 on a
        // line worth 10 becomes 10.
        line.discount = std::min(it->amount, std::max(0.0, line.price * line.qty));
        line.promoName = it->last->promotion.name();
        line.label = comboLabel(*it->last);
    }
}

// Automatic pricing rewrites price and discount, so run after the combos it would wipe their
// shares.
void CartPricing::reprice(QList<CartLine>& cart, int level, const QStringList& labels) {
    for (CartLine& line : cart)
        applyAutoPrice(line, level, labels);
    applyCombos(cart, level);
}

QList<PriceOption> CartPricing::priceOptions(const Product& product, const QStringList& labels) {
    QList<PriceOption> options;
    const std::array<double, 4> prices = fourPrices(product);
    // A missing price is skipped but the index still advances, so each remaining price keeps the
    // name of its own level.
    for (size_t i = 0; i < prices.size(); ++i)
        if (prices[i] > 0)
            options.append({labels.value(static_cast<qsizetype>(i)), prices[i]});
    return options;
}

void CartPricing::pickPrice(CartLine& line, double price, const QStringList& labels) {
    line.price = price;
    // Keeps later repricing from overwriting the picked price.
    line.manualPrice = true;
    // Equal to the price, so the line reports no saving below list.
    line.listPrice = price;
    line.promoName.clear();
    // Kept, free units or a combo share measured against the old price would
    // come off the new one.
    line.discount = 0;
    line.label.clear();
    const std::array<double, 4> prices = fourPrices(line.product);
    const auto same = std::find_if(prices.cbegin(), prices.cend(), [price](double candidate) {
        return std::abs(candidate - price) < kSamePrice;
    });
    // The first matching level names the line. The base price, or a price matching no level,
    // leaves the label empty.
    if (same != prices.cend() && same != prices.cbegin())
        line.label = labels.value(static_cast<qsizetype>(same - prices.cbegin()));
}
