/*
 * Keeps a product being created or edited as the texts typed in the form, and turns them into the
 * record to save. The constructor fills the texts from an existing product or from the defaults,
 * and the tabs then write into them directly. `refusal` checks them and names the first field to
 * correct; `built` and `saveRequest` convert without checking, so `refusal` has to come first.
 * Variants and combo components live here as lists too, and the combo's margin and servings are
 * worked out from them on each call. Nothing in this code writes to the database.
 */
#include "ui/products/product_form_state.h"

#include "core/code_gen.h"
#include "core/money.h"
#include "core/shop_terms.h"
#include "core/text_format.h"
#include "core/typed_name.h"
#include "core/typed_number.h"
#include "data/catalogue/catalogue_names.h"
#include "data/catalogue/category_repository.h"
#include "data/catalogue/product_defaults.h"
#include "data/catalogue/unit_repository.h"

#include <algorithm>
#include <cmath>

namespace {

const QString kLabelCurrency = QStringLiteral("L");

// Stable, so names that differ only in case keep the order they came in.
void sortIgnoringCase(QStringList& names) {
    std::stable_sort(names.begin(), names.end(),
                     [](const QString& a, const QString& b) { return a.toLower() < b.toLower(); });
}

bool listed(const QStringList& names, const QString& name) {
    return std::any_of(names.cbegin(), names.cend(),
                       [&name](const QString& each) { return CatalogueNames::same(each, name); });
}

// Zero becomes an empty text, which the optional fields accept as "not set".
QString decimalWhenAboveZero(double value) {
    return value > 0 ? decimalText(value) : QString();
}

QString quantityWhenAboveZero(double value) {
    return value > 0 ? exactQuantity(value) : QString();
}

// The first spelling of each name, compared as the catalogue compares them.
QStringList withoutRepeats(const QStringList& names) {
    QStringList kept;
    for (const QString& name : names) {
        if (!listed(kept, name))
            kept << name;
    }
    return kept;
}

// Gives back the trimmed text, so a value of blanks counts as empty and takes the fallback.
QString trimmedOr(const QString& text, const QString& fallback) {
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? fallback : trimmed;
}

}  // namespace

ProductFormState::ProductFormState(const std::optional<Product>& product,
                                   const ProductFormInputs& inputs)
    : edited_(product) {
    categories = inputs.categories;
    sortIgnoringCase(categories);
    brands = inputs.brands;
    priceLabels = inputs.priceLabels;
    // Each component is kept even when its product could not be resolved; `productOf` then finds
    // nothing and the component counts with cost 0 and stock 0.
    for (const ResolvedComponent& resolved : inputs.components) {
        combo << resolved.component;
        if (resolved.product)
            componentProducts_ << PickerProduct::of(*resolved.product);
    }
    variants = inputs.variants;
    if (!product) {
        unit = UnitRepository::kDefault;
        stock = QStringLiteral("0");
        minStock = quantityWhenAboveZero(ProductDefaults::minStock);
        // Takes the first category in the order given by the caller, not the first of the sorted
        // copy made above. Given "Varios, Bebidas" a new product starts in "Varios" although the
        // list shows "Bebidas" first.
        category =
            inputs.categories.isEmpty() ? CategoryRepository::kDefault : inputs.categories.first();
        exempt = ProductDefaults::exempt;
        if (ProductDefaults::autoBarcode)
            code = CodeGen::ean13();
    } else {
        const Product& p = *product;
        code = p.code;
        name = p.name;
        unit = p.unit;
        price = decimalText(p.price);
        price2 = decimalWhenAboveZero(p.price2);
        price3 = decimalWhenAboveZero(p.price3);
        price4 = decimalWhenAboveZero(p.price4);
        cost = decimalText(p.cost);
        stock = decimalText(p.stock);
        minStock = decimalWhenAboveZero(p.minStock);
        location = p.location;
        quickCode = p.quickCode;
        qty2 = quantityWhenAboveZero(p.qty2);
        qty3 = quantityWhenAboveZero(p.qty3);
        qty4 = quantityWhenAboveZero(p.qty4);
        category = p.category;
        brand = p.brand;
        exempt = p.exempt;
        fraction = p.fraction;
        skipKitchen = p.skipKitchen;
        hasSerials = p.hasSerials;
        type = p.type;
        pictureFileName = p.imagePath;
        // Added at the end so that the product's own brand can be chosen even when the list lacks
        // it. If the list already has it, `withoutRepeats` keeps the earlier spelling and drops
        // this one.
        if (!p.brand.trimmed().isEmpty())
            brands << p.brand;
    }
    brands = withoutRepeats(brands);
    sortIgnoringCase(brands);
}

