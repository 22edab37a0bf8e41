/*
 * Takes a cart from the press of the charge button to a saved sale and its ticket. A charge checks
 * the register and the stock, opens the payment dialog, turns its answer into one request with its
 * own key and submits it, and the outcome then finishes, repeats or drops that sale. On a database
 * that waits on the network the checks and the submission run as jobs and come back through
 * callbacks; otherwise they run straight through on the calling thread. The flags for checking
 * out, checking and charging, with the sent sale, decide what may start meanwhile. Dialogs can
 * outlive the checkout, so code after one tests a QPointer before touching members.
 */
#include "selling/checkout.h"

#include "auth/auth_service.h"
#include "core/money.h"
#include "core/typed_value.h"
#include "data/company/database_task.h"
#include "data/company/local_db.h"
#include "data/people/customer_repository.h"
#include "data/settings/pos_settings.h"
#include "db/error_sentence.h"
#include "printing/print_queue.h"
#include "printing/printer_service.h"
#include "printing/receipt_header.h"
#include "selling/cart.h"
#include "selling/counter_catalogue.h"
#include "selling/counter_setup.h"
#include "selling/held_orders.h"
#include "selling/pos_sound.h"
#include "selling/sale_submission.h"
#include "selling/stock_guard.h"
#include "selling/selling_prompts.h"

#include <QHash>
#include <QPointer>
#include <QUuid>

#include <algorithm>
#include <utility>

namespace {

// Lowers a flag when the scope ends, unless its owner went first.
class FlagUp {
public:
    // The flag goes up on construction and must be a member of `owner`: the QPointer turns null
    // when the owner is destroyed, and the destructor then leaves the dead reference alone.
    FlagUp(QObject* owner, bool& flag) : owner_(owner), flag_(flag) { flag_ = true; }
    ~FlagUp() {
        if (owner_)
            flag_ = false;
    }
    FlagUp(const FlagUp&) = delete;
    FlagUp& operator=(const FlagUp&) = delete;

private:
    QPointer<QObject> owner_;
    bool& flag_;
};

// Shared by the standing notice of `waitNotice` and the toast of `tellUnsaved`, so both give the
// same instructions.
const QString kAskAgainAdvice = QStringLiteral(
    "Revisá que la PC principal esté encendida y con Tavrin abierto, y tocá «Preguntar de "
    "nuevo»: no se pierde nada.");

// Starts with a blank line because it is appended to the outcome's own message.
const QString kFiscalAdvice = QStringLiteral(
    "\n\nMientras tanto podés apagar «Factura oficial (CAI)» y seguir cobrando: esa venta "
    "sale como ticket, sin número fiscal.");

// Items without a product id are skipped, and a product sold on two lines appears twice.
QList<qint64> productIdsOf(const QList<SaleItem>& items) {
    QList<qint64> ids;
    for (const SaleItem& item : items)
        if (item.productId)
            ids.append(*item.productId);
    return ids;
}

QString cashierName() {
    const std::optional<AppUser>& user = AuthService::instance().currentUser();
    return user ? user->name : QString();
}

}  // namespace

// The collaborators are kept by reference and must outlive the checkout. The timer is its child,
// so it is destroyed with it and cannot fire afterwards.
Checkout::Checkout(SellingPrompts& prompts, const CounterSetup& setup, Cart& cart,
                   CounterCatalogue& catalogue, HeldOrders& held, std::function<void()> reload,
                   QObject* parent)
    : QObject(parent),
      prompts_(prompts),
      setup_(setup),
      cart_(cart),
      catalogue_(catalogue),
      held_(held),
      reload_(std::move(reload)),
      quietWait_(new QTimer(this)) {
    quietWait_->setSingleShot(true);
    quietWait_->setInterval(kQuietWaitMs);
    connect(quietWait_, &QTimer::timeout, this, [this] {
        waitedLong_ = true;
        Q_EMIT changed();
    });
}

// ---- The register ----

void Checkout::assignLoaded(bool registerOpen) {
    // Only ever lowers the fiscal choice: with SAR set up, a ticket the cashier chose survives a
    // reload. Nothing is announced here, so the caller has to refresh whatever shows these values.
    registerOpen_ = registerOpen;
    sarFollowed_ = setup_.business.sarConfigured();
    if (!sarFollowed_)
        fiscalInvoice_ = false;
}

