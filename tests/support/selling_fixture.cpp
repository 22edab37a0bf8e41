/*
 * Gives selling tests a ready environment: prompts that answer from preset fields and log what
 * they were asked, a sound player that records its calls, and a fixture that writes products,
 * customers and promotions to the database. The session talks to the scripted prompts, so a test
 * sets the answers, drives the session and then reads the logs. Settings, promotions, the
 * signed-in user and the sound player are shared by the whole process, which is why the fixture
 * resets them.
 */
#include "support/selling_fixture.h"

#include "auth/auth_service.h"
#include "core/text_format.h"
#include "data/cash/register_repository.h"
#include "data/catalogue/product_repository.h"
#include "data/catalogue/product_unit_repository.h"
#include "data/catalogue/promotion_repository.h"
#include "data/catalogue/promotions.h"
#include "data/catalogue/serial_repository.h"
#include "data/people/customer_repository.h"
#include "data/sales/sale_repository.h"
#include "data/settings/business_repository.h"
#include "data/settings/pos_settings.h"
#include "fiscal/fiscal_service.h"
#include "selling/cart.h"
#include "selling/pos_sound.h"
#include "support/test_users.h"
#include "support/wait_until.h"

std::optional<ProductVariant> ScriptedPrompts::pickVariant(const Product&,
                                                           const QList<ProductVariant>& variants) {
    asked.append(QStringLiteral("variante"));
    // The first variant with the preset name wins; with no preset or no match the prompt answers
    // as if dismissed.
    for (const ProductVariant& variant : variants)
        if (variantToPick && variant.name == *variantToPick)
            return variant;
    return std::nullopt;
}

std::optional<QString> ScriptedPrompts::pickSerial(const Product&, const QList<Serial>& available) {
    QStringList numbers;
    for (const Serial& serial : available)
        numbers.append(serial.serial);
    asked.append(QStringLiteral("serie: ") + numbers.join(QStringLiteral(", ")));
    // The answer isn't checked against the offered numbers, so a test can also reply with a serial
    // that wasn't on the list.
    return serialToPick;
}

bool ScriptedPrompts::confirmSellShort(const Shortage& shortage) {
    asked.append(QStringLiteral("vender: ") + shortage.toString());
    return sellAnyway;
}

bool ScriptedPrompts::confirmChargeShort(const QList<Shortage>& shortages) {
    asked.append(QStringLiteral("cobrar: ") + Cart::shortageList(shortages));
    return chargeAnyway;
}

std::optional<double> ScriptedPrompts::pickPrice(const CartLine&,
                                                 const QList<PriceOption>& options) {
    asked.append(QStringLiteral("precio"));
    // Kept so that a test can check which prices were offered, whatever it picks.
    offeredPrices = options;
    return priceToPick;
}

std::optional<SellingPrompts::UnitChoice> ScriptedPrompts::pickUnit(
    const CartLine&, const QList<ProductUnit>& units) {
    asked.append(QStringLiteral("presentación"));
    // Three answers are possible: an unset preset gives no choice at all, an empty name gives a
    // choice holding no unit, and any other name is looked up in `units`.
    if (!unitToPick)
        return std::nullopt;
    if (unitToPick->isEmpty())
        return UnitChoice{};
    for (const ProductUnit& unit : units)
        if (unit.name == *unitToPick)
            return UnitChoice{unit};
    return std::nullopt;
}

std::optional<QString> ScriptedPrompts::editQty(const CartLine&) {
    asked.append(QStringLiteral("cantidad"));
    return qtyToType;
}

std::optional<Customer> ScriptedPrompts::pickCustomer(const QList<Customer>& customers,
                                                      const std::optional<Customer>&,
                                                      const QStringList&) {
    asked.append(QStringLiteral("cliente"));
    for (const Customer& customer : customers)
        if (customerToPick && customer.name == *customerToPick)
            return customer;
    return std::nullopt;
}

void ScriptedPrompts::titledToast(Tone tone, const QString& title, const QString& message) {
    const QString entry = title + QStringLiteral(": ") + message;
    // Each toast lands in `titled` whatever its tone; warnings and errors are also copied to their
    // own lists, so one error adds an entry to both `titled` and `titledErrors`.
    titled.append(entry);
    if (tone == Tone::warning)
        titledWarnings.append(entry);
    if (tone == Tone::error)
        titledErrors.append(entry);
}