void ProductFormState::generateCode() {
    code = CodeGen::ean13();
}

// A blank choice is ignored and does not mark the category as touched. A name the catalogue does
// not consider the same as a listed one joins the list; for a listed one, the spelling chosen is
// still what the product gets.
void ProductFormState::chooseCategory(const QString& chosen) {
    if (chosen.trimmed().isEmpty())
        return;
    category = chosen;
    categoryTouched = true;
    if (listed(categories, chosen))
        return;
    categories << chosen;
    sortIgnoringCase(categories);
}

// Unlike the category, a blank brand is accepted, which is how a product loses its brand.
void ProductFormState::chooseBrand(const QString& chosen) {
    brand = chosen;
    brandTouched = true;
}

// Leaves `pictureFileName` alone: the stored picture and the newly picked file travel separately
// in the save request.
void ProductFormState::choosePicture(const QString& file) {
    chosenPicture = file;
}

// Clears both, so neither a file just picked nor the stored picture remains in the request.
void ProductFormState::removePicture() {
    chosenPicture.clear();
    pictureFileName.clear();
}

namespace {

constexpr int kGeneralTab = 0;
constexpr int kPricesTab = 1;
constexpr int kStockTab = 2;

// The number fields of the form in the order they are shown, with the tab
// that holds each and the rule it keeps.
struct NumberField {
    const char* name;
    int tab;
    // A pointer to member, so one table serves every form state; `numberRefusal` applies it to its
    // own object.
    QString ProductFormState::* text;
    TypedRule rule;
};

// The table is built on the first call and shared afterwards. Its names must equal the object
// names given to the fields, since `ruleOf` and `shows` match on them. Its order decides which of
// several bad fields in a tab is reported first.
const std::vector<NumberField>& numberFields() {
    static const TypedRule optionalAmount = TypedRule::amount().optional();
    // Empty: that level's price is only applied by hand or by customer.
    static const TypedRule optionalQuantity = TypedRule::quantity().optional().orZero();
    static const std::vector<NumberField> fields = {
        {"ProductPrice", kGeneralTab, &ProductFormState::price, TypedRule::amount()},
        {"ProductCost", kGeneralTab, &ProductFormState::cost, optionalAmount},
        {"ProductPrice2", kPricesTab, &ProductFormState::price2, optionalAmount},
        {"ProductPrice3", kPricesTab, &ProductFormState::price3, optionalAmount},
        {"ProductPrice4", kPricesTab, &ProductFormState::price4, optionalAmount},
        {"ProductQty2", kPricesTab, &ProductFormState::qty2, optionalQuantity},
        {"ProductQty3", kPricesTab, &ProductFormState::qty3, optionalQuantity},
        {"ProductQty4", kPricesTab, &ProductFormState::qty4, optionalQuantity},
        {"InitialStock", kStockTab, &ProductFormState::stock, TypedRule::stock()},
        {"MinStock", kStockTab, &ProductFormState::minStock, TypedRule::stock().optional()},
    };
    return fields;
}

}  // namespace

// Static because a field can ask for its rule without a form at hand. A name outside the table
// gets the optional amount rule instead of an error, so a misspelt name would go unnoticed.
TypedRule ProductFormState::ruleOf(const QString& field) {
    for (const NumberField& each : numberFields()) {
        if (field == QLatin1String(each.name))
            return each.rule;
    }
    return TypedRule::amount().optional();
}

// Says whether a field is on screen for the current type and prices. The initial stock applies to
// new products alone; once saved, the stock is no longer typed here.
bool ProductFormState::shows(const QString& field) const {
    if (field.startsWith(QLatin1String("ProductQty")))
        return showsQuantityBreaks();
    if (field == QLatin1String("InitialStock"))
        return type == Product::kTypeProduct && isNew();
    if (field == QLatin1String("MinStock"))
        return type == Product::kTypeProduct;
    return true;
}

