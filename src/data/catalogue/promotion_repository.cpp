/*
 * Stores promotions with the product sets of combos, and works out what a promotion does to prices
 * and what it gave away in past sales. `save` runs `validate`, which hands over to one check per
 * kind, and then writes the promotion and its set in one transaction. `preview` takes candidates
 * from `productsFor` and lets the promotion itself compute each new price. `report` reads only
 * sale lines, so it does not depend on the promotion still being stored.
 */
#include "data/catalogue/promotion_repository.h"

#include "core/date_time_text.h"
#include "core/typed_name.h"
#include "core/typed_number.h"
#include "core/user_error.h"
#include "data/models/promotion_row.h"
#include "data/models/row_fields.h"
#include "data/transaction_scope.h"
#include "db/app_exec.h"

#include <QStringList>

#include <cmath>

namespace {

const QString kPromotions = QStringLiteral("promotions");
const QString kItems = QStringLiteral("promotion_items");

constexpr int kMinTaken = 2;
constexpr int kMinPaid = 1;
constexpr double kHundredPercent = 100;

QList<Promotion> promotionsOf(const Rows& rows) {
    QList<Promotion> promotions;
    promotions.reserve(rows.size());
    for (const Row& row : rows)
        promotions << PromotionRow::fromMap(row);
    return promotions;
}

double setQuantity(const Row& row) {
    return RowFields::number(row, QStringLiteral("qty"), 1);
}

// The sentences hold accented letters, so their bytes are read as UTF-8. Marked noreturn because
// callers rely on it to stop at the first broken rule.
[[noreturn]] void refuse(const char* message) {
    throw UserError(QString::fromUtf8(message));
}

// For a combo, `value` is the price of the whole package, not a discount.
void checkCombo(const Promotion& p, const std::optional<ComboSet>& items) {
    if (p.value() <= 0)
        refuse("El precio del paquete tiene que ser mayor que cero.");
    // The set has one entry per product, so size counts different products: one product with
    // quantity 2 is a single entry and is refused. A missing set is refused as well, so every
    // combo that passes brings its items.
    if (!items || items->size() < 2)
        refuse("Un combo lleva al menos dos productos distintos.");
    for (const double qty : *items) {
        if (!(qty > 0))
            refuse("Cada producto del combo lleva al menos uno.");
    }
}

// For this kind `value` is how many units are taken and `pay` how many are paid. Both are cut to
// whole units before comparing, as `preview` does with the units taken: 3.9 and 2 count as take 3,
// pay 2, while 3.5 and 3.2 become 3 and 3 and are refused because nothing is free.
void checkNxM(const Promotion& p) {
    const double taken = std::floor(p.value());
    const double paid = std::floor(p.pay());
    if (taken < kMinTaken || paid < kMinPaid)
        refuse("Un \"lleva N paga M\" necesita llevar 2 o más y pagar al menos 1.");
    if (paid >= taken)
        throw UserError(QStringLiteral("Pagando %1 de cada %2 no se regala nada. Lo que paga "
                                       "tiene que ser menos de lo que lleva.")
                            .arg(qint64(paid))
                            .arg(qint64(taken)));
}

// Handles the two kinds left, where `value` is either a percentage or the offer price. A
// percentage must lie strictly between 0 and 100, so 99.5 passes and 100 does not; an offer price
// has only the lower bound here.
void checkReduction(const Promotion& p) {
    if (p.isPercent() && p.value() <= 0)
        refuse("El descuento tiene que ser mayor que cero.");
    if (!p.isPercent() && p.value() <= 0)
        refuse("El precio de oferta tiene que ser mayor que cero.");
    if (p.isPercent() && p.value() >= kHundredPercent)
        refuse(
            "Un 100% de descuento es regalar el producto. Si es lo que querés, usá un precio "
            "de oferta.");
}

}  // namespace

QList<Promotion> PromotionRepository::all() const {
    return promotionsOf(
        db().rawQuery(QStringLiteral("SELECT * FROM promotions ORDER BY active DESC, id DESC")));
}

std::optional<Promotion> PromotionRepository::byId(qint64 id) const {
    const QList<Promotion> found = promotionsOf(
        db().rawQuery(QStringLiteral("SELECT * FROM promotions WHERE id = ? LIMIT 1"), {id}));
    return found.isEmpty() ? std::nullopt : std::optional(found.first());
}