void ScriptedPrompts::actionToast(Tone tone, const QString& title, const QString& message,
                                  const QString& actionLabel, const std::function<void()>& act) {
    titledToast(tone, title, message);
    // The action is stored, not run; a test calls it from `actions` to play the user's click.
    actions.append({actionLabel, act});
}

std::optional<CheckoutResult> ScriptedPrompts::checkout(const CheckoutInput& input) {
    checkouts.append(input);
    // The real dialog state does the work, with `pay` acting as the cashier. A `pay` that returns
    // false cancels; without one, the dialog is confirmed as it opens, provided `canConfirm`
    // allows it.
    CheckoutDialogState dialog(input);
    if (pay && !pay(dialog))
        return std::nullopt;
    if (!dialog.canConfirm())
        return std::nullopt;
    return dialog.confirm();
}

void ScriptedPrompts::ticketPreview(const QString& ticket, const std::function<void()>& print) {
    previews.append(ticket);
    // Calling an empty `std::function` would throw, so `print` is tested as well.
    if (printFromPreview && print)
        print();
}

std::optional<SellingPrompts::HoldForm> ScriptedPrompts::holdOrder(const HoldForm& start,
                                                                   bool updating) {
    asked.append((updating ? QStringLiteral("actualizar: ") : QStringLiteral("guardar: ")) +
                 start.name);
    holdsOffered.append(start);
    // An unset `holdAnswer` cancels. One that holds an empty function accepts the form as offered,
    // and one with a function edits a copy, so `holdsOffered` keeps the original.
    if (!holdAnswer)
        return std::nullopt;
    HoldForm form = start;
    if (*holdAnswer)
        (*holdAnswer)(form);
    return form;
}

std::optional<SellingPrompts::HeldOrderChoice> ScriptedPrompts::heldOrders(
    const QList<HeldOrder>& orders) {
    listsShown.append(orders);
    if (!heldAction)
        return std::nullopt;
    // `heldIndex` must lie within the orders listed, as `at` doesn't tolerate an index out of
    // range.
    return HeldOrderChoice{*heldAction, orders.at(heldIndex)};
}

bool ScriptedPrompts::confirmAction(const QString& message, const QString&) {
    asked.append(QStringLiteral("confirmar: ") + message);
    return confirm;
}

bool FakeSoundPlayer::open(const QString& alias, const QString& path) {
    // The attempt is logged even when `openFails` makes it fail.
    events.append(QStringLiteral("open:") + alias);
    openedPaths.append(path);
    return !openFails;
}

// The same numbers go into both the fiscal range and the business record, so the two agree. The
// invoice range must already exist, since its lookup is dereferenced unchecked.
void turnSarOn(qint64 to, qint64 next) {
    FiscalRange range = *FiscalService::instance().of(FiscalRange::kInvoice);
    range.cai = QStringLiteral("ABC-123");
    range.rangeFrom = 1;
    range.rangeTo = to;
    range.nextNumber = next;
    FiscalService::instance().save(range);
    Business business = BusinessRepository().get();
    business.sarEnabled = true;
    business.cai = range.cai;
    business.caiFrom = 1;
    business.caiTo = to;
    business.caiNext = next;
    BusinessRepository().update(business);
}

qint64 nextInvoiceNumber() {
    return FiscalService::instance().of(FiscalRange::kInvoice)->nextNumber;
}

Sale lastSale() {
    const QList<Sale> sales = SaleRepository().recent(1);
    // With no sales yet this gives a default Sale instead of failing.
    return sales.isEmpty() ? Sale{} : sales.first();
}

ProductVariant variant(const QString& name, double price, double stock, const QString& code) {
    ProductVariant made;
    made.name = name;
    made.code = code;
    made.price = price;
    made.stock = stock;
    return made;
}

SellingFixture::SellingFixture() {
    // These are statics, so values left by an earlier test would otherwise carry over.
    PosSettings::soundOn = true;
    PosSettings::soundTone = PosSettings::kDefaultTone;
    PosSettings::stockMode = StockMode::warn;
    PosSound::usePlayer(&sounds);
    Promotions::clear();
    session_ = std::make_unique<SellingSession>(prompts);
}

SellingFixture::~SellingFixture() {
    // The session goes first, while the prompts it was built with still exist.
    session_.reset();
    AuthService::instance().logout();
    PosSettings::allowUnpaid = false;
    PosSettings::autoPrint = false;
    PosSettings::autoNewOrder = true;
    Promotions::clear();
    // The player belongs to this fixture, so the shared pointer must not outlive it.
    PosSound::usePlayer(nullptr);
}