std::optional<ProductFormState::FieldRefusal> ProductFormState::numberRefusal(int tab) const {
    for (const NumberField& field : numberFields()) {
        const QString fieldName = QLatin1String(field.name);
        // Hidden fields are passed over, as the user could not see or correct what they hold.
        if (field.tab != tab || !shows(fieldName))
            continue;
        if (std::optional<QString> refused = TypedValue::refusalOf(this->*field.text, field.rule))
            return FieldRefusal{fieldName, field.tab, *refused};
    }
    return std::nullopt;
}

// Goes through the form from top to bottom and stops at the first problem, so the form can lead
// the user to one field. The code is checked after the General tab's numbers because it stands
// below the prices.
std::optional<ProductFormState::FieldRefusal> ProductFormState::refusal() const {
    if (const std::optional<QString> refused = TypedName::refusalOf(name))
        return FieldRefusal{QStringLiteral("ProductName"), kGeneralTab, *refused};
    if (std::optional<FieldRefusal> refused = numberRefusal(kGeneralTab))
        return refused;
    if (code.trimmed().isEmpty())
        return FieldRefusal{QStringLiteral("ProductCode"), kGeneralTab,
                            QStringLiteral("Escribí el código de barras o tocá «Generar código».")};
    for (const int tab : {kPricesTab, kStockTab}) {
        if (std::optional<FieldRefusal> refused = numberRefusal(tab))
            return refused;
    }
    return std::nullopt;
}

// Names and codes are trimmed, and a blank category or unit becomes its default.
Product ProductFormState::built() const {
    Product p;
    // Without an edited product the id keeps its initial value.
    if (edited_)
        p.id = edited_->id;
    p.code = code.trimmed();
    p.name = name.trimmed();
    p.category = trimmedOr(category, CategoryRepository::kDefault);
    p.unit = trimmedOr(unit, UnitRepository::kDefault);
    p.price = readTypedNumber(price);
    p.cost = readTypedNumber(cost);
    p.type = type;
    // Must follow the assignment of `type`, which is presumably why the check is made on `p`: it
    // depends on the type chosen now, not on the one opened. For an edited product the stored
    // stock is carried over and the text in `stock` is ignored; a new one takes the typed number.
    if (p.tracksStock())
        p.stock = edited_ ? edited_->stock : readTypedNumber(stock);
    p.exempt = exempt;
    p.fraction = fraction;
    p.skipKitchen = skipKitchen;
    p.hasSerials = hasSerials;
    p.imagePath = pictureFileName;
    p.price2 = readTypedNumber(price2);
    p.price3 = readTypedNumber(price3);
    p.price4 = readTypedNumber(price4);
    p.minStock = readTypedNumber(minStock);
    p.location = location.trimmed();
    p.brand = brand.trimmed();
    p.quickCode = quickCode.trimmed();
    p.qty2 = readTypedNumber(qty2);
    p.qty3 = readTypedNumber(qty3);
    p.qty4 = readTypedNumber(qty4);
    return p;
}

ProductSaveRequest ProductFormState::saveRequest(const QString& userName) const {
    ProductSaveRequest request;
    request.product = built();
    request.components = combo;
    request.variants = variants;
    // The category as it was on opening, trimmed like the one in `product` so the two can be
    // compared. Empty for a new product.
    request.openedCategory = edited_ ? edited_->category.trimmed() : QString();
    request.categoryTouched = categoryTouched;
    request.brandTouched = brandTouched;
    request.userName = userName;
    request.pickedPicture = chosenPicture;
    return request;
}

// Built from what is typed at the moment, so a label can be made before saving.
LabelData ProductFormState::labelData() const {
    return {trimmedOr(name, QStringLiteral("Producto")), code.trimmed(), readTypedNumber(price),
            kLabelCurrency};
}

QString ProductFormState::unitWord() const {
    return trimmedOr(unit, UnitRepository::kDefault);
}