void Checkout::followSetup() {
    const bool sar = setup_.business.sarConfigured();
    // Compares with the last state followed, not with the choice itself. With SAR on before and
    // after, a choice of ticket stays; going from off to on sets it to invoice. Without
    // `sarFollowed_` each save of the settings would undo the cashier's choice.
    if (sar != sarFollowed_)
        fiscalInvoice_ = sar;
    sarFollowed_ = sar;
}

void Checkout::recheckRegister() {
    try {
        // Read on the calling thread. On a throw the last known state stays and no `changed` goes
        // out.
        registerOpen_ = registerRepo_.hasOpen();
    } catch (...) {
        return;
    }
    Q_EMIT changed();
}

// The typed amount is validated inside the same try as the opening, so an amount that `require`
// rejects ends in the same toast and the register stays as it was.
void Checkout::openRegister() {
    const QPointer<Checkout> alive(this);
    const std::optional<QString> typed = prompts_.openingCash();
    if (!alive || !typed)
        return;
    const std::optional<AppUser>& user = AuthService::instance().currentUser();
    try {
        // The schedule is not asked: opening from the counter is never judged against it.
        registerRepo_.open(user ? user->id : std::nullopt, user ? user->name : QString(),
                           TypedValue::require(*typed, TypedRule::amount()));
    } catch (const std::exception&) {
        prompts_.errorToast(QStringLiteral("No se pudo abrir la caja: ") +
                            errorSentence(std::current_exception()));
        return;
    }
    // Set and announced before the reload, so the counter opens without waiting for that read.
    // `alive` is tested again after `reload_`, which is a callback from outside.
    registerOpen_ = true;
    Q_EMIT changed();
    reload_();
    if (alive)
        prompts_.successToast(QStringLiteral("Caja abierta · ya podés vender"));
}

// ---- The fiscal choice ----

void Checkout::setFiscalInvoice(bool on) {
    fiscalInvoice_ = on;
    Q_EMIT changed();
}

// A chosen RTN wins over the cart's customer, and its name goes with it: an RTN with an empty name
// gives "Consumidor Final", not the customer's name. This keeps name and RTN from coming from two
// different parties.
Checkout::Buyer Checkout::buyer() const {
    const QString walkIn = QStringLiteral("Consumidor Final");
    if (!rtn_.isEmpty())
        return {rtnName_.isEmpty() ? walkIn : rtnName_, rtn_};
    const std::optional<Customer>& customer = cart_.customer();
    if (!customer)
        return {walkIn, QString()};
    return {customer->name, customer->rtn};
}

void Checkout::chooseFiscal() {
    const QPointer<Checkout> alive(this);
    prompts_.chooseFiscal(*this);
    if (alive)
        Q_EMIT changed();
}

void Checkout::askRtn() {
    const QPointer<Checkout> alive(this);
    const std::optional<Customer> chosen = prompts_.askRtn(cart_.customers(), rtn_);
    if (!alive || !chosen)
        return;
    cart_.know(*chosen);
    // Should the cleaned RTN come out empty, `buyer` passes over this choice and uses the cart's
    // customer, which the last line sets to the same person.
    rtn_ = CustomerRepository::limpiarRtn(chosen->rtn);
    rtnName_ = chosen->name;
    Q_EMIT changed();
    cart_.setCustomer(*chosen);
}

void Checkout::removeRtn() {
    rtn_.clear();
    rtnName_.clear();
    Q_EMIT changed();
}

// ---- Charging ----

bool Checkout::canCharge() const {
    // An unconfirmed sale counts even with an empty cart, since charging then only asks about it
    // again. `checkingOut_` is not part of this: while the payment dialog is open this can still
    // be true, and it is `charge` that turns the second press away.
    return (!cart_.isEmpty() || sent_) && !charging_ && !checking_ && registerOpen_;
}