Product SellingFixture::addProduct(const QString& code, double price, double stock,
                                   const QString& name) {
    Product product;
    product.code = code;
    product.name = name.isEmpty() ? QStringLiteral("Producto ") + code : name;
    product.price = price;
    product.stock = stock;
    // The returned product carries its new id, which the other helpers dereference.
    product.id = ProductRepository().create(product);
    return product;
}

Product SellingFixture::withVariants(const Product& product,
                                     const QList<ProductVariant>& variants) {
    ProductRepository().setVariants(*product.id, variants);
    // Hands back the product as it was given; use `reread` for what the database now holds.
    return product;
}

Product SellingFixture::addCombo(const QString& code, double price,
                                 const QList<ComboComponent>& parts, const QString& name) {
    Product combo;
    combo.code = code;
    combo.name = name.isEmpty() ? QStringLiteral("Combo ") + code : name;
    combo.price = price;
    combo.type = Product::kTypeCombo;
    combo.id = ProductRepository().create(combo);
    // The parts are attached by combo id, so the product has to be created first.
    ProductRepository().setComboItems(*combo.id, parts);
    return combo;
}

ProductUnit SellingFixture::addUnit(const Product& product, const QString& name,
                                    const QString& code, double factor, double price) {
    ProductUnit unit;
    unit.productId = *product.id;
    unit.name = name;
    unit.code = code;
    unit.factor = factor;
    unit.price = price;
    return ProductUnitRepository().save(unit);
}

// Works on a copy: the caller's own product stays unmarked, so go on with the returned one.
Product SellingFixture::serialized(Product product) {
    product.hasSerials = true;
    ProductRepository().update(product);
    return product;
}

void SellingFixture::addSerials(const Product& product, const QStringList& numbers) {
    SerialRepository().addToStock(product.code, *product.id, numbers);
}

QString SellingFixture::serialStatus(const Product& product, const QString& number) {
    for (const Serial& serial : SerialRepository().allOf(*product.id))
        if (serial.serial == number)
            return serial.status;
    // An empty status means the product has no such serial.
    return {};
}

void SellingFixture::setTaxRate(double rate) {
    // Reading the record first keeps its other fields, such as those `turnSarOn` wrote.
    Business business = BusinessRepository().get();
    business.taxRate = rate;
    BusinessRepository().update(business);
}

void SellingFixture::readyToSell() {
    signInAdmin();
    openRegister();
    session().load();
}

bool SellingFixture::charge(const QString& method) {
    session().checkout().charge(method);
    const Checkout& checkout = session().checkout();
    // The charge may still be running when the call returns, so this waits for both flags to drop.
    // The result speaks of the wait, not of a sale having been made; `lastSale` shows that.
    return waitUntil([&checkout] { return !checkout.checkingOut() && !checkout.charging(); });
}

void SellingFixture::openRegister() {
    RegisterRepository().open(std::nullopt, QString(), 0);
}

void SellingFixture::signInAdmin() {
    // Sign-in is by PIN alone, so both calls must use the same one.
    addTestUser(QStringLiteral("Ana"), AppUser::kAdmin, QStringLiteral("482913"));
    AuthService::instance().loginConPin(QStringLiteral("482913"));
}

Product SellingFixture::reread(const Product& product) {
    return *ProductRepository().byId(*product.id);
}

Promotion SellingFixture::addPromotion(const Promotion::Fields& fields,
                                       const std::optional<ComboSet>& items) {
    const Promotion saved = PromotionRepository().save(Promotion(fields), items);
    // Saving writes to the database; the load brings the new promotion into the shared list that
    // the constructor cleared.
    Promotions::load();
    return saved;
}

Customer SellingFixture::addCustomer(const QString& name, int priceLevel, const QString& rtn,
                                     const QString& phone) {
    Customer customer;
    customer.name = name;
    customer.priceLevel = priceLevel;
    customer.rtn = rtn;
    customer.phone = phone;
    customer.id = CustomerRepository().create(customer);
    return customer;
}

QStringList cartText(const SellingSession& session) {
    QStringList lines;
    // Gives one text per cart line, in cart order: two units of a line shown as "Producto A" read
    // "Producto A 2".
    for (const CartLine& line : session.cart().lines())
        lines.append(line.displayName() + u' ' + exactQuantity(line.qty));
    return lines;
}