// The quantity comes from the stored product, never from the typed text, but the unit follows what
// the form holds now.
QString ProductFormState::lockedStock() const {
    const double stored = edited_ ? edited_->stock : 0;
    const QString shownUnit = trimmedOr(unit, edited_ ? edited_->unit : QString());
    return trimmedQuantity(stored) + u' ' + shownUnit;
}

// The result is never empty. A unit missing from the list is appended so that a product keeps
// showing its own; the comparison is exact, so "Kg" is added beside "kg".
QStringList ProductFormState::unitChoices(const QStringList& unitNames) const {
    QStringList choices = unitNames;
    const QString typed = unit.trimmed();
    if (!typed.isEmpty() && !choices.contains(typed))
        choices << typed;
    if (choices.isEmpty())
        choices << UnitRepository::kDefault;
    return choices;
}

QString ProductFormState::chosenUnit(const QStringList& choices) const {
    const QString typed = unit.trimmed();
    return typed.isEmpty() ? choices.value(0) : typed;
}

// A pack without a price of its own costs the unit price times its factor: with a price of 10 and
// a factor of 12 it gives 120.
double ProductFormState::packPrice(const ProductUnit& pack) const {
    return pack.price > 0 ? pack.price : readTypedNumber(price) * pack.factor;
}

QString ProductFormState::serialsCountLine() const {
    if (serials.isEmpty())
        return QStringLiteral("Todavía no hay aparatos cargados");
    // The two counts are independent: an item that is neither sold nor available appears in
    // neither.
    const auto sold = std::count_if(serials.cbegin(), serials.cend(),
                                    [](const Serial& serial) { return serial.sold(); });
    const auto available = std::count_if(serials.cbegin(), serials.cend(),
                                         [](const Serial& serial) { return serial.available(); });
    // The plural follows the number sold, so 1 gives "1 vendido" and 0 gives "0 vendidos".
    return QString::number(available) + QStringLiteral(" para vender · ") + QString::number(sold) +
           QStringLiteral(" vendido") + (sold == 1 ? QString() : QStringLiteral("s"));
}

// Both words take the same ending: 1 gives "1 aparato agregado", 2 gives "2 aparatos agregados".
QString ProductFormState::serialsAddedMessage(int count) {
    const QString ending = count == 1 ? QString() : QStringLiteral("s");
    return QString::number(count) + QStringLiteral(" aparato") + ending +
           QStringLiteral(" agregado") + ending;
}

// Proposes a price from the cost plus the default margin and returns whether `price` changed. With
// a margin of 25, a cost of 100 gives "125.00"; changing the cost to 80 then gives "100.00".
// Without a positive cost or margin nothing is touched.
bool ProductFormState::suggestPrice() {
    const double costValue = readTypedNumber(cost);
    const double margin = ProductDefaults::margin;
    if (costValue <= 0 || margin <= 0)
        return false;
    const QString typed = price.trimmed();
    // Any text other than the last suggestion counts as the user's own and is kept. The texts are
    // compared, not the numbers, so "125" typed over "125.00" also stops the suggestions until the
    // price is emptied.
    if (!typed.isEmpty() && typed != lastSuggestedPrice)
        return false;
    lastSuggestedPrice = QString::number(Money::roundCents(costValue * (1 + margin / 100)), 'f', 2);
    price = lastSuggestedPrice;
    return true;
}

bool ProductFormState::showsQuantityBreaks() const {
    return !price2.trimmed().isEmpty() || !price3.trimmed().isEmpty() ||
           !price4.trimmed().isEmpty();
}

// Levels count from 1 and the list from 0, so level 2 reads entry 1. A level without a label gives
// an empty text.
QString ProductFormState::levelName(int level) const {
    return priceLabels.value(level - 1);
}

// Replaces the variant at `at`; without a position, or with one outside the list, the variant is
// appended rather than lost.
void ProductFormState::putVariant(const ProductVariant& variant, std::optional<qsizetype> at) {
    if (at && *at >= 0 && *at < variants.size())
        variants[*at] = variant;
    else
        variants << variant;
}

void ProductFormState::removeVariant(qsizetype at) {
    if (at >= 0 && at < variants.size())
        variants.removeAt(at);
}