// Static and without access to the checkout's members, so it can run on a worker thread. `wanted`
// comes by value and is filled in place. An absent stock means a closed register or uncounted
// stock; `chargeAfter` tells them apart by looking at the register first.
Checkout::ChargeReads Checkout::ChargeReads::read(AppExec& exec, CartStock wanted,
                                                  bool stockCounted) {
    ChargeReads reads;
    reads.registerOpen = RegisterRepository(&exec).hasOpen();
    if (!reads.registerOpen || !stockCounted)
        return reads;
    wanted.read(exec);
    reads.stock = std::move(wanted);
    return reads;
}

Checkout::ChargeReads Checkout::heldReads(bool stockCounted) const {
    ChargeReads reads;
    reads.registerOpen = registerOpen_;
    // An empty CartStock is not the same as none: present, it makes `stockCovers` judge the lines
    // by the stock already held; absent, it skips the check altogether.
    if (stockCounted)
        reads.stock = CartStock{};
    return reads;
}

// Lines without a product or variant id add nothing, and a product on two lines is listed twice.
// The result holds plain ids, so a job can carry it without touching the cart.
CartStock Checkout::cartStockWanted() const {
    CartStock wanted;
    for (const CartLine& line : cart_.lines()) {
        if (line.product.id)
            wanted.productIds.append(*line.product.id);
        if (line.variant && line.variant->id)
            wanted.variantIds.append(*line.variant->id);
    }
    return wanted;
}

// Reads on the calling thread. When selling without stock is allowed it returns before any read,
// so the grid is not refreshed either.
bool Checkout::stockCoversCart(AppExec& exec) {
    if (PosSettings::stockMode == StockMode::allow)
        return true;
    CartStock stock = cartStockWanted();
    stock.read(exec);
    return stockCovers(stock);
}

// Does more than answer: it updates the catalogue, replaces `checkedLines_` and may open a dialog.
bool Checkout::stockCovers(const CartStock& stock) {
    // Nothing read: the catalogue and the lines as held.
    if (!stock.productIds.isEmpty())
        catalogue_.showReread(stock.productIds, stock.products);
    QList<CartLine> lines;
    lines.reserve(cart_.lines().size());
    for (const CartLine& line : cart_.lines())
        lines.append(withFreshStock(line, stock.variantStock));
    // Stored before any prompt, because the checkout may be gone once a dialog returns. `complete`
    // and `chargeAgainstStock` build the stock guard from these lines.
    checkedLines_ = lines;
    const QList<Shortage> shortages = shortagesOf(Cart::stockLines(lines));
    if (shortages.isEmpty())
        return true;
    PosSound::problem();
    // Blocking refuses outright. The other counted mode leaves it to the cashier, whose yes lets
    // the sale go on short.
    if (PosSettings::stockMode == StockMode::block) {
        prompts_.errorToast(QStringLiteral("No se puede cobrar, no hay existencia:\n") +
                            Cart::shortageList(shortages));
        return false;
    }
    // No member is touched after this dialog, and callers must test their own QPointer before
    // going on.
    return prompts_.confirmChargeShort(shortages);
}

CartLine Checkout::withFreshStock(const CartLine& line,
                                  const QHash<qint64, double>& variantStock) const {
    const Product* now = line.product.id ? catalogue_.productById(*line.product.id) : nullptr;
    // Only the product data is renewed; unit, quantity and price are the line's own, so a reread
    // never changes what the customer is charged. A product the catalogue no longer finds keeps
    // the copy in the line.
    CartLine fresh(now ? *now : line.product, line.variant, line.unit, line.qty, line.price);
    if (fresh.variant && fresh.variant->id) {
        const auto found = variantStock.constFind(*fresh.variant->id);
        // A variant missing from the map keeps its held stock, which is the case for every variant
        // when nothing was read.
        if (found != variantStock.cend())
            fresh.variant->stock = *found;
    }
    return fresh;
}