ComboSet PromotionRepository::itemsOf(qint64 promotionId) const {
    ComboSet set;
    const Rows rows = db().rawQuery(
        QStringLiteral("SELECT product_id, qty FROM promotion_items WHERE promo_id = ?"),
        {promotionId});
    for (const Row& row : rows)
        set.insert(row.toInt(QStringLiteral("product_id")), setQuantity(row));
    return set;
}

ComboSets PromotionRepository::allComboItems() const {
    ComboSets sets;
    const Rows rows =
        db().rawQuery(QStringLiteral("SELECT promo_id, product_id, qty FROM promotion_items"));
    for (const Row& row : rows)
        sets[row.toInt(QStringLiteral("promo_id"))].insert(row.toInt(QStringLiteral("product_id")),
                                                           setQuantity(row));
    return sets;
}

// The first broken rule throws, so the order decides which sentence the user sees: the name, then
// the rules of the kind, then scope and dates. It reads nothing from the database.
void PromotionRepository::validate(const Promotion& p, const std::optional<ComboSet>& items) {
    if (p.name().trimmed().isEmpty())
        refuse("La promoción necesita un nombre.");
    if (const std::optional<QString> refused = TypedName::refusalOf(p.name()))
        throw UserError(*refused);
    // Only combos and offer prices hold money in `value`; a percentage or a unit count is not an
    // amount.
    if (!p.isNxM() && !p.isPercent())
        requireAmountFits(p.value());
    if (p.isCombo())
        checkCombo(p, items);
    else if (p.isNxM())
        checkNxM(p);
    else
        checkReduction(p);
    if (p.scope() == Promotion::kScopeCategory && p.target().trimmed().isEmpty())
        refuse("Elegí la categoría.");
    if (p.scope() == Promotion::kScopeProduct && !p.productId())
        refuse("Elegí el producto.");
    // Either end may be empty, which leaves the period open on that side. Equal dates pass and
    // make a promotion of one day.
    if (!p.startsOn().isEmpty() && !p.endsOn().isEmpty() && p.endsOn() < p.startsOn())
        refuse("La fecha final es anterior a la inicial.");
    // A percentage over the whole inventory is allowed, since each product keeps a price of its
    // own; a fixed price of 500 would put 500 on all of them.
    if (p.kind() == Promotion::kPrice && p.scope() == Promotion::kScopeAll)
        refuse(
            "Un precio de oferta para TODO el inventario le pondría el mismo precio a todo. "
            "Elegí una categoría o un producto.");
}

Promotion PromotionRepository::save(const Promotion& promotion,
                                    const std::optional<ComboSet>& items) const {
    // Before the transaction, so a refused promotion never opens one.
    validate(promotion, items);
    return inTransaction(db(), [&](AppExec& exec) {
        qint64 id = 0;
        if (promotion.id()) {
            id = *promotion.id();
            // No row updated means the id no longer exists. The throw leaves the transaction
            // before the set is touched, so no items are written for a deleted promotion.
            if (exec.update(kPromotions, PromotionRow::toMap(promotion), QStringLiteral("id = ?"),
                            {id}) == 0)
                refuse("La promoción ya no existe.");
        } else {
            id = exec.insert(
                kPromotions,
                PromotionRow::toMap(promotion.withCreatedAt(DateTimeText::isoLocalNow())));
        }
        if (promotion.isCombo() && items) {
            // The old set goes first, so a product taken out of the combo does not linger and a
            // changed quantity does not become a second row.
            exec.remove(kItems, QStringLiteral("promo_id = ?"), {id});
            for (auto it = items->constBegin(); it != items->constEnd(); ++it)
                exec.insert(kItems, {{QStringLiteral("promo_id"), id},
                                     {QStringLiteral("product_id"), it.key()},
                                     {QStringLiteral("qty"), it.value()}});
        }
        // Read through the transaction's own executor, which sees the row before it is committed.
        // The row was written just above, so the optional holds a value.
        return *PromotionRepository(&exec).byId(id);
    });
}

void PromotionRepository::remove(qint64 id) const {
    inTransaction(db(), [&](AppExec& exec) {
        exec.remove(kPromotions, QStringLiteral("id = ?"), {id});
        exec.remove(kItems, QStringLiteral("promo_id = ?"), {id});
    });
}

// Writes the one column and skips `validate`, so switching a promotion on or off leaves its other
// fields as stored.
void PromotionRepository::setActive(qint64 id, bool active) const {
    db().update(kPromotions, {{QStringLiteral("active"), RowFields::flagValue(active)}},
                QStringLiteral("id = ?"), {id});
}