// Adds a variant for each name the product did not have before the call, and returns how many were
// added. Names are compared exactly, including case.
int ProductFormState::addVariantsNamed(const QStringList& names) {
    QStringList present;
    for (const ProductVariant& variant : variants)
        present << variant.name;
    // Read once and copied into each new variant, so later changes to the product's price do not
    // reach them.
    const double salePrice = readTypedNumber(price);
    int added = 0;
    for (const QString& name : names) {
        if (present.contains(name))
            continue;
        ProductVariant variant;
        variant.name = name;
        variant.price = salePrice;
        variants << variant;
        ++added;
    }
    return added;
}

// The product is kept beside the component because the component itself carries no cost or stock.
void ProductFormState::addComponent(const PickerProduct& product, double qty) {
    combo << ComboComponent{product.id, product.code, product.name, qty};
    componentProducts_ << product;
}

// The product stays in `componentProducts_`. That list is searched by id or code, never by
// position, so the two need not have the same length or order.
void ProductFormState::removeComponent(qsizetype at) {
    if (at >= 0 && at < combo.size())
        combo.removeAt(at);
}

std::optional<PickerProduct> ProductFormState::productOf(const ComboComponent& component) const {
    for (const PickerProduct& product : componentProducts_) {
        // The id decides when the component has one; the code is compared just for components
        // without an id.
        const bool same = component.productId ? product.id == *component.productId
                                              : product.code == component.code;
        if (same)
            return product;
    }
    return std::nullopt;
}

double ProductFormState::costOf(const ComboComponent& component) const {
    const std::optional<PickerProduct> product = productOf(component);
    return product ? product->cost : 0;
}

// The common input for the cost, margin and servings. An unresolved product gives cost 0 and stock
// 0 but keeps its name and quantity.
QList<RecipeLine> ProductFormState::recipeLines() const {
    QList<RecipeLine> lines;
    for (const ComboComponent& component : combo) {
        const std::optional<PickerProduct> product = productOf(component);
        lines << RecipeLine{component.qty, product ? product->cost : 0,
                            product ? product->stock : 0, component.name};
    }
    return lines;
}

std::optional<ProductFormState::ToneLine> ProductFormState::comboMargin() const {
    const double salePrice = readTypedNumber(price);
    // Also keeps the division below from having a zero divisor.
    if (salePrice <= 0)
        return std::nullopt;
    const double recipe = recipeCost(recipeLines());
    // A recipe that costs exactly the price is not a loss: it goes on and shows 0% with the
    // warning tone.
    if (recipe > salePrice)
        return ToneLine{QStringLiteral("Se vende perdiendo"), Tone::bad};
    // A fixed line: below 40 % a combo barely pays for itself.
    constexpr double kHealthyMargin = 40;
    // A share of the sale price, not of the cost: price 100 with a recipe of 60 leaves 40%, which
    // is good, and a recipe of 61 leaves 39%, a warning. The tone is chosen from the exact value,
    // while the text shows it rounded.
    const double margin = (salePrice - recipe) / salePrice * 100;
    return ToneLine{
        QStringLiteral("Deja %1% · ").arg(std::lround(margin)) + Money::format(salePrice - recipe),
        margin >= kHealthyMargin ? Tone::good : Tone::warning};
}

std::optional<ProductFormState::ToneLine> ProductFormState::servingsLine(
    const ShopTerms& terms) const {
    const QList<RecipeLine> lines = recipeLines();
    const std::optional<qint64> servings = servingsAvailable(lines);
    // No count means there is no line to show, which differs from a count of 0, reported below as
    // a shortage.
    if (!servings)
        return std::nullopt;
    // The component that runs out first. It may be absent, so both texts below have a form without
    // its name.
    const std::optional<RecipeLine> first = bottleneck(lines);
    if (*servings <= 0)
        return ToneLine{QStringLiteral("No alcanza para ninguno: se acabó ") +
                            (first ? first->name : QStringLiteral("un ingrediente")),
                        Tone::bad};
    const bool restaurant = terms.item == QStringLiteral("plato");
    return ToneLine{
        (restaurant ? QStringLiteral("Alcanza para ") : QStringLiteral("Se pueden armar ")) +
            QString::number(*servings) + QStringLiteral(" con lo que hay") +
            (first ? QStringLiteral(" · primero se acaba ") + first->name : QString()),
        Tone::plain};
}