CheckoutInput Checkout::inputFor(const QString& method) const {
    const Business& business = setup_.business;
    const LoyaltyConfig& loyalty = setup_.loyalty;
    const std::optional<Customer>& customer = cart_.customer();
    // The default customer does not count as registered: its name still reaches the dialog, but
    // without loyalty and with `hasCustomer` false.
    const bool registered = customer && !customer->isDefault;
    const CartTotals totals = cart_.totals();
    CheckoutInput input;
    input.cartTotal = totals.total;
    input.isv = totals.isv;
    input.exempt = totals.exempt;
    input.symbol = business.currencySymbol;
    input.hasCustomer = registered;
    input.customerPoints = customer ? static_cast<int>(customer->points) : 0;
    input.pointValue = loyalty.pointValue;
    input.minRedeem = loyalty.minRedeem;
    input.loyaltyOn = loyalty.enabled && registered;
    for (const CartLine& line : cart_.lines())
        input.items.append(
            {line.displayName(), line.qty, line.price, line.total(), line.product.imagePath});
    input.customerName = customer ? customer->name : QStringLiteral("Consumidor Final");
    input.sellerName = cashierName();
    input.taxRate = business.taxRate;
    // A tip switched on with a rate of 0 is treated as off.
    input.tipOn = business.tipEnabled && business.tipRate > 0;
    input.tipRate = business.tipRate;
    input.tipTaxed = business.tipTaxed;
    input.method = method;
    input.canDiscount = AuthService::instance().can(QStringLiteral("discount"));
    input.canSellCredit = AuthService::instance().can(QStringLiteral("sell_credit"));
    input.allowUnpaid = PosSettings::allowUnpaid;
    return input;
}

// Takes one of three ways: ask again about a sale already sent, read the checks as a job, or go on
// at once with reads made here or values already held. `method` only matters for the last two, as
// a sent sale keeps its payments.
void Checkout::charge(const QString& method) {
    // Raised before the first wait: a second press during the register and
    // stock checks, or from inside a dialog's loop, must not start another sale.
    if (charging_ || checkingOut_)
        return;
    if (sent_) {
        // The sale may be saved already: only its own key may ask again.
        charging_ = true;
        Q_EMIT changed();
        submit(true);
        return;
    }
    if (cart_.isEmpty())
        return;
    AppDb& db = LocalDb::instance().database();
    const bool stockCounted = PosSettings::stockMode != StockMode::allow;
    // When stock is not counted no check fills this list again, so lines left from an earlier sale
    // would end up in this sale's guard.
    checkedLines_.clear();
    // The first sale on a register goes through the job. Once a saved sale has brought the
    // counter's reads back, `settle` remembers that executor and later sales skip the wait. A
    // replaced executor no longer matches the pointer, so the job is used again.
    if (SaleSubmission::waitsOnNetwork(db) && guardingPrincipal_ != &db) {
        checkThenCharge(cartStockWanted(), stockCounted, method);
        return;
    }
    // Covers the whole call. On a local database that includes saving and finishing the sale; over
    // the network `submit` only starts a job, so this flag falls while `charging_` still holds the
    // cart.
    const FlagUp running(this, checkingOut_);
    chargeAfter(SaleSubmission::waitsOnNetwork(db)
                    ? heldReads(stockCounted)
                    : ChargeReads::read(db, cartStockWanted(), stockCounted),
                method);
}

void Checkout::checkThenCharge(CartStock wanted, bool stockCounted, const QString& method) {
    // A principal slow to answer or gone must not hold the window: the reads
    // run as a job and the cart stays as it is until they are back.
    checkingOut_ = true;
    checking_ = true;
    Q_EMIT changed();
    // The worker gets its own copy of the ids and never sees the cart. `checkingOut_` was raised
    // by hand because this scope ends before the answer; one of the two callbacks lowers it.
    runDatabaseJob<ChargeReads>(
        this,
        [wanted = std::move(wanted), stockCounted](AppDb& exec, TaskProgress&) {
            return ChargeReads::read(exec, wanted, stockCounted);
        },
        [this, method](const ChargeReads& reads) {
            const QPointer<Checkout> alive(this);
            // The flag is up already; this is here to lower it on every way out, including a throw
            // and a checkout destroyed during the dialog.
            const FlagUp running(this, checkingOut_);
            // Lowered without a word: announced now, the unlocked cart would
            // let a table handed over meanwhile in before the dialog, unchecked.
            checking_ = false;
            // Called back from the job: nothing may escape into the event loop.
            try {
                chargeAfter(reads, method);
            } catch (...) {
                prompts_.titledToast(SellingPrompts::Tone::error,
                                     QStringLiteral("No se pudo cobrar"),
                                     errorSentence(std::current_exception()));
            }
            if (alive)
                Q_EMIT changed();
        },
        [this](const QString& sentence) {
            // The reads failed, so no dialog opens and the cart is unlocked unchanged. The flags
            // fall before `changed`, so listeners see the charge button available again.
            checkingOut_ = false;
            checking_ = false;
            Q_EMIT changed();
            prompts_.titledToast(SellingPrompts::Tone::error, QStringLiteral("No se pudo cobrar"),
                                 sentence);
        });
}