// Gives candidates only; `preview` still asks `appliesTo` for each product with its real id. A
// combo has no use for it, as `preview` returns before the call.
QList<Product> PromotionRepository::productsFor(const Promotion& promotion) const {
    // Only the rows the promotion can apply to are read, matched by the
    // promotion's own rule: a whole catalogue is large.
    if (promotion.scope() == Promotion::kScopeProduct) {
        if (!promotion.productId())
            return {};
        return RowFields::mapAll<Product>(db().rawQuery(
            QStringLiteral("SELECT * FROM products WHERE id = ?"), {*promotion.productId()}));
    }
    if (promotion.scope() != Promotion::kScopeCategory)
        return RowFields::mapAll<Product>(
            db().rawQuery(QStringLiteral("SELECT * FROM products ORDER BY name")));
    // The distinct categories are tested in code by `appliesTo` and the matching ones go into the
    // query exactly as stored. Two spellings of a category are two values here, and each is judged
    // by the promotion's rule, not by SQL equality.
    QVariantList categories;
    const Rows rows = db().rawQuery(QStringLiteral("SELECT DISTINCT category FROM products"));
    for (const Row& row : rows) {
        const QString category = row.toText(QStringLiteral("category"));
        if (promotion.appliesTo(category, 0))
            categories << category;
    }
    // Without this the query below would be built with an empty `IN ()`.
    if (categories.isEmpty())
        return {};
    // One mark per category, so three give "?,?,?" and the values are bound, not pasted into the
    // SQL.
    QStringList marks(categories.size(), QStringLiteral("?"));
    return RowFields::mapAll<Product>(
        db().rawQuery(QStringLiteral("SELECT * FROM products WHERE category IN (%1) ORDER BY name")
                          .arg(marks.join(u',')),
                      categories));
}

QList<PromotionPreview> PromotionRepository::preview(const Promotion& promotion) const {
    // A combo prices a set of products together, so there is no new price for a single one.
    if (promotion.isCombo())
        return {};
    const double taken = std::floor(promotion.value());
    QList<PromotionPreview> previews;
    for (const Product& product : productsFor(promotion)) {
        if (!product.id || !promotion.appliesTo(product.category, *product.id))
            continue;
        const double price = product.price;
        if (promotion.isNxM()) {
            // Compares the cost of one full group with and without the promotion. At price 100
            // with 3 taken and 1 free unit, free is 100 and after is 200 against 300, so the
            // product is listed with 200 for 3 units. At price 0 nothing is free, after equals the
            // full cost and the product is left out.
            const double free = price > 0 ? promotion.freeUnits(taken) * price : 0;
            const double after = price * taken - free;
            if (after < price * taken)
                previews << PromotionPreview{product, price, after, taken};
        } else {
            // Here the price is per unit, and the last field is 0 because no group size applies. A
            // result equal to or above the current price is not listed.
            const double after = promotion.priceFrom(price);
            if (after < price)
                previews << PromotionPreview{product, price, after, 0};
        }
    }
    return previews;
}

QList<PromotionResult> PromotionRepository::report(const QDateTime& from,
                                                   const QDateTime& to) const {
    // The discount adds the cut per unit times the quantity to the line's own discount: list price
    // 100, sold at 80, quantity 3 and line discount 10 give 20 * 3 + 10 = 70. Lines are grouped by
    // the promotion text stored on them, so promotions with the same text share a row. DISTINCT
    // counts a sale once even when several of its lines had the promotion. The bounds are bound as
    // ISO local text, so stored sale dates must have the same form to compare rightly.
    return RowFields::mapAll<PromotionResult>(db().rawQuery(
        QStringLiteral("SELECT si.promo AS promo, SUM(si.qty) AS unidades, SUM(si.total) AS venta, "
                       "SUM((si.list_price - si.price) * si.qty + si.discount) AS descuento, "
                       "COUNT(DISTINCT si.sale_id) AS facturas "
                       "FROM sale_items si JOIN sales s ON s.id = si.sale_id "
                       "WHERE si.promo <> '' AND s.voided_at = '' AND s.date >= ? AND s.date <= ? "
                       "GROUP BY si.promo ORDER BY descuento DESC"),
        {DateTimeText::isoLocal(from), DateTimeText::isoLocal(to)}));
}