void Checkout::chargeAfter(const ChargeReads& reads, const QString& method) {
    const QPointer<Checkout> alive(this);
    if (!reads.registerOpen) {
        // Corrects the remembered state, since another counter may have closed the register after
        // the last load.
        registerOpen_ = false;
        Q_EMIT changed();
        prompts_.titledToast(
            SellingPrompts::Tone::warning, QStringLiteral("La caja está cerrada"),
            QStringLiteral("Abrí la caja con el fondo de cambio para poder cobrar."));
        return;
    }
    // The stock check may open a dialog, so `alive` is tested after it and before any member is
    // used.
    if ((reads.stock && !stockCovers(*reads.stock)) || !alive)
        return;
    // A dismissed dialog gives no result, and the cart stays as it was with nothing sent.
    const std::optional<CheckoutResult> result = prompts_.checkout(inputFor(method));
    if (!alive || !result)
        return;
    charging_ = true;
    Q_EMIT changed();
    complete(*result);
}

// Leaves `sent_` alone: if it is still set, lowering the flag turns the state into an unconfirmed
// sale instead of an idle counter.
void Checkout::stopCharging() {
    charging_ = false;
    Q_EMIT changed();
}

void Checkout::complete(const CheckoutResult& result) {
    // The key is made once, here, and later asks reuse this stored request. Building the request
    // again for a retry would give it a new key, and the same sale could be recorded twice.
    sent_ = SentSale{requestFor(result), result};
    // Only a sale sent over the network carries the guard, as stock can be sold elsewhere between
    // the check and the recording.
    if (SaleSubmission::waitsOnNetwork(LocalDb::instance().database()))
        sent_->request.stockGuard = StockGuard::of(checkedLines_);
    submit(false);
}

SaleRequest Checkout::requestFor(const CheckoutResult& result) const {
    const std::optional<AppUser>& user = AuthService::instance().currentUser();
    const std::optional<Customer>& customer = cart_.customer();
    const Buyer to = buyer();
    SaleRequest request;
    request.key = QUuid::createUuid().toString(QUuid::WithoutBraces);
    request.customerId = customer ? customer->id : std::nullopt;
    request.items = cart_.saleItems();
    // SAR is tested again here because `setFiscalInvoice` accepts any value without looking at the
    // setup.
    request.fiscalInvoice = fiscalInvoice_ && setup_.business.sarConfigured();
    SaleOptions& options = request.options;
    options.userId = user ? user->id : std::nullopt;
    options.userName = user ? user->name : QString();
    options.discount = result.discount;
    options.payments = result.payments;
    options.note = result.note;
    options.pointsRedeemed = result.pointsRedeemed;
    options.tip = result.tip;
    options.change = result.change;
    // The printed name and RTN come from `buyer`, while `customerId` comes from the cart, so the
    // two may differ when the cart's customer changes after an RTN was chosen.
    options.customerName = to.name;
    options.customerRtn = to.rtn;
    // No payments at all is a sale fully on credit, so the amount paid is stated as 0; otherwise
    // `paid` is left as SaleOptions sets it.
    if (result.payments.isEmpty())
        options.paid = 0;
    return request;
}

void Checkout::submit(bool askedBefore) {
    // Nothing went out when the database cannot be had: without an earlier
    // ask that is a plain refusal.
    const auto notSent = [askedBefore](const QString& sentence) {
        // Failing to reach the database on a first ask means nothing was sent. After an earlier
        // ask that one may have been saved, so the result has to stay unknown and the key be kept.
        return askedBefore ? SaleOutcome::unknownAfter(sentence, true)
                           : SaleOutcome::refusedFor(sentence);
    };
    AppDb* db = nullptr;
    try {
        db = &LocalDb::instance().database();
    } catch (const std::exception&) {
        settle(notSent(errorSentence(std::current_exception())));
        return;
    }
    if (!SaleSubmission::waitsOnNetwork(*db)) {
        // Settled before this call returns, so a local sale is finished, ticket included, by the
        // time `submit` ends.
        settle(SaleSubmission::submit(*db, sent_->request, askedBefore));
        return;
    }
    // On a register the principal may take its time: the window stays live
    // and the cart locked to this sale until the answer comes.
    waitedLong_ = false;
    quietWait_->start();
    // The job works on a copy of the request. Each new ask is reported as progress and reaches
    // `noteAsk`.
    runDatabaseJob<SaleOutcome>(
        this,
        [request = sent_->request, askedBefore](AppDb& principal, TaskProgress& progress) {
            return SaleSubmission::submit(principal, request, askedBefore, [&progress](int ask) {
                progress.report(ask, SaleSubmission::kAsks);
            });
        },
        [this](SaleOutcome outcome) { settleFromJob(outcome); },
        [this, notSent](const QString& sentence) { settleFromJob(notSent(sentence)); },
        [this](int ask, int) { noteAsk(ask); });
}

void Checkout::noteAsk(int ask) {
    // Drops a report that arrives after the sale was settled, which would otherwise leave an old
    // ask number behind, and a repeat of the current one.
    if (!charging_ || ask == ask_)
        return;
    ask_ = ask;
    Q_EMIT changed();
}

QString Checkout::waitNotice() const {
    if (saleUnconfirmed())
        return QStringLiteral("No se sabe si la venta quedó guardada. ") + kAskAgainAdvice;
    // The first ask stays silent until the quiet wait of 2000 ms is over. If no ask has been
    // reported by then, `ask_` is 0 and the text shows 1; a second ask shows at once, whatever the
    // time.
    if (!charging_ || (ask_ <= 1 && !waitedLong_))
        return {};
    return QStringLiteral("La PC principal no responde todavía. Intento %1 de %2…")
        .arg(std::max(ask_, 1))
        .arg(SaleSubmission::kAsks);
}

void Checkout::settleFromJob(const SaleOutcome& outcome) {
    // Called back from the job: nothing may escape into the event loop.
    try {
        settle(outcome);
    } catch (const std::exception&) {
        prompts_.errorToast(errorSentence(std::current_exception()));
    }
}

// Needs `sent_` to be set. It is the single place where an outcome decides whether the sent sale
// is finished, repeated, dropped or kept.
void Checkout::settle(const SaleOutcome& outcome) {
    quietWait_->stop();
    ask_ = 0;
    waitedLong_ = false;
    // A copy, because `sent_` is reset below while `finishSale` still needs its items and the
    // dialog's result.
    const SentSale sent = *sent_;
    // Returns with `sent_` set and `charging_` up, so the cart stays locked while the cashier
    // decides.
    if (outcome.kind == SaleOutcome::Kind::outOfStock) {
        chargeAgainstStock(outcome.stock);
        return;
    }
    if (outcome.kind == SaleOutcome::Kind::saved) {
        sent_.reset();
        // Asked for now: the company's executor may have been replaced while the sale was out.
        AppDb& db = LocalDb::instance().database();
        // An answer without reads clears the pointer, and the next charge reads register and stock
        // in a job again.
        guardingPrincipal_ = outcome.reads ? &db : nullptr;
        finishSale(outcome.sale, sent.request.items, sent.result, outcome.reads, db);
        return;
    }
    // A refused sale, or one that cannot be asked about, is dropped and the cart is free. An
    // unknown but askable one keeps its request, so the next `charge` repeats the same key.
    if (outcome.kind == SaleOutcome::Kind::refused || !outcome.askable)
        sent_.reset();
    if (outcome.registerClosed)
        registerOpen_ = false;
    stopCharging();
    tellUnsaved(outcome);
}

// Can come round more than once: the new submission may be refused for stock again, and each round
// needs `stockCovers` to agree to the latest figures.
void Checkout::chargeAgainstStock(const CartStock& stock) {
    const QPointer<Checkout> alive(this);
    const bool goOn = stockCovers(stock);
    if (!alive)
        return;
    // No message is needed here: in blocking mode `stockCovers` has shown the shortage, and
    // otherwise the cashier has just said no.
    if (!goOn) {
        sent_.reset();
        stopCharging();
        return;
    }
    // Nothing was recorded: the same sale goes again, guarding what is covered now.
    sent_->request.stockGuard = StockGuard::of(checkedLines_);
    submit(false);
}

void Checkout::tellUnsaved(const SaleOutcome& outcome) {
    const QString unconfirmed = QStringLiteral("Venta sin confirmar");
    const QString unknown =
        QStringLiteral("No se sabe si la venta quedó guardada en la PC principal. ");
    // Unknown outcomes come first because their advice depends on whether the sale can be asked
    // about again; the other cases show the outcome's own message.
    if (outcome.kind == SaleOutcome::Kind::unknown && outcome.askable)
        prompts_.titledToast(SellingPrompts::Tone::error, unconfirmed,
                             unknown + QStringLiteral("No la cobrés de nuevo. ") + kAskAgainAdvice);
    else if (outcome.kind == SaleOutcome::Kind::unknown)
        prompts_.titledToast(
            SellingPrompts::Tone::error, unconfirmed,
            unknown + QStringLiteral("Buscala en Ventas antes de cobrarla de nuevo."));
    else if (outcome.registerClosed)
        prompts_.titledToast(SellingPrompts::Tone::warning, QStringLiteral("La caja está cerrada"),
                             outcome.message);
    else if (outcome.fiscal)
        prompts_.titledToast(SellingPrompts::Tone::error,
                             QStringLiteral("No se pudo emitir la factura"),
                             outcome.message + kFiscalAdvice);
    else
        prompts_.titledToast(SellingPrompts::Tone::error, QStringLiteral("No se pudo cobrar"),
                             outcome.message);
}

void Checkout::finishSale(const Sale& sale, const QList<SaleItem>& items,
                          const CheckoutResult& result, const std::optional<CounterReads>& reads,
                          AppExec& exec) {
    const QPointer<Checkout> alive(this);
    const Buyer to = buyer();
    // Built before the reset, which clears the RTN and name that `buyer` reads. The held order's
    // id is taken early for the same reason.
    const ReceiptData receipt =
        receiptOf(sale, items, result.payments, setup_.business, {to.name, to.rtn, cashierName()});
    const std::optional<qint64> heldId = held_.editingId();
    // The sale is saved: the cart goes now, so that nothing that fails below
    // leaves a full cart inviting the cashier to charge it again.
    resetForNextSale();
    // Failures after the save are collected instead of ending the method, so the success message
    // and the ticket still come and one warning lists them together.
    QStringList failures;
    try {
        if (heldId)
            held_.removeCharged(*heldId);
    } catch (const std::exception&) {
        failures.append(QStringLiteral("no se pudo borrar el pedido guardado (") +
                        errorSentence(std::current_exception()) + u')');
    }
    QString note;
    try {
        if (reads)
            catalogue_.showReread(productIdsOf(items), reads->products);
        else
            catalogue_.rereadWithParts(productIdsOf(items), exec);
        if (!alive)
            return;
        note = pointsNote(sale, result.pointsRedeemed,
                          reads ? reads->customer : pointsCustomer(exec));
    } catch (const std::exception&) {
        failures.append(QStringLiteral("no se pudo leer de nuevo el catálogo o los clientes (") +
                        errorSentence(std::current_exception()) + u')');
    }
    if (!alive)
        return;
    Q_EMIT changed();
    // An invoice is named by its CAI number; a sale without one by its reference.
    const QString opening = sale.caiNumber.isEmpty() ? QStringLiteral("Venta ") + sale.reference
                                                     : QStringLiteral("Factura ") + sale.caiNumber;
    if (sale.isCredit())
        prompts_.titledToast(SellingPrompts::Tone::warning, QStringLiteral("Venta al crédito"),
                             opening + QStringLiteral(" al crédito · saldo ") +
                                 Money::format(sale.balance()) + note);
    else
        prompts_.titledToast(
            SellingPrompts::Tone::success, QStringLiteral("Venta cobrada"),
            opening + QStringLiteral(" cobrada: ") + Money::format(sale.total) + note);
    if (!failures.isEmpty())
        prompts_.titledToast(SellingPrompts::Tone::warning,
                             QStringLiteral("La venta quedó guardada"),
                             opening + QStringLiteral(" quedó guardada, pero ") +
                                 failures.join(QStringLiteral("; ")) + u'.');
    // Comes last, so trouble with the printer cannot hold back the messages about the sale.
    printOrPreview(receipt);
}

// The fiscal choice returns to what the setup gives, so switching to a ticket lasts for one sale.
// `checkingOut_` is not lowered here; the FlagUp of the running charge does that.
void Checkout::resetForNextSale() {
    ++saleCounter_;
    charging_ = false;
    rtn_.clear();
    rtnName_.clear();
    fiscalInvoice_ = setup_.business.sarConfigured();
    held_.startNextSale();
    cart_.startNextSale();
    Q_EMIT changed();
}

// Uses the same conditions as `pointsNote`, so no customer is read when no note would be shown.
std::optional<Customer> Checkout::pointsCustomer(AppExec& exec) const {
    const std::optional<Customer>& selected = cart_.customer();
    if (!setup_.loyalty.enabled || !selected || !selected->id || selected->isDefault)
        return std::nullopt;
    // That customer alone, with the balance the sale left: never the whole
    // customer list, which grows with the shop.
    return CustomerRepository(&exec).findById(*selected->id);
}

QString Checkout::pointsNote(const Sale& sale, int redeemed,
                             const std::optional<Customer>& customer) {
    const LoyaltyConfig& loyalty = setup_.loyalty;
    const std::optional<Customer>& selected = cart_.customer();
    if (!loyalty.enabled || !selected || !selected->id || selected->isDefault || !customer)
        return {};
    // Done before the note is put together, so the cart receives the reread customer even when the
    // note turns out empty.
    cart_.know(*customer);
    // Worked out from the sale's total, while the balance comes from the reread customer. With 0
    // redeemed, 12 earned and a balance of 52 the note ends in "+12 (saldo 52)"; with neither
    // redeemed nor earned it is empty.
    const int earned = loyalty.pointsFor(sale.total);
    QStringList parts;
    if (redeemed >= 1)
        parts.append(QStringLiteral("\u2212") + QString::number(redeemed));
    if (earned > 0)
        parts.append(u'+' + QString::number(earned));
    if (parts.isEmpty())
        return {};
    return QStringLiteral("  ·  pts ") + parts.join(u' ') + QStringLiteral(" (saldo ") +
           QString::number(customer->points) + u')';
}

// ---- The ticket ----

void Checkout::printOrPreview(const ReceiptData& data) {
    if (PosSettings::autoPrint) {
        printReceiptNow(data);
        return;
    }
    const QPointer<Checkout> alive(this);
    // The preview may call back after the checkout is gone, so the callback holds a QPointer and
    // its own copy of the receipt.
    prompts_.ticketPreview(PrinterService::instance().receiptPreviewText(data), [alive, data] {
        if (alive)
            alive->printReceiptNow(data);
    });
}

void Checkout::printReceiptNow(const ReceiptData& data, bool drawerKick) {
    PrintQueue::whenDone(
        PrinterService::instance().printReceipt(data, drawerKick), this,
        [this, data](const PrintResult& printed) {
            // The order matters: confirmed is tested before merely printed, and an error only when
            // nothing was printed. With none of the three, the cashier is told to choose a
            // printer.
            if (printed.confirmed)
                prompts_.titledToast(SellingPrompts::Tone::success,
                                     QStringLiteral("Recibo impreso"),
                                     QStringLiteral("El ticket salió por la impresora"));
            else if (printed.printed)
                prompts_.actionToast(
                    SellingPrompts::Tone::warning, QStringLiteral("Impresión"),
                    QStringLiteral("El ticket se mandó pero la impresora no confirmó"),
                    QStringLiteral("Reimprimir"), [alive = QPointer<Checkout>(this), data] {
                        if (alive)
                            alive->printReceiptNow(data, false);
                    });
            else if (printed.error)
                prompts_.titledToast(SellingPrompts::Tone::error, QStringLiteral("Impresión"),
                                     *printed.error);
            else
                prompts_.titledToast(
                    SellingPrompts::Tone::info, QStringLiteral("No hay impresora"),
                    QStringLiteral("Elegí la impresora en Configuración → Impresora."));
        });
}
